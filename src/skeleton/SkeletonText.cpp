/*
 * Writes a skeleton with its system type as text, reads it back, and exports the maps in Fractint
 * form. toText puts the system first, then the general frame and counts, then the maps; fromText
 * relies on that order of function elements. Reading is split into parseSystem, which only fills a
 * SystemSetting, and applySystem, which changes the program-wide values, so nothing is applied
 * until the whole text has been accepted.
 */
#include "Skeleton.h"

#include "IS.h"
#include "Numbers.h"
#include "SystemFormulas.h"

#include <optional>
#include <vector>

namespace {

// A system type read from a text, with its formula pair for the formula system.
struct SystemSetting {
    // parseSystem leaves this default in place when the text holds none of the three keywords.
    SystemType type = SystemType::formula;
    // Empty for the keyword systems, so that applySystem leaves systemFormulas as it was.
    std::optional<FormulaMap> formulas;
};

const char* keyword(SystemType type) {
    switch (type) {
    case SystemType::linear:
        return "linear";
    case SystemType::sinusoidal:
        return "sinusoidal";
    // systemText handles the formula system before it asks for a keyword, so only juliaLinear
    // arrives here from there.
    default:
        return "juliaLinear";
    }
}

// Reads the system of text; false when it is a formula system whose formulas do not parse.
bool parseSystem(const std::string& text, SystemSetting& setting) {
    std::string s = IS::element(text, "systemType");
    if (s == "sinusoidal")
        setting.type = SystemType::sinusoidal;
    else if (s == "juliaLinear")
        setting.type = SystemType::juliaLinear;
    else if (s == "linear")
        setting.type = SystemType::linear;
    else {
        // Building the FormulaMap parses both formulas; an exception from it becomes a plain
        // false.
        try {
            setting.formulas.emplace(IS::value(text, "nextX"), IS::value(text, "nextY"),
                                     systemVariables);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

void applySystem(const SystemSetting& setting) {
    systemType = setting.type;
    if (setting.formulas)
        systemFormulas = *setting.formulas;
}

} // namespace

std::string systemText(int level) {
    IS system(level);
    if (systemType != SystemType::formula) {
        system.put("systemType", keyword(systemType));
        return system.str();
    }
    // The blocks are built from the inside out: the pair goes into formula, and formula into
    // systemType.
    IS pair(level);
    pair.put("nextX", systemFormulas.nextXText());
    pair.put("nextY", systemFormulas.nextYText());
    IS formula(level);
    formula.putBlock("formula", pair.str());
    system.putBlock("systemType", formula.str());
    return system.str();
}

bool readSystem(const std::string& text) {
    SystemSetting setting;
    if (!parseSystem(text, setting))
        return false;
    applySystem(setting);
    return true;
}

std::string Skeleton::toText(int level, bool withSelection) const {
    std::string content = systemText(level);
    IS header(level);
    // The general frame is itself written as a function, ahead of the maps, so it comes back as
    // element 0.
    header.putBlock("generalFrame", functions[0].toText(level));
    header.put("nbFunction", nb);
    if (withSelection)
        header.put("selectedFunction", selectedFunction);
    content += header.str();
    for (int i = 1; i <= nb; ++i)
        content += functions[i].toText(level);
    IS skeleton(level);
    skeleton.putBlock("skeleton", content);
    return skeleton.str();
}

// Reads into a copy and the system into a temporary, so that an invalid text changes nothing.
bool Skeleton::fromText(const std::string& text) {
    std::vector<std::string> contents = IS::elements(text, "function");
    if (contents.empty())
        return false;
    int n = numbers::leadingInt(IS::element(text, "nbFunction"));
    // The general frame counts as one more element: nbFunction 2 needs exactly 3. The upper limit
    // keeps the loop below inside the 65 slots.
    if (n < 1 || n > NBM - 1 || contents.size() != static_cast<std::size_t>(n) + 1)
        return false;
    SystemSetting setting;
    if (!parseSystem(text, setting))
        return false;
    // Slots above n keep their present contents, since the copy starts from this skeleton.
    Skeleton read = *this;
    for (int i = 0; i <= n; ++i)
        read.functions[i].fromText(contents[i]);
    read.nb = n;
    // A selectedFunction in the text is not read; map 1 is selected.
    read.selectedFunction = 1;
    // Needs the new nb and maps, because the probabilities are not taken from the text.
    read.computeProbabilities();
    *this = read;
    applySystem(setting);
    return true;
}

// Slot 0 and the system type are left out; each map is written with its probability.
std::string Skeleton::toFractint(const std::string& name) const {
    std::string entry = name + " { ; exported from Torva\n";
    for (int i = 1; i <= nb; ++i)
        entry += functions[i].toFractint(probabilities[i]);
    return entry + "}\n";
}
