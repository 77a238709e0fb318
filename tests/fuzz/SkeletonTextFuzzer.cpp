// Skeleton texts as File > Open and torva-render read them: a text that opens is rendered, and
// saving it gives a text that opens to the same skeleton and system.
#include "FuzzSupport.h"

#include "IS.h"
#include "Skeleton.h"
#include "SystemFormulas.h"
#include "SystemText.h"

namespace {

bool formulasWithTags() {
    return systemType == SystemType::formula &&
           (fuzz::hasTagCharacter(systemFormulas.nextXText()) ||
            fuzz::hasTagCharacter(systemFormulas.nextYText()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    Skeleton skeleton;
    const std::string before = skeleton.toText(0, true);
    if (!skeleton.fromText(text)) {
        fuzz::require(skeleton.toText(0, true) == before,
                      "a skeleton text that does not open changes neither skeleton nor system");
        return 0;
    }
    fuzz::require(skeleton.nb >= 1 && skeleton.nb < NBM && skeleton.selectedFunction == 1,
                  "an opened skeleton has 1 to 64 maps, map 1 selected");
    fuzz::renderTiny(skeleton);

    if (formulasWithTags())
        return 0;
    const std::string saved = skeleton.toText(0, false);
    Skeleton reopened;
    fuzz::require(reopened.fromText(saved), "a saved skeleton opens again");
    fuzz::require(reopened.toText(0, false) == saved,
                  "a reopened skeleton saves the same text (maps, system and formulas)");
    return 0;
}
