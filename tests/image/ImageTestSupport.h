#pragma once

#include "ColorStop.h"
#include "DrawTarget.h"
#include "ImageGray.h"
#include "ProgressSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Restores every image-wide setting a test may change: background, transparency, colour
// map, pseudo-density table and the installed seams.
class ImageSettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh path in the test's temporary directory.
    std::string tempPath(const std::string& name) const;

private:
    std::vector<ColorStop> savedMap_;
    float savedLog_ = 0;
    std::string directory_;
};

// The whole content of a file.
std::vector<unsigned char> readBytes(const std::string& path);

// Runs a shell command and returns what it printed on standard output.
std::string commandOutput(const std::string& command);

// Records what Image::draw() hands to the window.
struct RecordingTarget : DrawTarget {
    struct Call {
        bool rgb;
        const unsigned char* pixels;
        int x, y, width, height, lineStride;
    };
    std::vector<Call> calls;
    void drawRgb(const unsigned char* p, int x, int y, int w, int h, int stride) override {
        calls.push_back({true, p, x, y, w, h, stride});
    }
    void drawGray(const unsigned char* p, int x, int y, int w, int h, int stride) override {
        calls.push_back({false, p, x, y, w, h, stride});
    }
};

// Records the progress reports of a writer.
struct RecordingSink : ProgressSink {
    std::string title;
    int maximum = -1;
    std::vector<int> values;
    int begun = 0;
    int ended = 0;
    void begin(const std::string& t, int m) override {
        title = t;
        maximum = m;
        ++begun;
    }
    void set(int v) override { values.push_back(v); }
    void end() override { ++ended; }
};

// True when the descriptor no longer refers to an open file.
bool descriptorClosed(int descriptor);
