/*
 * Defines the shared colour map, which starts without any stops.
 */
#include "ColorStop.h"

std::vector<ColorStop> colorMap;
