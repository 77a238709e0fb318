#pragma once

class Fl_Menu_Bar;
struct Fl_Menu_Item;

// The main menu: one table of items, its labels translated once and installed in the menu bar.
class MenuTable {
public:
    static void install(Fl_Menu_Bar& bar);
    static Fl_Menu_Item* items();
};
