#pragma once

#include "PointIterator.h"
#include "Projection.h"
#include "Skeleton.h"

#include <cstdint>
#include <string>
#include <vector>

// One cycle of an animation rendered headless: the skeleton each frame iterates, the view it is
// seen through and its points, worked out once by the same arithmetic as the window's
// animations. The frames of a file follow the window's MNG rendering: the zoom's n frames, the
// rotation's 2n, and the transition's n + 1 from the first skeleton to the second followed by
// the same frames backwards (2n + 2 in all, each end frame twice in a row). Every frame starts
// from the same point with the same random streams, so frames of equal skeleton and view are
// equal and the picture does not shimmer where the animation does not move it.
class AnimationPlan {
public:
    enum class Kind { zoom, rotation, transition };

    struct Settings {
        Kind kind = Kind::zoom;
        int frames = 50; // framesPerCycle
        int width = 160;
        int height = 120;
        std::int64_t pointsPerFrame = 1000000;
        int pointsForFraming = 100000;
        float animationFraming = 0.1f;
        std::uint64_t seed = 0;
    };

    // Frames the animation of skeleton (and, for the transition, other): seeds the calling
    // thread's random source with settings.seed.
    AnimationPlan(const Settings& settings, const Skeleton& skeleton, const Skeleton& other);

    // The distinct frames rendered, and the frames of the file in playing order.
    int renderedFrames() const { return static_cast<int>(views.size()); }
    int fileFrames() const;
    // The rendered frame shown as frame i of the file.
    int renderedFrameOf(int fileFrame) const;

    const Skeleton& skeletonOf(int frame) const;
    const Projection& viewOf(int frame) const { return views[frame]; }
    std::int64_t pointsOf(int frame) const { return points[frame]; }
    std::int64_t totalPoints() const;
    const PointIterator& start() const { return origin; }
    // The tagged description the MNG carries, from which the skeletons can be read back.
    const std::string& description() const { return text; }
    // The framing found infinite or empty bounds: the frames will show nothing.
    bool framingFailed() const;

private:
    void planZoom(const Settings& settings, const Skeleton& skeleton);
    void planRotation(const Settings& settings, const Skeleton& skeleton);
    void planTransition(const Settings& settings, const Skeleton& first, const Skeleton& second);

    Kind kind;
    std::vector<Skeleton> steps;
    std::vector<int> stepOfFrame;
    std::vector<Projection> views;
    std::vector<std::int64_t> points;
    PointIterator origin;
    Framing framing;
    std::string text;
};
