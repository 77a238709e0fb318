/*
 * Checks that hit counts and colour sums taken out of several density images, added up and put
 * back into an empty one, give the same image as merging directly. Sums use wider counts than an
 * image holds, so putting them back must clamp.
 */
#include "HitSums.h"
#include "ImageDensity.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A colour image with a few hits of known colours; pixel 0 stays empty.
void paint(ImageDensity& image, int seed) {
    for (int i = 0; i < 40; ++i) {
        // x runs from 1 to width - 1, which keeps column 0 empty and needs a width of at least 2.
        const int x = 1 + (i * 7 + seed) % (image.width - 1), y = (i * 3 + seed) % image.height;
        image.addPoint(x, y);
        image.mixColor(x + y * image.width, 0.1f * (i % 10), 0.05f * seed, 1.0f - 0.02f * i);
    }
}

} // namespace

TEST(HitSums, AddedSumsEqualTheMergedImages) {
    ImageDensity a(8, 5, true), b(8, 5, true), merged(8, 5, true), fromSums(8, 5, true);
    paint(a, 1);
    paint(b, 4);
    paint(merged, 1);
    ASSERT_TRUE(merged.merge(b));

    HitSums total = HitSums::of(a);
    const HitSums other = HitSums::of(b);
    for (std::size_t p = 0; p < total.counts.size(); ++p)
        total.counts[p] += other.counts[p];
    for (std::size_t k = 0; k < total.colors.size(); ++k)
        total.colors[k] += other.colors[k];
    total.into(fromSums);

    EXPECT_EQ(fromSums.maxHits, merged.maxHits);
    for (int p = 0; p < merged.size; ++p) {
        EXPECT_EQ(fromSums.hitsAt(p), merged.hitsAt(p)) << "pixel " << p;
        // Cell 4 * p is skipped here, as the hit count is compared through hitsAt.
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ(fromSums.cells[4 * p + k], merged.cells[4 * p + k]) << "pixel " << p;
    }
}

TEST(HitSums, WideCountsAreClampedToTheHitLimit) {
    ImageDensity grey(2, 1, false);
    HitSums sums;
    // Three times the limit needs the 64-bit type; the colour sums stay empty because the image is
    // grey.
    sums.counts = {std::uint64_t{3} * hitLimit, 5};
    sums.into(grey);
    EXPECT_EQ(grey.hitsAt(0), hitLimit);
    EXPECT_EQ(grey.hitsAt(1), 5);
    EXPECT_EQ(grey.maxHits, hitLimit);
    EXPECT_TRUE(HitSums::of(grey).colors.empty()) << "grey images carry no colour sums";
}
