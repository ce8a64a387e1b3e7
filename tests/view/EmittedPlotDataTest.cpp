// The plot of what the unit emits: the levels drawn in place of the samples,
// the clamped stretches in their own colour, and the plain drawing untouched
// while the option is off.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/CSGEDoc.h"
#include "draw/RasterCanvas.h"
#include "output/CodeConversion.h"
#include "view/DocumentPlotData.h"
#include "view/EmittedPlotData.h"
#include "view/PlotLayout.h"
#include "view/PlotRenderer.h"

namespace mrv {
namespace {

class EmittedPlotDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = CSGEDoc::Create();
        ASSERT_TRUE(doc_);
        ASSERT_TRUE(doc_->NewWaveform(1000, 2000));
        double* s = doc_->Samples();
        // 12 V peaks: clamped at both ends of the range.
        for (uint32_t i = 0; i < 2000; ++i)
            s[i] = 12.0 * std::sin(2.0 * std::numbers::pi * 2.0 * i / 2000.0);
        doc_->CommitEdit();
    }

    RasterCanvas Draw(const PlotData& data) {
        RasterCanvas canvas(kWidth, kHeight);
        PlotRenderer renderer(ComputePlotLayout(kWidth, kHeight));
        renderer.RebuildView(canvas, data, PlotState{{0, data.sampleCount}, 0, false, 0});
        return canvas;
    }

    static constexpr int32_t kWidth = 500;
    static constexpr int32_t kHeight = 300;
    std::unique_ptr<CSGEDoc> doc_;
};

TEST_F(EmittedPlotDataTest, LevelsReplaceSamplesUnderTheirOwnRevisions) {
    EmittedPlotData emitted;
    const PlotData data = emitted.Of(*doc_);
    const PlotData plain = PlotDataOf(*doc_);
    ASSERT_EQ(data.sampleCount, 2000u);
    for (uint32_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(data.samples[i],
                  CodeToVolts(VoltsToCode(plain.samples[i], kNominalCalibrationLine),
                              kNominalCalibrationLine));
    }
    EXPECT_EQ(data.change.revision, plain.change.revision | EmittedPlotData::kRevisionBit);
    ASSERT_EQ(data.markedCount, 4u); // two peaks and two troughs
    EXPECT_DOUBLE_EQ(data.marked[0].level, 10.0);
    EXPECT_DOUBLE_EQ(data.marked[1].level, -10.0);

    // An edit is followed.
    doc_->Samples()[0] = 20.0;
    doc_->CommitEdit();
    const PlotData after = emitted.Of(*doc_);
    EXPECT_EQ(after.markedCount, 5u);
    EXPECT_DOUBLE_EQ(after.samples[0], 10.0);
}

TEST_F(EmittedPlotDataTest, ClampedSamplesAreColouredOnlyWhenTheUnitsLevelsAreDrawn) {
    EmittedPlotData emitted;
    const RasterCanvas plain = Draw(PlotDataOf(*doc_));
    const RasterCanvas levels = Draw(emitted.Of(*doc_));
    const Rect all{0, 0, kWidth - 1, kHeight - 1};
    EXPECT_EQ(plain.CountPixels(kClampedTraceColor, all), 0u);
    EXPECT_GT(levels.CountPixels(kClampedTraceColor, all), 100u);

    // Samples that are codes already and inside the range are drawn the same either way.
    double* samples = doc_->Samples();
    for (uint32_t i = 0; i < 2000; ++i)
        samples[i] = CodeToVolts(static_cast<uint16_t>(i * 2), kNominalCalibrationLine);
    doc_->CommitEdit();
    const RasterCanvas onCodes = Draw(PlotDataOf(*doc_));
    const RasterCanvas onCodesEmitted = Draw(emitted.Of(*doc_));
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            ASSERT_TRUE(onCodes.Pixel(x, y) == onCodesEmitted.Pixel(x, y)) << x << "," << y;
}

} // namespace
} // namespace mrv
