#pragma once

#include "Framing.h"
#include "Function.h"
#include "MapSystem.h"
#include "Random.h"
#include "SystemText.h"
#include "SystemType.h"

#include <algorithm>
#include <cstdint>
#include <string>

class SchemaPainter;
struct SchemaView;

constexpr int NBM = 65;

// An iterated function system: slot 0 is the general frame through which the attractor is
// viewed, slots 1..nb the maps. The chaos-game step runs for every point: it is inline, const,
// walks the probabilities without a table and comes in a variant per system type (stepAs) that
// takes the random stream and the formula pair from its caller, so that any number of loops can
// share one skeleton. step, warmUp and frame without a MapSystem follow the program-wide
// settings and the thread's random stream.
class Skeleton {
public:
    Function functions[NBM];
    float probabilities[NBM];
    int selectedFunction = 1;
    int nb = 2;

    explicit Skeleton(const std::string& name = "dragon");
    explicit Skeleton(int n);

    void computeProbabilities();
    void reshapeSelected();
    Function selected() const { return functions[selectedFunction]; }
    void paste(const Function& f);
    bool removeSelected();

    // The map chosen by the random value u in [0, 1), with the colour coordinate moved into its
    // sub-interval.
    int chooseMap(double u, float& color) const;
    template <SystemType T>
    void stepAs(float& x, float& y, float& color, RandomStream& random,
                const FormulaMap& formulas) const;
    void step(float& x, float& y, float& color) const;
    void warmUp(float& x, float& y, float& color, int count) const;
    void warmUp(float& x, float& y, float& color, int count, const MapSystem& system,
                RandomStream& random) const;
    Framing frame(int points, float& x, float& y, float& color) const;
    Framing frame(int points, float& x, float& y, float& color, const MapSystem& system,
                  RandomStream& random) const;

    void editSelected(float px, float py, int button, bool rotDil);
    void rotateSelected(float angle);

    void randomize();
    void randomizeOneFunction();
    void randomNew();
    float dimension() const;
    // The range of the random axis components of a linear skeleton of n maps.
    static float randomAxisRange(int n);

    void interpolate(const Skeleton& s1, const Skeleton& s2, float t);

    std::string toText(int level, bool withSelection) const;
    bool fromText(const std::string& text);
    std::string toFractint(const std::string& name) const;

    void draw(SchemaPainter& painter, const SchemaView& view, bool showDiagonal) const;

private:
    void resetSlots();
    bool escapes();
    template <SystemType T>
    Framing frameAs(int points, float& x, float& y, float& color, const MapSystem& system,
                    RandomStream& random) const;
};

inline int Skeleton::chooseMap(double u, float& color) const {
    float sum = 0;
    for (int i = 1; i < nb; ++i) {
        float p = probabilities[i];
        if (u <= sum + p) {
            color = std::min(sum + p * color, 1.0f);
            return i;
        }
        sum += p;
    }
    color = std::min(sum + probabilities[nb] * color, 1.0f);
    return nb;
}

template <SystemType T>
inline void Skeleton::stepAs(float& x, float& y, float& color, RandomStream& random,
                             const FormulaMap& formulas) const {
    int i;
    if constexpr (T == SystemType::formula) {
        i = static_cast<int>(random.next() % static_cast<std::uint32_t>(nb)) + 1;
        color = (i - 1 + color) / nb;
    } else {
        i = chooseMap(random.unit(), color);
    }
    functions[i].applyAs<T>(x, y, random, formulas);
}
