// A mouse stroke in the modification dialog as the window handles it: the
// model's stroke (samples, envelope of all 262144 samples) and then the
// paint event of the columns it asked for, drawn through QPainter onto a
// back buffer of the dialog's size, as the dialog's drawing surface does.
// Against the same paint of the whole preview, which a stroke would cost
// without the partial repaint.
#include "dialogs/ModifyDialog.h"
#include "gui/QtCanvas.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using mrv::ModifyDialog;
using mrv::ShapeDialog;

constexpr mrv::Rect kPreview{285, 84, 814, 417}; // CManualDlg's preview at 96 dpi
constexpr int32_t kWidth = 845;
constexpr int32_t kHeight = 460;
constexpr uint32_t kSamples = 262144;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv); // lives for the whole program
    }
}

// Collects the areas the model asks to repaint.
class RecordingHost : public mrv::DialogHost {
public:
    std::vector<mrv::Rect> areas;
    mrv::MessageAnswer ShowMessage(const std::string&, mrv::MessageButtons) override {
        return mrv::MessageAnswer::Ok;
    }
    void EndDialog(mrv::DialogResult) override {}
    void Redraw(const mrv::Rect& area, bool) override { areas.push_back(area); }
    void SetWaitCursor(bool) override {}
    bool ChooseFile(const mrv::FileRequest&, std::string&) override { return false; }
};

// Whole waveform copied: 26.2144 ms of 100 ns samples.
struct Copied {
    std::vector<double> samples = std::vector<double>(kSamples);
    RecordingHost host;
    std::unique_ptr<ModifyDialog> dialog;

    Copied() {
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = 8.0 * std::sin(static_cast<double>(i) * 0.0003);
        }
        mrv::ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = kSamples;
        request.totalTime = 26'214'400;
        request.samplingTime = 100;
        dialog = std::make_unique<ModifyDialog>(host, request, mrv::InitialDialogSettings().modify);
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->Open();
        dialog->SelectionChanged(ModifyDialog::kIdCopyStartUnit, mrv::kUnitUs);
        dialog->TextChanged(ModifyDialog::kIdCopyStart, "0");
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, mrv::kUnitUs);
        dialog->TextChanged(ShapeDialog::kIdPeriod, "26214.4");
        dialog->Clicked(ModifyDialog::kIdCopy);
    }
    void Move(mrv::MouseAction action, int32_t x, int32_t y) {
        mrv::MouseEvent e;
        e.action = action;
        e.x = x;
        e.y = y;
        e.leftHeld = true;
        dialog->Mouse(e);
    }
    // One paint event of the area, as the dialog's drawing surface renders it.
    void PaintEvent(const mrv::Rect& area) {
        const mrv::Color face = mrv::SystemFaceColor();
        QImage image = mrv::NewBackBuffer(kWidth, kHeight, face);
        mrv::QtCanvas canvas(image, face);
        dialog->Paint(canvas, area);
        canvas.End();
        benchmark::DoNotOptimize(image.constBits());
    }
};

// range(0): stroke width in pixels; range(1): 1 repaints what the model
// asked for, 0 repaints the whole preview after every stroke.
void BM_ModifyStrokeQt(benchmark::State& state) {
    EnsureApplication();
    Copied d;
    if (d.dialog->CopyCount() != kSamples) {
        state.SkipWithError("copy failed");
        return;
    }
    const int32_t width = static_cast<int32_t>(state.range(0));
    const bool partial = state.range(1) != 0;
    const int32_t left = kPreview.left + 20;
    d.Move(mrv::MouseAction::Down, left, 150);
    bool right = true;
    for (auto _ : state) {
        d.host.areas.clear();
        d.Move(mrv::MouseAction::Move, right ? left + width : left, right ? 300 : 150);
        right = !right;
        for (const mrv::Rect& area : d.host.areas) {
            d.PaintEvent(partial ? area : kPreview);
        }
    }
}
BENCHMARK(BM_ModifyStrokeQt)
    ->Args({4, 1})
    ->Args({4, 0})
    ->Args({400, 1})
    ->Args({400, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
