// The plot laid out again after the window changed size, at 262144 samples:
// a new back buffer, layout and zoom table, and the full redraw into it, as
// CSGEView does once the size has settled. It must fit in one 60 Hz frame.
// The floor is the full redraw alone at the same sizes, in the same run.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/CSGEDoc.h"
#include "view/qt/CSGEView.h"

namespace {

constexpr uint32_t kSamples = 262144;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
        static QApplication app(argc, argv);
    }
}

// A view over the largest waveform, the whole of it in view (every sample
// goes through the envelope), the cursor and a time mark set.
struct ViewFixture {
    explicit ViewFixture(QSize size) {
        EnsureApplication();
        doc = mrv::CSGEDoc::Create();
        doc->NewWaveform(100, kSamples);
        for (uint32_t i = 0; i < kSamples; ++i) {
            doc->Samples()[i] = 12.0 * std::sin(i * 0.0005) + ((i * 7919u) % 13u) * 0.05;
        }
        view = std::make_unique<mrv::CSGEView>();
        view->SetDocument(doc.get());
        view->resize(size);
        view->RelayoutToClientSize();
        view->Navigator().ResetView();
        view->Navigator().MoveCursor(100000);
        view->Navigator().SetTimeMark(200000);
    }
    std::unique_ptr<mrv::CSGEDoc> doc;
    std::unique_ptr<mrv::CSGEView> view;
};

// Between a maximised window's plot and a smaller one, as a user drags it.
const QSize kSizes[] = {{1600, 900}, {1180, 700}};

void BM_RelayoutAfterResize(benchmark::State& state) {
    ViewFixture f(kSizes[0]);
    int next = 1;
    for (auto _ : state) {
        f.view->resize(kSizes[next]);
        f.view->RelayoutToClientSize();
        next ^= 1;
    }
    benchmark::DoNotOptimize(f.view->BackBuffer().constBits());
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMillisecond);

void BM_FullRedrawFloor(benchmark::State& state) {
    ViewFixture views[] = {ViewFixture(kSizes[0]), ViewFixture(kSizes[1])};
    int next = 1;
    for (auto _ : state) {
        views[next].view->Navigator().Redraw();
        next ^= 1;
    }
    benchmark::DoNotOptimize(views[0].view->BackBuffer().constBits());
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_FullRedrawFloor)->Unit(benchmark::kMillisecond);

} // namespace
