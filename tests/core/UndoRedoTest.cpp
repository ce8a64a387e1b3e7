// The document's edit history: the memory cap, the saved state across
// branches, and the edit counter at the ends of its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/CSGEDoc.h"

namespace mrv {
namespace {

// Fills [0, count) with `value` on OK.
class FillRunner : public ShapeDialogRunner {
public:
    bool Run(ShapeDialogKind, const ShapeDialogRequest& request, DialogSettings&,
             ShapeDialogResult& result) override {
        std::fill_n(request.samples, count, value);
        result = {0, TimeValue{count} * request.samplingTime};
        return true;
    }
    double value = 0.0;
    uint32_t count = 0;
};

class UndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = CSGEDoc::Create();
        ASSERT_NE(doc, nullptr);
        doc->SetShapeDialogRunner(&runner);
    }

    void Fill(double value, uint32_t count) {
        runner.value = value;
        runner.count = count;
        uint32_t start = 0, end = 0;
        ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Dc, 0, start, end));
    }
    bool Undo() {
        int32_t kind = 0;
        return doc->Undo(kind);
    }
    bool Redo() {
        int32_t kind = 0;
        uint32_t start = 0, end = 0;
        return doc->Redo(kind, start, end);
    }
    bool AllSamplesAre(double value) const {
        const double* s = doc->Samples();
        return std::all_of(s, s + doc->SampleCount(), [value](double v) { return v == value; });
    }

    FillRunner runner;
    std::unique_ptr<CSGEDoc> doc;
};

TEST_F(UndoRedoTest, TheCapDropsTheOldestSteps) {
    ASSERT_TRUE(doc->NewWaveform(100, kMaxSamples));
    constexpr int kEdits = 20;
    for (int k = 1; k <= kEdits; ++k)
        Fill(k, kMaxSamples);

    // Every step holds all samples twice.
    EditStep whole;
    whole.samples.resize(size_t{2} * kMaxSamples);
    const size_t fit = kUndoHistoryCapBytes / UndoHistory::BytesOf(whole);
    ASSERT_LT(fit, size_t{kEdits});
    EXPECT_EQ(doc->History().StepCount(), fit);
    EXPECT_LE(doc->History().Bytes(), kUndoHistoryCapBytes);

    for (size_t undone = 1; undone <= fit; ++undone) {
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(AllSamplesAre(static_cast<double>(kEdits - undone))) << undone;
    }
    EXPECT_FALSE(Undo()); // the oldest steps are gone, the newest were kept
    EXPECT_EQ(doc->EditCounter(), kEdits - static_cast<int32_t>(fit));
    EXPECT_TRUE(doc->IsModified());
    while (Redo()) {
    }
    EXPECT_TRUE(AllSamplesAre(kEdits));
    EXPECT_EQ(doc->EditCounter(), kEdits);
}

// The counter alone cannot tell the saved state from an edit made in its
// place after undos; the waveform must still count as modified there.
TEST_F(UndoRedoTest, SavedStateOnADroppedBranchIsNeverReachedAgain) {
    ASSERT_TRUE(doc->NewWaveform(100, 100));
    Fill(1.0, 10);
    doc->MarkSaved();
    ASSERT_TRUE(Undo());
    Fill(2.0, 10); // drops the saved edit
    EXPECT_EQ(doc->EditCounter(), doc->SavedEditCounter());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(doc->IsModified());

    // A branch above the saved state leaves it reachable.
    doc->MarkSaved();
    Fill(3.0, 10);
    ASSERT_TRUE(Undo());
    Fill(4.0, 10);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->Samples()[0], 2.0);
}

TEST_F(UndoRedoTest, EditCounterStepsAroundItsRangeAndBack) {
    DocumentHeaderValues header;
    header.samplingTicks = 1;
    header.sampleCount = 100;
    header.editCounter = std::numeric_limits<int32_t>::max();
    ASSERT_TRUE(doc->ImportState(header, OutputSettings{}, InitialDialogSettings()));
    Fill(1.0, 10);
    EXPECT_EQ(doc->EditCounter(), std::numeric_limits<int32_t>::min());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(doc->EditCounter(), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(doc->EditCounter(), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
} // namespace mrv
