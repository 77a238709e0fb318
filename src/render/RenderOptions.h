#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The command line of torva-render, parsed but not yet checked against the files it names.
struct RenderOptions {
    enum class Action { render, help, version };
    // A still picture, or one cycle of an animation of the input skeleton.
    enum class Animation { none, zoom, rotation, transition };

    Action action = Action::render;
    std::string input;
    std::string output;
    std::string parameterFile;
    std::optional<int> width;
    std::optional<int> height;
    std::int64_t points = 20000000;
    std::string colorMap;
    bool pseudoDensity = false;
    bool whiteBackground = false;
    bool bitmap = false;
    bool quiet = false;
    bool dimension = false;
    int jobs = 0;
    std::optional<std::uint64_t> seed;
    bool pointsGiven = false;
    Animation animation = Animation::none;
    int frames = 0;            // framesPerCycle of the animation
    std::string other;         // the transition's second skeleton
    std::optional<int> select; // the slot the zoom flies into or the rotation turns

    static constexpr int maxFrames = 1000;
    static constexpr std::int64_t defaultFramePoints = 1000000;

    static constexpr std::int64_t maxPoints = 1000000000000000LL;
    static constexpr int maxJobs = 1024;

    // Fills options from argv; on failure returns false with a one-line reason in error.
    static bool parse(int argc, char* argv[], RenderOptions& options, std::string& error);

    static bool parseSize(std::string_view text, int& width, int& height, std::string& error);
    static bool parsePoints(std::string_view text, std::int64_t& points, std::string& error);
    static bool parseJobs(std::string_view text, int& jobs, std::string& error);
    static bool parseSeed(std::string_view text, std::uint64_t& seed, std::string& error);
    static bool parseFrames(std::string_view text, int& frames, std::string& error);
    static bool parseSlot(std::string_view text, int& slot, std::string& error);

    static std::string usage();
};
