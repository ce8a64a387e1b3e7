// MRV's full plot redraw against QCustomPlot's replot of the same 262144
// samples at the same pixel size, in one process. QCustomPlot replots into
// its own kept paint buffer (adaptive sampling on, its default); MRV redraws
// into its kept back buffer as the view does. Neither is copied to a screen.
// BM_SideBySide alternates the two in every iteration and reports the medians
// of their thread CPU times and the ratio, so that load on a shared machine
// falls on both alike.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/PlotSamples.h"
#include "bench/SideBySideTiming.h"
#include "bench/qt/BenchApplication.h"
#include "gui/QtCanvas.h"
#include "view/PlotRenderer.h"

namespace {

constexpr uint32_t kSamples = mrv::bench::kPlotSamples;

const std::vector<double>& Samples() {
    return mrv::bench::PlotSamples();
}

// MRV's view: renderer, back buffer and the document's data with its revision.
class MrvPlot {
public:
    MrvPlot(int width, int height)
        : renderer_(mrv::ComputePlotLayout(width, height)),
          image_(mrv::NewBackBuffer(width, height, mrv::kPlotBackgroundColor)) {}
    void Redraw() {
        const mrv::PlotData data{Samples().data(), kSamples, 100, 100LL * kSamples,
                                 mrv::SampleChange{1, 0, 0, kSamples}};
        const mrv::PlotState state{{0, kSamples}, 1000, true, 200000};
        mrv::QtCanvas canvas(image_);
        renderer_.RebuildView(canvas, data, state);
    }

private:
    mrv::PlotRenderer renderer_;
    QImage image_;
};

// A plain QCustomPlot line graph of the samples over +-11 V.
class CustomPlot {
public:
    CustomPlot(int width, int height) {
        plot_.resize(width, height);
        // A widget that is never shown gets no resize event, which is where
        // QCustomPlot sizes its viewport and paint buffers: set it here.
        plot_.setViewport(QRect(0, 0, width, height));
        QVector<double> keys(kSamples);
        QVector<double> values(kSamples);
        for (uint32_t i = 0; i < kSamples; ++i) {
            keys[i] = i;
            values[i] = Samples()[i];
        }
        QCPGraph* graph = plot_.addGraph();
        graph->setData(keys, values, true);
        graph->setAdaptiveSampling(true);
        plot_.xAxis->setRange(0, kSamples);
        plot_.yAxis->setRange(-11, 11);
        plot_.replot();
    }
    void Replot() { plot_.replot(QCustomPlot::rpImmediateRefresh); }
    QSize ViewportSize() const { return plot_.viewport().size(); }

private:
    QCustomPlot plot_;
};

int WidthOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_MrvRedraw(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    MrvPlot plot(WidthOf(state), 1080);
    for (auto _ : state) {
        plot.Redraw();
    }
}
BENCHMARK(BM_MrvRedraw)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

void BM_QCustomPlotReplot(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    CustomPlot plot(WidthOf(state), 1080);
    for (auto _ : state) {
        plot.Replot();
    }
    state.counters["viewport_width"] = plot.ViewportSize().width();
}
BENCHMARK(BM_QCustomPlotReplot)->Arg(1920)->Arg(3840)->Unit(benchmark::kMicrosecond);

void BM_SideBySide(benchmark::State& state) {
    mrv::bench::EnsureApplication();
    MrvPlot mrvPlot(WidthOf(state), 1080);
    CustomPlot customPlot(WidthOf(state), 1080);
    std::vector<double> mrvTimes;
    std::vector<double> customTimes;
    for (auto _ : state) {
        double t0 = mrv::bench::ThreadSeconds();
        mrvPlot.Redraw();
        double t1 = mrv::bench::ThreadSeconds();
        mrvTimes.push_back(t1 - t0);
        t0 = mrv::bench::ThreadSeconds();
        customPlot.Replot();
        t1 = mrv::bench::ThreadSeconds();
        customTimes.push_back(t1 - t0);
    }
    const double ours = mrv::bench::Median(mrvTimes);
    const double custom = mrv::bench::Median(customTimes);
    state.counters["mrv_us"] = ours * 1e6;
    state.counters["qcustomplot_us"] = custom * 1e6;
    // How many times faster MRV's redraw is.
    state.counters["speedup"] = ours > 0 ? custom / ours : 0.0;
}
BENCHMARK(BM_SideBySide)->Arg(1920)->Arg(3840)->Iterations(41)->Unit(benchmark::kMillisecond);

} // namespace
