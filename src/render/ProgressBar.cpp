/*
 * Formats a render's progress as one line of text and redraws it in place. show() feeds the count
 * and the elapsed seconds to recent, takes the rate back and passes it to line(), which adds the
 * texts of rate() and duration() to the bar. When the bar is disabled, show() and finish() return
 * before writing anything.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int barWidth = 30;

std::string withUnit(double value, const char* unit) {
    char text[32];
    // Three significant digits: 1.234 prints as 1.23, 12.34 as 12.3 and 123.4 as 123.
    std::snprintf(text, sizeof text,
                  value < 10    ? "%.2f %s"
                  : value < 100 ? "%.1f %s"
                                : "%.0f %s",
                  value, unit);
    return text;
}

} // namespace

ProgressBar::ProgressBar(std::int64_t total, bool enabled, std::FILE* stream)
    : total(std::max<std::int64_t>(total, 1)), active(enabled), stream(stream) {}

std::string ProgressBar::rate(double pointsPerSecond) {
    if (pointsPerSecond >= 1e9)
        return withUnit(pointsPerSecond / 1e9, "G points/s");
    if (pointsPerSecond >= 1e6)
        return withUnit(pointsPerSecond / 1e6, "M points/s");
    if (pointsPerSecond >= 1e3)
        return withUnit(pointsPerSecond / 1e3, "k points/s");
    return withUnit(pointsPerSecond, "points/s");
}

std::string ProgressBar::duration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        return "--:--";
    // Rounding comes before the choice of layout, so 3599.6 seconds read 1:00:00 and not 60:00.
    long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string ProgressBar::line(std::int64_t done, std::int64_t total, double speed) {
    done = std::clamp<std::int64_t>(done, 0, total);
    double fraction = total > 0 ? static_cast<double>(done) / total : 1;
    // With done 1500, total 6000 and speed 500 the fraction is 0.25: 7 of 30 cells are filled and
    // 9 seconds are left. Without a speed, NAN makes duration() print "--:--".
    int filled = static_cast<int>(fraction * barWidth);
    double left = done >= total ? 0 : speed > 0 ? (total - done) / speed : NAN;
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    std::string text = "[";
    text.append(filled, '#').append(barWidth - filled, '-').append("] ").append(percent);
    return text.append("  ")
        .append(rate(speed))
        .append("  ")
        .append(duration(left))
        .append(" left");
}

void ProgressBar::show(std::int64_t done, double seconds) {
    if (!active)
        return;
    recent.add(seconds, done);
    // The carriage return goes back to the start of the line, and the escape sequence erases what
    // a longer earlier text left behind.
    std::fprintf(stream, "\r%s%s\033[K", label.c_str(),
                 line(done, total, recent.perSecond()).c_str());
    std::fflush(stream);
}

void ProgressBar::finish(std::int64_t done, double seconds) {
    if (!active)
        return;
    show(done, seconds);
    std::fputc('\n', stream);
    std::fflush(stream);
}
