/*
 * Provides two checks for tests that inspect a Function: one compares its coefficients with
 * another map's within a tolerance, the other tells whether the copies in variables agree with the
 * coefficients.
 */
#pragma once

#include "Function.h"

#include <gtest/gtest.h>

// Compares the six coefficients of two maps within a tolerance.
inline ::testing::AssertionResult sameFrame(const Function& a, const Function& b,
                                            float tolerance = 1e-5f) {
    const float av[] = {a.x1, a.y1, a.x2, a.y2, a.xc, a.yc};
    const float bv[] = {b.x1, b.y1, b.x2, b.y2, b.xc, b.yc};
    const char* names[] = {"x1", "y1", "x2", "y2", "xc", "yc"};
    // The negated comparison also makes a NaN difference fail, because NaN is not <= anything.
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(av[i] - bv[i]) <= tolerance))
            return ::testing::AssertionFailure() << names[i] << ": " << av[i] << " vs " << bv[i];
    return ::testing::AssertionSuccess();
}

// Compares exactly, without a tolerance, and leaves out the entries at indices 0 and 1.
inline bool variablesMatch(const Function& f) {
    const float expected[] = {f.x1, f.y1, f.x2, f.y2, f.xc, f.yc};
    for (int i = 0; i < 6; ++i)
        if (f.variables[i + 2] != expected[i])
            return false;
    return true;
}
