/*
 * Checks that the snapshot settings survive being written as text and read back, and what happens
 * to absent or unusable values.
 */
#include "FastSave.h"

#include <gtest/gtest.h>

TEST(FastSave, SnapshotTextReadsBack) {
    FastSave written;
    written.width = 320;
    written.height = 200;
    written.iterations = 5000;
    EXPECT_EQ(written.snapshotText(0), "<snapshot>\n"
                                       "    <width>320</width>\n"
                                       "    <height>200</height>\n"
                                       "    <iterations>5000</iterations>\n"
                                       "</snapshot>\n");
    FastSave read;
    // The snapshot is found inside an enclosing element, and the indentation of level 1 does not
    // disturb the reading.
    read.readSnapshot("<parameters>\n" + written.snapshotText(1) + "</parameters>\n");
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 200);
    EXPECT_EQ(read.iterations, 5000);
}

TEST(FastSave, MissingOrUnusableSnapshotValues) {
    FastSave kept;
    kept.width = 50;
    kept.readSnapshot("<parameters><clockNumber>true</clockNumber></parameters>");
    EXPECT_EQ(kept.width, 50) << "no snapshot element: nothing changes";

    FastSave read;
    std::vector<std::string> corrected;
    // Zero and negative sizes fall back to 128 x 96 and are named in the list, in the order width,
    // height. The absent iteration count becomes 0 without being named, unlike the case above,
    // where no snapshot element exists and the object is left alone.
    read.readSnapshot("<snapshot><width>0</width><height>-4</height></snapshot>", &corrected);
    EXPECT_EQ(read.width, 128);
    EXPECT_EQ(read.height, 96);
    EXPECT_EQ(read.iterations, 0) << "a missing count gives a picture without points";
    EXPECT_EQ(corrected, (std::vector<std::string>{"snapshot width", "snapshot height"}));
}
