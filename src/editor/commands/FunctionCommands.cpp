#include "FunctionCommands.h"

void FunctionCommands::previous(Fl_Widget*, void*) {}
void FunctionCommands::next(Fl_Widget*, void*) {}
void FunctionCommands::cut(Fl_Widget*, void*) {}
void FunctionCommands::copy(Fl_Widget*, void*) {}
void FunctionCommands::paste(Fl_Widget*, void*) {}
void FunctionCommands::reshape(Fl_Widget*, void*) {}
void FunctionCommands::systemType(Fl_Widget*, void*) {}
void FunctionCommands::editFormulas(Fl_Widget*, void*) {}
