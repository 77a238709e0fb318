#include "ProgressBar.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(ProgressBar, LineShowsPercentRateAndTimeLeft) {
    std::string half = ProgressBar::line(50000000, 100000000, 5.0);
    EXPECT_NE(half.find(" 50%"), std::string::npos) << half;
    EXPECT_NE(half.find("10.0 M points/s"), std::string::npos) << half;
    EXPECT_NE(half.find("0:05 left"), std::string::npos) << half;
    EXPECT_EQ(half.find('\n'), std::string::npos);

    std::string start = ProgressBar::line(0, 1000, 0.0);
    EXPECT_NE(start.find("  0%"), std::string::npos) << start;
    EXPECT_NE(start.find("--:-- left"), std::string::npos) << start;
    std::string done = ProgressBar::line(1200, 1000, 2.0);
    EXPECT_NE(done.find("100%"), std::string::npos) << done;
    EXPECT_NE(done.find("0:00 left"), std::string::npos) << done;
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
    ProgressBar shown(100, true, sink);
    shown.finish(100, 2);
    EXPECT_GT(std::ftell(sink), 0);
    std::fclose(sink);
}
