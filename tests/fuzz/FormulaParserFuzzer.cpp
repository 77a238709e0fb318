// Formula texts as the formulas editor and the skeleton files hand them over, parsed over the
// formula system's variables: a parse error carries a message, a text the editor accepts also
// reads from a file, a parsed formula evaluates the same through both entry points and through
// a copy, and drives a rendering as the system's nextX and nextY.
#include "FuzzSupport.h"

#include "EvaluationError.h"
#include "Formula.h"
#include "FormulaError.h"
#include "FormulaMap.h"
#include "Random.h"
#include "Skeleton.h"
#include "SystemFormulas.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

const float valueSets[][8] = {
    {0.5f, -0.25f, 0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0.0f},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {-0.0f, 1e30f, -1e-30f, inf, -inf, 1, -1, 3},
};

bool same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

std::optional<float> thrownValue(const Formula& formula, const float* values) {
    Random::seed(3);
    try {
        return formula.evaluate(values);
    } catch (const EvaluationError&) {
        return std::nullopt;
    }
}

std::optional<float> triedValue(const Formula& formula, const float* values) {
    Random::seed(3);
    float result = 0;
    if (!formula.tryEvaluate(values, result))
        return std::nullopt;
    return result;
}

void agree(std::optional<float> a, std::optional<float> b, const char* promise) {
    fuzz::require(a.has_value() == b.has_value() && (!a || same(*a, *b)), promise);
}

// The formulas editor's check of a typed formula.
bool acceptedByEditor(const std::string& text) {
    try {
        Formula::checkWhole(text, systemVariables);
        return true;
    } catch (const FormulaError& error) {
        fuzz::require(error.what()[0] != '\0', "a refused formula carries its message");
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    const bool typed = acceptedByEditor(text);
    std::optional<Formula> formula;
    try {
        formula.emplace(text, systemVariables);
    } catch (const FormulaError& error) {
        fuzz::require(error.what()[0] != '\0', "a parse error carries its message");
        fuzz::require(!typed, "a formula the editor accepts reads from a file");
        return 0;
    }
    const Formula copy = *formula;
    for (const float* values : valueSets) {
        agree(thrownValue(*formula, values), triedValue(*formula, values),
              "evaluate and tryEvaluate give the same value or both fail");
        agree(triedValue(*formula, values), triedValue(copy, values),
              "a copied formula evaluates as the original");
    }

    systemFormulas = FormulaMap(text, text, systemVariables);
    systemType = SystemType::formula;
    fuzz::renderTiny(Skeleton("dragon"));
    return 0;
}
