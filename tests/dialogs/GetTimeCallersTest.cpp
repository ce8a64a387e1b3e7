/*
 * Checks the inputs that the cursor move, time mark set and time mark move commands prepare from
 * one view position. The commands differ in caption and in whether the time mark and the end may
 * be used.
 */
#include "dialogs/GetTimeCallers.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

TEST(GetTimeCallers, CaptionsAndAllowedReferencesPerCommand) {
    GetTimeViewPosition p{100, 1000, 300, 700, true};

    const GetTimeInputs cursor = CursorMoveTimeInputs(p);
    EXPECT_EQ(cursor.caption, "カーソル位置の指定");
    EXPECT_TRUE(cursor.timeMarkAllowed);
    EXPECT_TRUE(cursor.endAllowed);
    EXPECT_EQ(cursor.samplingTime, 100);
    EXPECT_EQ(cursor.count, 1000);
    EXPECT_EQ(cursor.cursorIndex, 300);
    EXPECT_EQ(cursor.timeMarkIndex, 700);
    EXPECT_EQ(cursor.initialReference, TimeReference::Start);

    // A mark on the cursor, or none at all, is no reference for the cursor.
    p.timeMarkIndex = 300;
    EXPECT_FALSE(CursorMoveTimeInputs(p).timeMarkAllowed);
    p.timeMarkIndex = 700;
    // The index differs from the cursor again, so only the cleared flag can rule the mark out.
    p.timeMarkSet = false;
    EXPECT_FALSE(CursorMoveTimeInputs(p).timeMarkAllowed);

    const GetTimeInputs set = TimeMarkSetTimeInputs(p);
    EXPECT_EQ(set.caption, "タイムマーク位置の指定");
    EXPECT_FALSE(set.timeMarkAllowed);
    EXPECT_FALSE(set.endAllowed);

    const GetTimeInputs move = TimeMarkMoveTimeInputs(p);
    EXPECT_EQ(move.caption, "タイムマーク位置の指定");
    // The flag is still cleared here: this command offers the mark without looking at it.
    EXPECT_TRUE(move.timeMarkAllowed);
    EXPECT_FALSE(move.endAllowed);
}

} // namespace
} // namespace mrv
