/*
 * Static FLTK callbacks; outMemory and inMemory expect a memory number, 1 to 4, in the user-data
 * pointer.
 */
#pragma once

class Fl_Widget;

// Commands of the Skeleton menu.
struct SkeletonCommands {
    static void newSkeleton(Fl_Widget*, void*);
    static void random(Fl_Widget*, void*);
    static void dimension(Fl_Widget*, void*);
    static void coordinates(Fl_Widget*, void*);
    static void outMemory(Fl_Widget*, void*);
    static void inMemory(Fl_Widget*, void*);
};
