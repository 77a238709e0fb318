// System descriptions as parameter files and skeleton texts carry them: a description that
// is used is rendered with, and written again it reads back to the same system.
#include "FuzzSupport.h"

#include "Skeleton.h"
#include "SystemFormulas.h"
#include "SystemText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    const std::string before = systemText(0);
    if (!readSystem(text)) {
        fuzz::require(systemText(0) == before, "an unusable system description changes nothing");
        return 0;
    }
    fuzz::renderTiny(Skeleton("dragon"));

    if (systemType == SystemType::formula && (fuzz::hasTagCharacter(systemFormulas.nextXText()) ||
                                              fuzz::hasTagCharacter(systemFormulas.nextYText())))
        return 0;
    const std::string written = systemText(0);
    fuzz::require(readSystem(written), "a written system description is used again");
    fuzz::require(systemText(0) == written, "a written system description reads back the same");
    return 0;
}
