#include <gtest/gtest.h>

#include <vector>

#include "view/EditHistory.h"

namespace mrv {
namespace {

// The stored positions from oldest to newest.
std::vector<uint32_t> Positions(const EditHistory& h) {
    ViewState s;
    h.Export(s);
    std::vector<uint32_t> out;
    if (s.historyEmpty != 0) {
        return out;
    }
    for (uint32_t i = s.historyOldest; i != s.historyNext; i = (i + 1) % kHistorySlots) {
        const uint32_t position = s.history[i]; // packed: copy out
        out.push_back(position);
    }
    return out;
}

TEST(EditHistoryTest, SharedEndIsKeptOnceAndBackAndForwardWalkIt) {
    EditHistory h;
    EXPECT_FALSE(h.CheckLatest(0)); // empty
    h.RecordEdit(100, 200);
    EXPECT_TRUE(h.Pair());
    h.RecordEdit(200, 300);
    EXPECT_FALSE(h.Pair());
    EXPECT_EQ(Positions(h), (std::vector<uint32_t>{100, 200, 300}));

    // On the latest position the check fails but leaves the cursor on it.
    EXPECT_FALSE(h.CheckLatest(300));
    EXPECT_TRUE(h.OnEntry());
    h.SetOnEntry(false);
    EXPECT_TRUE(h.CheckLatest(250));
    EXPECT_EQ(h.Latest(), 300u);
    h.SetOnEntry(true);
    EXPECT_FALSE(h.CanGoForward());
    ASSERT_TRUE(h.CanGoBack());
    EXPECT_EQ(h.Back(), 200u);
    ASSERT_TRUE(h.CanGoBack());
    EXPECT_EQ(h.Back(), 100u);
    EXPECT_FALSE(h.CanGoBack());
    ASSERT_TRUE(h.CanGoForward());
    EXPECT_EQ(h.Forward(), 200u);
    EXPECT_EQ(h.Forward(), 300u);
    EXPECT_FALSE(h.CanGoForward());
    EXPECT_TRUE(h.CanGoBack());
}

TEST(EditHistoryTest, BackAndForwardNeedTheCursorOnAnEntry) {
    EditHistory h;
    h.RecordEdit(10, 20);
    h.RecordEdit(30, 40);
    EXPECT_TRUE(h.CanGoBack());
    h.SetOnEntry(false); // the cursor moved away
    EXPECT_FALSE(h.CanGoBack());
}

TEST(EditHistoryTest, OldestPositionsAreDroppedSoThat127Remain) {
    EditHistory h;
    for (uint32_t k = 0; k < 130; ++k) {
        h.RecordEdit(1000 * k, 1000 * k + 500); // never sharing an end: two positions each
    }
    const std::vector<uint32_t> p = Positions(h);
    ASSERT_EQ(p.size(), 127u);
    EXPECT_EQ(p.back(), 129500u);
    EXPECT_EQ(p.front(), 66500u); // 260 pushed, the first 133 dropped
    // Walking back reaches the oldest and stops there.
    h.Latest();
    int steps = 0;
    while (h.CanGoBack()) {
        h.Back();
        ++steps;
    }
    EXPECT_EQ(steps, 126);
}

TEST(EditHistoryTest, UndoGoesToTheStartOfTheUndoneEdit) {
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> edits;
        uint32_t cursor;
        std::vector<uint32_t> left;
        bool onEntry;
    };
    const Case cases[] = {
        // The shared 200 stays: it is where the first edit ended.
        {{{100, 200}, {200, 300}}, 200, {100, 200}, true},
        // Both ends of a separate edit go.
        {{{100, 200}, {400, 500}}, 400, {100, 200}, false},
        // Undoing the only edit empties the history.
        {{{100, 200}}, 100, {}, false},
    };
    for (const Case& c : cases) {
        EditHistory h;
        for (const auto& [a, b] : c.edits) {
            h.RecordEdit(a, b);
        }
        EXPECT_EQ(h.Undo(), c.cursor);
        EXPECT_EQ(Positions(h), c.left);
        EXPECT_EQ(h.OnEntry(), c.onEntry);
        EXPECT_EQ(h.Empty(), c.left.empty());
    }
    EditHistory empty;
    EXPECT_EQ(empty.Undo(), 0u);
    EXPECT_TRUE(empty.Empty());
}

// Each undo in a row takes back as many positions as its own edit recorded,
// whatever the later edits recorded; a redo records the edit again.
TEST(EditHistoryTest, UndosInARowTakeBackEachEditInTurn) {
    EditHistory h;
    h.RecordEdit(100, 200);
    h.RecordEdit(400, 500); // a pair
    h.RecordEdit(500, 600); // only its end
    h.RecordEdit(600, 700); // only its end
    EXPECT_EQ(h.Undo(), 600u);
    EXPECT_EQ(Positions(h), (std::vector<uint32_t>{100, 200, 400, 500, 600}));
    EXPECT_EQ(h.Undo(), 500u);
    EXPECT_EQ(Positions(h), (std::vector<uint32_t>{100, 200, 400, 500}));
    EXPECT_EQ(h.Undo(), 400u);
    EXPECT_EQ(Positions(h), (std::vector<uint32_t>{100, 200}));

    h.RecordEdit(400, 500);
    EXPECT_EQ(Positions(h), (std::vector<uint32_t>{100, 200, 400, 500}));
    EXPECT_EQ(h.Undo(), 400u);
    EXPECT_EQ(h.Undo(), 100u);
    EXPECT_TRUE(h.Empty());
    EXPECT_EQ(h.Undo(), 0u);
}

} // namespace
} // namespace mrv
