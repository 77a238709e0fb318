/*
 * Checks the conversion between a typed coefficient and a float in both directions: which texts
 * are accepted, and that a float shown as text reads back unchanged.
 */
#include "CoefficientText.h"

#include <gtest/gtest.h>

#include <cfloat>

TEST(CoefficientText, TypedCoefficients) {
    struct Case {
        const char* text;
        bool accepted;
        float value;
    };
    // Blanks around the number are accepted, but nothing else may follow it. 1e39 is refused
    // because it exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"-0.25", true, -0.25f},
        {"  0.5 ", true, 0.5f},
        {"+1e-3", true, 0.001f},
        {"3", true, 3},
        {".5", true, 0.5f},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"0.5x", false, 0},
        {"1.2.3", false, 0},
        {"0,5", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"1e39", false, 0},
        {"--1", false, 0},
    };
    for (const Case& k : cases) {
        // No accepted row holds 7, so it shows that a refused text leaves the value untouched.
        float value = 7;
        EXPECT_EQ(CoefficientText::read(k.text, value), k.accepted) << k.text;
        EXPECT_FLOAT_EQ(value, k.accepted ? k.value : 7) << k.text;
    }
}

TEST(CoefficientText, ShownTextReadsBackAsTheSameFloat) {
    for (float v : {-0.2552f, 0.1f, 1.0f / 3, -0.0f, 1e-30f, FLT_MAX, 0.0f}) {
        float back = 99;
        ASSERT_TRUE(CoefficientText::read(CoefficientText::of(v), back)) << v;
        // An exact comparison, but -0.0 equals 0.0, so a lost sign of zero would pass.
        EXPECT_EQ(back, v);
    }
    EXPECT_EQ(CoefficientText::of(-0.25f), "-0.25");
}
