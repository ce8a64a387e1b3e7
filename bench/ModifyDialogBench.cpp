// What a user of the modification dialog waits for: a mouse stroke over a
// copy of 262144 samples (the stroke, the work envelope recomputed over all
// samples, the partial repaint) and "修正実行" of each operation. The floor
// is the envelope pass alone over the same samples, which every stroke and
// every operation has to make.
#include "dialogs/ModifyDialog.h"
#include "draw/RasterCanvas.h"
#include "draw/SpanEnvelope.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using mrv::ModifyDialog;
using mrv::ShapeDialog;

constexpr mrv::Rect kPreview{244, 78, 698, 417}; // a typical preview on screen
constexpr uint32_t kSamples = 262144;

// Paints what the dialog asks to redraw, as the window would.
class PaintingHost : public mrv::DialogHost {
public:
    mrv::DialogModel* model = nullptr;
    mrv::RasterCanvas canvas{760, 460};

    mrv::MessageAnswer ShowMessage(const std::string&, mrv::MessageButtons) override {
        return mrv::MessageAnswer::Ok;
    }
    void EndDialog(mrv::DialogResult) override {}
    void Redraw(const mrv::Rect& area, bool) override { model->Paint(canvas, area); }
    void SetWaitCursor(bool) override {}
    bool ChooseFile(const mrv::FileRequest&, std::string&) override { return false; }
};

std::vector<double> Waveform() {
    std::vector<double> out(kSamples);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = 8.0 * std::sin(static_cast<double>(i) * 0.0003) + ((i * 7919) % 13) * 0.05;
    }
    return out;
}

// A dialog over 26.2144 ms of 100 ns samples with the whole waveform copied.
struct CopiedDialog {
    std::vector<double> samples = Waveform();
    PaintingHost host;
    std::unique_ptr<ModifyDialog> dialog;

    CopiedDialog() {
        mrv::ShapeDialogRequest request;
        request.samples = samples.data();
        request.sampleCount = kSamples;
        request.totalTime = 26'214'400;
        request.samplingTime = 100;
        mrv::ModifySettings settings = mrv::InitialDialogSettings().modify;
        dialog = std::make_unique<ModifyDialog>(host, request, settings);
        host.model = dialog.get();
        dialog->SetRect(ShapeDialog::kIdPreview, kPreview);
        dialog->Open();
        dialog->SelectionChanged(ModifyDialog::kIdCopyStartUnit, mrv::kUnitUs);
        dialog->TextChanged(ModifyDialog::kIdCopyStart, "0");
        dialog->SelectionChanged(ShapeDialog::kIdPeriodUnit, mrv::kUnitUs);
        dialog->TextChanged(ShapeDialog::kIdPeriod, "26214.4");
        dialog->Clicked(ModifyDialog::kIdCopy);
    }
    void Mouse(mrv::MouseAction action, int32_t x, int32_t y) {
        mrv::MouseEvent e;
        e.action = action;
        e.x = x;
        e.y = y;
        e.leftHeld = true;
        dialog->Mouse(e);
    }
};

// One mouse move of range(0) pixels, alternating direction and height.
void BM_ModifyStroke(benchmark::State& state) {
    CopiedDialog d;
    if (d.dialog->CopyCount() != kSamples) {
        state.SkipWithError("copy failed");
        return;
    }
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t left = kPreview.left + 20;
    d.Mouse(mrv::MouseAction::Down, left, 150);
    bool right = true;
    for (auto _ : state) {
        d.Mouse(mrv::MouseAction::Move, right ? left + width : left, right ? 300 : 150);
        right = !right;
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ModifyStroke)->Arg(4)->Arg(400)->Unit(benchmark::kMicrosecond);

// The floor: the envelope pass over the same 262144 samples.
void BM_ModifyEnvelopeFloor(benchmark::State& state) {
    const std::vector<double> samples = Waveform();
    mrv::SpanEnvelope envelope;
    for (auto _ : state) {
        envelope.Compute(samples.data(), kSamples, kPreview.Inset(1));
        benchmark::DoNotOptimize(envelope.Smallest(0));
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ModifyEnvelopeFloor)->Unit(benchmark::kMicrosecond);

// "修正実行" of operation range(0) on the whole copy: the operation, the
// envelope and the full preview repaint. Values keep the samples bounded
// over many iterations (amplify by 1, limits inside the range).
void BM_ModifyExecute(benchmark::State& state) {
    static constexpr int32_t kValueEdit[] = {ModifyDialog::kIdFactor, ModifyDialog::kIdShiftValue,
                                             0, ModifyDialog::kIdUpperValue,
                                             ModifyDialog::kIdLowerValue};
    static constexpr const char* kValue[] = {"1.0001", "0.001", "", "7", "-7"};
    CopiedDialog d;
    const auto op = static_cast<size_t>(state.range(0));
    const int32_t radio = ModifyDialog::kOperationRadios[op];
    if (kValueEdit[op] != 0) {
        for (int32_t id : ModifyDialog::kOperationRadios) {
            d.dialog->ReadChecked(id, id == radio);
        }
        d.dialog->Clicked(radio);
        d.dialog->TextChanged(kValueEdit[op], kValue[op]);
    }
    for (auto _ : state) {
        for (int32_t id : ModifyDialog::kOperationRadios) {
            d.dialog->ReadChecked(id, id == radio);
        }
        d.dialog->Clicked(radio);
        d.dialog->Clicked(ModifyDialog::kIdExecute);
    }
    if (d.dialog->Operation() != mrv::ModifyOperation::None) {
        state.SkipWithError("execute did not run");
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ModifyExecute)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The bare arithmetic, without envelope or repaint.
void BM_ModifyOperationOnly(benchmark::State& state) {
    std::vector<double> samples = Waveform();
    const auto op = static_cast<mrv::ModifyOperation>(state.range(0));
    const double value = op == mrv::ModifyOperation::Amplify ? 1.0001 : 0.001;
    for (auto _ : state) {
        mrv::ApplyModifyOperation(op, value, samples.data(), kSamples);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_ModifyOperationOnly)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
