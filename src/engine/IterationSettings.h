#pragma once

#include "BuiltinColorMaps.h"
#include "ColorTable.h"
#include "MapSystem.h"
#include "ProbaTable.h"
#include "Transparency.h"

#include <cstdint>

// Everything the plotting loop reads besides the skeleton, the projection and the image, as a
// value: the system type and formulas, the colour map with its table, the background, the
// transparency of saved images, the pseudo-density table and the seed of a headless run. The
// program-wide settings stay the interactive program's source of truth; a calculation takes a
// snapshot (current) once, and the loops read only the snapshot, so workers share one skeleton
// and tests build the settings they need instead of changing globals.
struct IterationSettings {
    MapSystem system;
    ColorTable colours{BuiltinColorMaps::stops(-1)};
    bool blackBackground = true;
    Transparency transparency = Transparency::none;
    ProbaTable pseudo;
    std::uint64_t seed = 0;

    static IterationSettings current();
    // True while the program-wide settings still equal this snapshot; cheap enough to ask
    // before every batch.
    bool matchesCurrent() const;

    unsigned char background() const { return blackBackground ? 0 : 255; }
    unsigned char foreground() const { return blackBackground ? 255 : 0; }
};
