// The fast-save snapshot element of parameter files: the settings read give a picture the
// fast save can render, and written again they read back the same.
#include "FuzzSupport.h"

#include "FastSave.h"
#include "ImageGray.h"
#include "ImageSize.h"
#include "Skeleton.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    FastSave fastSave;
    fastSave.readSnapshot(text);
    fuzz::require(ImageGray::validSize(fastSave.width, fastSave.height) &&
                      fastSave.width <= maxImageSide && fastSave.height <= maxImageSide,
                  "a fast-save picture has a usable size");
    fuzz::require(fastSave.iterations >= 0, "a fast save iterates no negative number of points");
    fuzz::render(Skeleton("dragon"), fastSave.width, fastSave.height, fastSave.iterations, false,
                 true);

    FastSave reread;
    reread.width = reread.height = reread.iterations = 1;
    reread.readSnapshot(fastSave.snapshotText(0));
    fuzz::require(reread.width == fastSave.width && reread.height == fastSave.height &&
                      reread.iterations == fastSave.iterations,
                  "written snapshot settings read back the same");
    return 0;
}
