#include "MenuTable.h"

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// The text the toolkit shows for a label: "&&" is an ampersand, a lone "&" marks the next
// letter as the access letter and is not shown.
std::string shownText(const char* label) {
    std::string shown;
    for (const char* c = label; *c; ++c) {
        if (*c == '&' && !*++c)
            break;
        shown += *c;
    }
    return shown;
}
} // namespace

TEST(MenuTableTest, LabelsShowTheirAmpersandsAndKeepTheirAccessLetters) {
    Fl_Menu_Bar bar(0, 0, 600, 30);
    MenuTable::install(bar);
    const struct {
        const char* shown;
        unsigned int accessLetter;
    } cases[] = {{"Color / B&W", 'W'}, {"Open", 'O'}, {"Transition: Mem1 <-> Mem2", 'T'},
                 {"Open Color Map", 0}};
    for (const auto& c : cases) {
        const Fl_Menu_Item* found = nullptr;
        for (const Fl_Menu_Item* item = MenuTable::items(); item->text || item[1].text; ++item)
            if (item->text && shownText(item->text) == c.shown)
                found = item;
        ASSERT_NE(found, nullptr) << "no item shown as " << c.shown;
        EXPECT_EQ(Fl_Widget::label_shortcut(found->text), c.accessLetter) << c.shown;
    }
}
