#pragma once

#include <string>

class Torva;

// The single main window; every command, button and dialog reaches the engine through it.
extern Torva* mainWindow;
// The parameter file read at start-up, and the proposal of the next "Save parameters".
extern std::string paramFile;
// The help document opened by Help > Documentation.
extern std::string helpFile;
