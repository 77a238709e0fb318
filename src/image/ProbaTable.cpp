#include "ProbaTable.h"

#include <cmath>

ProbaTable probaTable;

ProbaTable::ProbaTable() {
    setLogProbaHitMax(static_cast<float>(std::log(10000.0)));
}

void ProbaTable::setLogProbaHitMax(float value) {
    rebuild(value);
}

void ProbaTable::setProbaFraction(float fraction) {
    rebuild(fraction * logMaximum);
}

float ProbaTable::probaFraction() const {
    return static_cast<float>(logProbaHitMax / logMaximum);
}

// The table is computed from the unrounded logarithm, so that a fraction of 1 gives exactly
// 2^31 in the last entry.
void ProbaTable::rebuild(double logMax) {
    logProbaHitMax = static_cast<float>(logMax);
    for (int d = 0; d < 256; ++d)
        inverseProba[d] = static_cast<float>(std::exp(d * logMax / 255));
}
