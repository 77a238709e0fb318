#pragma once

#include "Image.h"
#include "Parameters.h"
#include "ProbaTable.h"
#include "SystemType.h"
#include "Torva.h"

#include <gtest/gtest.h>

#include <memory>

// A main window object of the default 600 x 450 size, never shown (no display is needed), and
// the program-wide settings a test may change put back afterwards.
class TorvaFixture : public testing::Test {
protected:
    void SetUp() override { window = std::make_unique<Torva>(0, 57, 600, 450); }
    void TearDown() override {
        window.reset();
        systemType = SystemType::linear;
        ImageGray::setBlackBackground(true);
        ImageGray::parseTransparency("none");
        probaTable.setLogProbaHitMax(Parameters().logProbaHitMax);
    }

    std::unique_ptr<Torva> window;
};
