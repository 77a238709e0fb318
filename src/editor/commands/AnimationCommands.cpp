#include "AnimationCommands.h"

void AnimationCommands::zoom(Fl_Widget*, void*) {}
void AnimationCommands::transition(Fl_Widget*, void*) {}
void AnimationCommands::rotation(Fl_Widget*, void*) {}
void AnimationCommands::stop(Fl_Widget*, void*) {}
void AnimationCommands::saveAnimation(Fl_Widget*, void*) {}
