/*
 * Replaces the global allocation operators with malloc-backed ones that count while a flag is up,
 * then shows that applying a map 1000 times leaves the count at zero. Building a second map must
 * raise it.
 */
#include "FormulaMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    if (counting)
        ++allocations;
    // malloc may answer a zero size with null, which would look like exhausted memory here, so one
    // byte is requested instead.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(FormulaAllocation, ApplyAndEvaluateAllocateNothing) {
    FormulaMap map("test < x 0 / 1 x pow atan2 y x rand", "+ cos * x x1 + xc sin + * x x2 * y y1",
                   "x y x1 y1 x2 y2 xc yc");
    float values[8] = {0, 0, 0.5f, 0.2f, -0.4f, 0.6f, 0.1f, 0.3f};
    float x = 0.3f, y = 0.4f;
    counting = true;
    for (int i = 0; i < 1000; ++i)
        map.apply(x, y, values);
    counting = false;
    EXPECT_EQ(allocations, 0);

    counting = true;
    FormulaMap parsed("x", "y", "x y");
    counting = false;
    EXPECT_GT(allocations, 0) << "the counter does not see allocations";
    EXPECT_TRUE(std::isfinite(x + y));
}
