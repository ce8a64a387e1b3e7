// The renderer's summary of the samples follows every way the document
// changes them: an edit through a dialog, an undo, a new timebase, a new
// waveform, a write through Samples(), another document at another address.
// After each, the envelope it draws must equal the per-sample pass over what
// the samples now are.
#include "core/CSGEDoc.h"
#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"
#include "view/DocumentPlotData.h"
#include "view/PlotRenderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace mrv {
namespace {

// Combines a random span of random values (NaN and infinities included) at a
// random start, as a shape dialog does on OK.
class RandomSpanRunner : public ShapeDialogRunner {
public:
    explicit RandomSpanRunner(std::mt19937& rng) : rng_(rng) {}
    bool Run(ShapeDialogKind, const ShapeDialogRequest& request, DialogSettings&,
             ShapeDialogResult& result) override {
        const uint32_t n = request.sampleCount;
        const uint32_t start = std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
        const uint32_t length = std::uniform_int_distribution<uint32_t>(1, n - start)(rng_);
        std::uniform_real_distribution<double> volts(-13.0, 13.0);
        std::uniform_int_distribution<int> odd(0, 199);
        for (uint32_t i = start; i < start + length; ++i) {
            const int k = odd(rng_);
            request.samples[i] = k == 0   ? std::numeric_limits<double>::quiet_NaN()
                                 : k == 1 ? std::numeric_limits<double>::infinity()
                                          : volts(rng_);
        }
        result.startTime = static_cast<TimeValue>(start) * request.samplingTime;
        result.span = static_cast<TimeValue>(length) * request.samplingTime;
        return true;
    }

private:
    std::mt19937& rng_;
};

class PlotSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_TRUE(doc_);
        doc_->SetShapeDialogRunner(&runner_);
        ASSERT_TRUE(doc_->NewWaveform(100, 60000));
    }

    // Full redraws of random windows, each compared with the plain pass.
    void ExpectPlainEnvelope(const CSGEDoc& doc, const std::string& after) {
        const PlotData data = PlotDataOf(doc);
        for (int round = 0; round < 4; ++round) {
            const uint32_t n = data.sampleCount;
            PlotState state;
            state.window.first = std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_);
            state.window.count =
                std::uniform_int_distribution<uint32_t>(1, n - state.window.first)(rng_);
            renderer_.RebuildView(canvas_, data, state);
            ASSERT_NE(renderer_.Summary(), nullptr) << after;
            SpanEnvelope plain;
            plain.Compute(data.samples + state.window.first, state.window.count,
                          renderer_.Layout().plotArea);
            const SpanEnvelope& drawn = renderer_.Envelope();
            ASSERT_EQ(drawn.ColumnCount(), plain.ColumnCount()) << after;
            for (int32_t c = 0; c < plain.ColumnCount(); ++c) {
                ASSERT_EQ(drawn.Smallest(c), plain.Smallest(c)) << after << " column " << c;
                ASSERT_EQ(drawn.Largest(c), plain.Largest(c)) << after << " column " << c;
                ASSERT_EQ(drawn.Last(c), plain.Last(c)) << after << " column " << c;
                ASSERT_EQ(drawn.Flag(c), plain.Flag(c)) << after << " column " << c;
            }
        }
    }

    std::mt19937 rng_{2026};
    RandomSpanRunner runner_{rng_};
    std::unique_ptr<CSGEDoc> doc_;
    PlotRenderer renderer_{ComputePlotLayout(1300, 700)};
    RasterCanvas canvas_{1300, 700};
};

TEST_F(PlotSummaryTest, FollowsEditsAndUndos) {
    ExpectPlainEnvelope(*doc_, "new waveform");
    uint32_t start = 0;
    uint32_t end = 0;
    for (int step = 0; step < 25; ++step) {
        int32_t undoKind = 0;
        if (step % 4 == 3) {
            ASSERT_TRUE(doc_->Undo(undoKind));
            ExpectPlainEnvelope(*doc_, "undo " + std::to_string(step));
        } else {
            ASSERT_TRUE(doc_->RunShapeDialog(ShapeDialogKind::Sine, 0, start, end));
            ExpectPlainEnvelope(*doc_, "edit " + std::to_string(step));
        }
    }
}

TEST_F(PlotSummaryTest, FollowsTimebaseChangesAndWholeWrites) {
    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(doc_->RunShapeDialog(ShapeDialogKind::Noise, 0, start, end));
    ExpectPlainEnvelope(*doc_, "edit");
    ASSERT_TRUE(doc_->ChangeTimebase(200, 90000));
    ExpectPlainEnvelope(*doc_, "longer timebase");
    int32_t undoKind = 0;
    ASSERT_TRUE(doc_->Undo(undoKind));
    ExpectPlainEnvelope(*doc_, "timebase undone");
    double* samples = doc_->Samples();
    for (uint32_t i = 0; i < doc_->SampleCount(); i += 3) {
        samples[i] = 12.0;
    }
    ExpectPlainEnvelope(*doc_, "written through Samples()");
    ASSERT_TRUE(doc_->NewWaveform(100, 30000));
    ExpectPlainEnvelope(*doc_, "new waveform");
}

TEST_F(PlotSummaryTest, AnotherDocumentIsNotMistakenForTheFirst) {
    ExpectPlainEnvelope(*doc_, "first document");
    // The second document may land where the first was: its samples must
    // not be drawn from the first one's summary.
    doc_.reset();
    auto other = CSGEDoc::Create();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->NewWaveform(100, 60000));
    other->SetShapeDialogRunner(&runner_);
    uint32_t start = 0;
    uint32_t end = 0;
    ASSERT_TRUE(other->RunShapeDialog(ShapeDialogKind::Dc, 0, start, end));
    ExpectPlainEnvelope(*other, "second document");
}

TEST_F(PlotSummaryTest, AnEditRecordsOnlyTheSpanItChanged) {
    uint32_t start = 0;
    uint32_t end = 0;
    const uint64_t before = doc_->LastSampleChange().revision;
    ASSERT_TRUE(doc_->RunShapeDialog(ShapeDialogKind::Ramp, 0, start, end));
    const SampleChange& change = doc_->LastSampleChange();
    EXPECT_EQ(change.previous, before);
    EXPECT_GE(change.first, start);
    EXPECT_LE(change.end, end);
    EXPECT_LT(change.first, change.end);
}

} // namespace
} // namespace mrv
