/*
 * Copies the program-wide plotting settings into one value and tells whether they have changed
 * since.
 */
#include "IterationSettings.h"

#include "ColorStop.h"
#include "ImageGray.h"

IterationSettings IterationSettings::current() {
    IterationSettings s;
    s.system = MapSystem::current();
    s.colours = ColorTable(colorMap);
    s.blackBackground = ImageGray::blackBackground;
    s.transparency = ImageGray::transparency;
    s.pseudo = probaTable;
    return s;
}

bool IterationSettings::matchesCurrent() const {
    // The pseudo-density table is compared by logProbaHitMax alone, and seed is not compared, as
    // current() leaves it at its default.
    return system.sameAs(systemType, systemFormulas) && colours.sameStops(colorMap) &&
           blackBackground == ImageGray::blackBackground &&
           transparency == ImageGray::transparency &&
           pseudo.logProbaHitMax == probaTable.logProbaHitMax;
}
