#pragma once

// Acceptance probabilities of the pseudo-density: a hit on a pixel whose level is d steps
// from the first-hit level is kept with probability 1 / inverseProba[d].
class ProbaTable {
public:
    // ln 2^31, the largest useful logProbaHitMax.
    static constexpr double logMaximum = 21.487562597358306;

    float logProbaHitMax;
    float inverseProba[256];

    ProbaTable();

    void setLogProbaHitMax(float value);
    // Sets logProbaHitMax to fraction * ln 2^31.
    void setProbaFraction(float fraction);
    float probaFraction() const;

private:
    void rebuild(double logMax);
};

extern ProbaTable probaTable;
