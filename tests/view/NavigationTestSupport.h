#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/RasterCanvas.h"
#include "view/PlotLayout.h"
#include "view/PlotRenderer.h"
#include "view/PlotSurface.h"
#include "view/ViewNavigator.h"

namespace mrv {

// A layout of a 1000 x 600 client whose plot area is narrowed or widened to
// the given number of columns (starting at column 70).
inline PlotLayout LayoutWithColumns(int32_t columns) {
    PlotLayout l = ComputePlotLayout(1000, 600);
    l.plotArea.left = 70;
    l.plotArea.right = 70 + columns - 1;
    l.columns = columns;
    return l;
}

// Draws with the real renderer on a raster canvas and records which redraw
// each navigation step asked for.
class RecordingSurface : public PlotSurface {
public:
    RecordingSurface(uint32_t sampleCount, const PlotLayout& layout)
        : samples(sampleCount), layout_(layout), canvas(layout.clientWidth, layout.clientHeight) {
        for (uint32_t i = 0; i < sampleCount; ++i) {
            samples[i] = static_cast<double>(i % 200) / 20.0 - 5.0;
        }
        renderer.SetLayout(layout_);
    }

    PlotData Data() const override {
        const auto n = static_cast<uint32_t>(samples.size());
        return {samples.data(), n, 100, TimeValue{100} * n, {}};
    }
    const PlotLayout& Layout() const override { return layout_; }
    void RecomputeLayout() override { ++layoutCount; }
    // A new client size, as a resized window gives it; the navigator's
    // Relayout then lays the plot out for it.
    void Resize(int32_t width, int32_t height) {
        layout_ = ComputePlotLayout(width, height);
        canvas = RasterCanvas(width, height);
        renderer.SetLayout(layout_);
    }
    void RebuildView(const PlotState& state) override {
        calls.push_back("full");
        renderer.RebuildView(canvas, Data(), state);
    }
    void SetVoltageAxis(const VoltageSpan& span) override { renderer.SetVolts(span); }
    void RedrawCursorMove(const PlotState& state, int32_t oldCursorX) override {
        calls.push_back("cursor");
        renderer.RedrawCursorMove(canvas, Data(), state, oldCursorX);
    }
    void DrawTimeMarkAndCursor(const PlotState& state) override {
        calls.push_back("mark");
        renderer.DrawTimeMarkAndCursor(canvas, Data(), state);
    }
    void EraseTimeMark(const PlotState& state, int32_t markX) override {
        calls.push_back("erase");
        renderer.EraseTimeMark(canvas, Data(), state, markX);
    }
    void WriteMouseReadout(const PlotState&, int32_t mouseX) override {
        readoutColumns.push_back(mouseX);
    }
    void ClearMouseReadout() override { readoutColumns.push_back(kReadoutCleared); }

    std::string LastCall() const { return calls.empty() ? std::string() : calls.back(); }

    std::vector<double> samples;
    PlotLayout layout_;
    RasterCanvas canvas;
    PlotRenderer renderer;
    std::vector<std::string> calls;
    // The columns read-out 1007 was written for, kReadoutCleared where it was emptied.
    static constexpr int32_t kReadoutCleared = -1000;
    std::vector<int32_t> readoutColumns;
    int layoutCount = 0;
};

// Records the requests for a position and answers from a script.
class ScriptedTimeEntry : public TimeEntryPort {
public:
    bool AskPosition(TimeEntryPurpose purpose, const TimeEntryPosition& position,
                     int64_t& index) override {
        purposes.push_back(purpose);
        lastPosition = position;
        index = answer;
        return accept;
    }
    bool accept = true;
    int64_t answer = 0;
    std::vector<TimeEntryPurpose> purposes;
    TimeEntryPosition lastPosition;
};

// Navigation over n samples on a plot of the given width, after ResetView.
struct NavigationFixture {
    NavigationFixture(uint32_t n, int32_t columns)
        : surface(n, LayoutWithColumns(columns)), nav(surface) {
        nav.SetTimeEntryPort(&timeEntry);
        nav.ResetView();
    }
    RecordingSurface surface;
    ScriptedTimeEntry timeEntry;
    ViewNavigator nav;
};

} // namespace mrv
