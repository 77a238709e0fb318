/*
 * Holds the program-wide system type, which is linear at startup.
 */
#include "SystemType.h"

SystemType systemType = SystemType::linear;
