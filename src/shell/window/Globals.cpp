/*
 * Defines the shared globals; mainWindow is null until main creates the window.
 */
#include "Globals.h"

Torva* mainWindow = nullptr;
std::string paramFile = "param.xml";
std::string helpFile;
