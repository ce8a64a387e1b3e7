// The document's edit history: the memory cap, the saved state across
// branches, and the edit counter at the ends of its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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
    constexpr int kEdits = 40;
    for (int k = 1; k <= kEdits; ++k)
        Fill(k, kMaxSamples);

    // Every step holds one side of all samples: 8 bytes a sample and its own size.
    EditStep whole;
    whole.samples.resize(kMaxSamples);
    EXPECT_EQ(UndoHistory::BytesOf(whole), sizeof(EditStep) + size_t{8} * kMaxSamples);
    const size_t fit = kUndoHistoryCapBytes / UndoHistory::BytesOf(whole);
    ASSERT_GE(fit, size_t{30});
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

// A step keeps the side not in the document and exchanges it on each undo
// and redo; whatever the sides are (NaN payloads, signed zeros, a timebase
// that grows or shrinks the waveform), every crossing gives back the very
// bits of that side.
TEST_F(UndoRedoTest, OneSideStepsGiveBackTheSameBitsEveryTime) {
    ASSERT_TRUE(doc->NewWaveform(100, 1000));
    double* s = doc->Samples();
    for (uint32_t i = 0; i < 1000; ++i)
        s[i] = std::bit_cast<double>(0x7FF8000000000000ULL | i); // NaNs with their own payloads
    s[7] = -0.0;
    const std::vector<double> start(s, s + 1000);
    const auto same = [&](const std::vector<double>& want) {
        return doc->SampleCount() == want.size() &&
               std::memcmp(doc->Samples(), want.data(), want.size() * sizeof(double)) == 0;
    };

    Fill(2.5, 400); // a span step
    const std::vector<double> filled(doc->Samples(), doc->Samples() + 1000);
    ASSERT_TRUE(doc->ChangeTimebase(100, 1500)); // grows: the new samples are 0
    const std::vector<double> grown(doc->Samples(), doc->Samples() + 1500);
    ASSERT_TRUE(doc->ChangeTimebase(200, 600)); // shrinks and changes the sampling time
    const std::vector<double> shrunk(doc->Samples(), doc->Samples() + 600);
    const size_t historyBytes = doc->History().Bytes();

    const std::vector<const std::vector<double>*> states = {&start, &filled, &grown, &shrunk};
    for (int round = 0; round < 3; ++round) {
        for (int k = 2; k >= 0; --k) {
            ASSERT_TRUE(Undo());
            ASSERT_TRUE(same(*states[static_cast<size_t>(k)])) << round << " undo to " << k;
        }
        EXPECT_FALSE(Undo());
        for (size_t k = 1; k < states.size(); ++k) {
            ASSERT_TRUE(Redo());
            ASSERT_TRUE(same(*states[k])) << round << " redo to " << k;
        }
        EXPECT_FALSE(Redo());
    }
    EXPECT_EQ(doc->SamplingTime(), 200u);
    // Exchanging sides never grows the history.
    EXPECT_EQ(doc->History().Bytes(), historyBytes);
}

// A span step counts 8 bytes a changed sample and a constant, whatever the span.
TEST_F(UndoRedoTest, ASpanStepCostsOneSideOfTheChangedSamples) {
    ASSERT_TRUE(doc->NewWaveform(100, kMaxSamples));
    for (const uint32_t count : {1u, 16u, 4096u, kMaxSamples}) {
        const size_t before = doc->History().Bytes();
        Fill(static_cast<double>(count), count);
        EXPECT_EQ(doc->History().Bytes() - before, sizeof(EditStep) + size_t{8} * count) << count;
    }
}

} // namespace
} // namespace mrv
