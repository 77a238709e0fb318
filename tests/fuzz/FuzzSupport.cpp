/*
 * Support for the fuzz targets: it restores the global settings, turns input bytes into text or a
 * file path, renders within fixed limits and aborts when a promised property does not hold. A
 * target resets the settings before handling an input, so that the outcome does not depend on the
 * input before it.
 */
#include "FuzzSupport.h"

#include "ColorStop.h"
#include "Image.h"
#include "ImageGray.h"
#include "IterationSettings.h"
#include "ProbaTable.h"
#include "Random.h"
#include "RenderJob.h"
#include "Renderer.h"
#include "SystemFormulas.h"
#include "SystemType.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

void resetSettings() {
    // Captured on the first call, which must therefore come before anything replaces
    // systemFormulas.
    static const FormulaMap startFormulas = systemFormulas;
    systemType = SystemType::linear;
    systemFormulas = startFormulas;
    colorMap.clear();
    Image::colorMapChanged();
    ImageGray::setBlackBackground(true);
    ImageGray::parseTransparency("none");
    probaTable.setLogProbaHitMax(static_cast<float>(std::log(10000.0)));
    Random::seed(1);
}

void require(bool condition, const char* promise) {
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

std::unique_ptr<Image> render(const Skeleton& skeleton, int width, int height, long long points,
                              bool color, bool trueDensity) {
    RenderJob job;
    job.skeleton = skeleton;
    // A side of zero or less becomes 1, so the size check below compares with the clamped job, not
    // with the arguments.
    job.width = std::clamp(width, 1, maxRenderSide);
    job.height = std::clamp(height, 1, maxRenderSide);
    job.points = std::clamp<long long>(points, 0, maxRenderPoints);
    job.pointsForFraming = 500;
    job.color = color;
    job.trueDensity = trueDensity;
    job.workers = 1;
    job.seed = 7;
    job.settings = IterationSettings::current();
    job.settings.seed = job.seed;
    Renderer renderer(job);
    renderer.start();
    std::unique_ptr<Image> image = renderer.finish();
    require(image != nullptr && image->width == job.width && image->height == job.height,
            "a rendering that is not stopped gives an image of the size asked for");
    return image;
}

std::string scratchFile(const std::string& bytes) {
    // One descriptor serves the whole process, so a later call replaces the bytes behind a path
    // returned earlier.
    static const int fd = memfd_create("torva-fuzz", 0);
    require(fd >= 0, "a scratch file can be made");
    // Without the truncation a shorter input would keep the tail of the previous one.
    require(ftruncate(fd, 0) == 0 &&
                pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "the scratch file takes the input");
    return "/proc/self/fd/" + std::to_string(fd);
}

bool hasTagCharacter(const std::string& text) {
    return text.find_first_of("<>") != std::string::npos;
}

} // namespace fuzz
