// Fractint IFS files as the Fractint import reads them: every usable entry becomes a skeleton
// that renders, and exported again under a plain name it imports to the same maps (the
// probabilities are worked out from the maps' areas again, so they are not compared).
#include "FuzzSupport.h"

#include "FractintReader.h"
#include "Skeleton.h"

#include <vector>

namespace {

void exportAndImport(const Skeleton& skeleton) {
    const std::string exported = skeleton.toFractint("fuzz");
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    fuzz::require(FractintReader::read(exported, entries, error) && entries.size() == 1,
                  "an exported entry imports as one entry");
    Skeleton imported;
    fuzz::require(FractintReader::toSkeleton(entries[0], imported), "an exported entry is usable");
    fuzz::require(imported.toText(0, false) == skeleton.toText(0, false),
                  "an exported entry imports to the same maps");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    if (!FractintReader::read(fuzz::text(data, size), entries, error)) {
        fuzz::require(!error.none(), "a refused Fractint file names its reason");
        return 0;
    }
    for (const FractintReader::Entry& entry : entries) {
        Skeleton skeleton;
        const std::string before = skeleton.toText(0, true);
        if (!FractintReader::toSkeleton(entry, skeleton)) {
            fuzz::require(!entry.problem.none() && skeleton.toText(0, true) == before,
                          "an unusable entry names its problem and changes nothing");
            continue;
        }
        fuzz::renderTiny(skeleton);
        exportAndImport(skeleton);
    }
    return 0;
}
