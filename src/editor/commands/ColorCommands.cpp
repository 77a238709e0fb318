#include "ColorCommands.h"

void ColorCommands::openColorMap(Fl_Widget*, void*) {}
void ColorCommands::colorOrGray(Fl_Widget*, void*) {}
void ColorCommands::builtInMap(Fl_Widget*, void*) {}
