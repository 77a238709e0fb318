#include "SkeletonCommands.h"

void SkeletonCommands::newSkeleton(Fl_Widget*, void*) {}
void SkeletonCommands::random(Fl_Widget*, void*) {}
void SkeletonCommands::dimension(Fl_Widget*, void*) {}
void SkeletonCommands::coordinates(Fl_Widget*, void*) {}
void SkeletonCommands::outMemory(Fl_Widget*, void*) {}
void SkeletonCommands::inMemory(Fl_Widget*, void*) {}
