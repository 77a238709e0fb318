/*
 * Checks the text a progress bar prints and the speed estimate behind its time left. The static
 * formatting functions are called directly with fixed numbers, while whole bars draw into a
 * temporary file that is measured or read back. Times are passed in as plain seconds, so no test
 * waits for a clock.
 */
#include "ProgressBar.h"

#include <gtest/gtest.h>

#include "RecentRate.h"

#include <cstdio>
#include <string>
#include <vector>

TEST(ProgressBar, LineShowsPercentRateAndTimeLeft) {
    // 50 million points remain at 10 million a second, which gives the 5 seconds expected below.
    std::string half = ProgressBar::line(50000000, 100000000, 10e6);
    EXPECT_NE(half.find(" 50%"), std::string::npos) << half;
    EXPECT_NE(half.find("10.0 M points/s"), std::string::npos) << half;
    EXPECT_NE(half.find("0:05 left"), std::string::npos) << half;
    EXPECT_EQ(half.find('\n'), std::string::npos);

    // Without a rate there is no estimate while points remain, yet a finished count shows 0:00.
    // 1200 of 1000 is held at 100%.
    std::string start = ProgressBar::line(0, 1000, 0.0);
    EXPECT_NE(start.find("  0%"), std::string::npos) << start;
    EXPECT_NE(start.find("--:-- left"), std::string::npos) << start;
    std::string done = ProgressBar::line(1200, 1000, 0.0);
    EXPECT_NE(done.find("100%"), std::string::npos) << done;
    EXPECT_NE(done.find("0:00 left"), std::string::npos) << done;
}

// The rate is that of the last seconds: a start without progress (the framing) does not make
// the estimates after it too slow, and a change of pace shows within the window.
TEST(RecentRate, FollowsTheLastSeconds) {
    struct Sample {
        double seconds;
        std::int64_t count;
    };
    const struct {
        const char* name;
        std::vector<Sample> samples;
        double rate;
    } cases[] = {
        {"no sample", {}, 0},
        {"one sample", {{0.2, 1000}}, 0},
        {"steady", {{0.2, 0}, {0.4, 200000}, {0.6, 400000}, {0.8, 600000}}, 1e6},
        {"after a framing of 5 s", {{0.2, 0}, {5.0, 0}, {5.2, 200000}, {5.4, 400000}}, 1e6},
        {"framing then the window",
         {{0.2, 0}, {3.0, 1000000}, {4.0, 2000000}, {7.0, 5000000}},
         1e6},
        {"slowing down", {{0, 0}, {1, 1000000}, {2, 2000000}, {4, 2200000}, {5, 2300000}}, 1e5},
        {"from a count already reached",
         {{0.2, 500}, {0.4, 500}, {0.6, 200500}, {0.8, 400500}},
         1e6},
        {"same instant", {{1, 10}, {1, 20}}, 0},
    };
    for (const auto& c : cases) {
        // With a window of 3 s, "slowing down" compares the samples at 2 s and 5 s: 300000 points
        // in 3 s is 1e5. Repeated counts at the start are left out, so "from a count already
        // reached" measures from 0.4 s, not 0.2 s.
        RecentRate rate(3.0);
        for (const Sample& s : c.samples)
            rate.add(s.seconds, s.count);
        // The tolerance is relative, so an expected rate of 0 must be met exactly.
        EXPECT_NEAR(rate.perSecond(), c.rate, c.rate * 1e-9) << c.name;
    }
}

TEST(ProgressBar, TimeLeftAfterASlowStartIsCloseToTheTruth) {
    std::FILE* sink = std::tmpfile();
    ProgressBar bar(16000000, true, sink);
    for (double t = 0.2; t <= 1.0; t += 0.2)
        bar.show(0, t);
    // Draws at 1.2 s and 1.4 s, the last with 400000 points done. The 15.6 million left at 1e6 a
    // second take 15.6 s, rounded to 0:16; an average over the whole 1.4 s would give about 0:55.
    for (double t = 1.2; t < 1.5; t += 0.2)
        bar.show(static_cast<std::int64_t>((t - 1.0) * 1e6), t);
    // A stream that was written to must be repositioned before it is read.
    std::rewind(sink);
    std::string shown(4096, '\0');
    shown.resize(std::fread(shown.data(), 1, shown.size(), sink));
    std::fclose(sink);
    // Each redraw begins with a carriage return, so the text from the last one on is the final
    // state of the bar.
    const std::string last = shown.substr(shown.rfind('\r'));
    EXPECT_NE(last.find("0:16 left"), std::string::npos) << last;
}

TEST(ProgressBar, UnitsAndDurations) {
    struct Case {
        double rate;
        const char* text;
    } rates[] = {{0, "0.00 points/s"},
                 {950, "950 points/s"},
                 {2500, "2.50 k points/s"},
                 {42e6, "42.0 M points/s"},
                 {1.5e9, "1.50 G points/s"}};
    for (const auto& c : rates)
        EXPECT_EQ(ProgressBar::rate(c.rate), c.text);
    EXPECT_EQ(ProgressBar::duration(59.4), "0:59");
    EXPECT_EQ(ProgressBar::duration(61), "1:01");
    EXPECT_EQ(ProgressBar::duration(3725), "1:02:05");
    EXPECT_EQ(ProgressBar::duration(-1), "--:--");
}

TEST(ProgressBar, DisabledBarWritesNothing) {
    std::FILE* sink = std::tmpfile();
    ProgressBar bar(100, false, sink);
    bar.show(10, 1);
    bar.finish(100, 2);
    EXPECT_EQ(std::ftell(sink), 0);
    // An enabled bar on the same sink proves that the zero above comes from the flag and not from
    // a sink that never records output.
    ProgressBar shown(100, true, sink);
    shown.finish(100, 2);
    EXPECT_GT(std::ftell(sink), 0);
    std::fclose(sink);
}
