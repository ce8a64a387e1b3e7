#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "core/TimeValue.h"
#include "dialogs/DialogModel.h"
#include "draw/SketchCanvas.h"
#include "draw/SpanEnvelope.h"
#include "synth/CombineMode.h"

namespace mrv {

// The common model of the shape dialogs: edit start and period, the "×"
// marks, "作成" into a span buffer with its preview, and the four combine
// buttons that merge the span into the waveform and end the dialog.
//
// A shape dialog derives from it, registers its own controls, and fills in
// the hooks below: show its remembered fields, check them in its order,
// parse them for "作成", run its generator, and build its sketch.
class ShapeDialog : public DialogModel {
public:
    static constexpr int32_t kIdEditStart = 1000;
    static constexpr int32_t kIdEditStartUnit = 1037;
    static constexpr int32_t kIdPeriod = 1005;
    static constexpr int32_t kIdPeriodUnit = 1038;
    static constexpr int32_t kIdEditStartMark = 1095;
    static constexpr int32_t kIdPeriodMark = 1091;
    static constexpr int32_t kIdCreate = 1125;
    static constexpr int32_t kIdReplace = 1018;
    static constexpr int32_t kIdAdd = 1019;
    static constexpr int32_t kIdSubtract = 1020;
    static constexpr int32_t kIdMultiply = 1021;
    static constexpr int32_t kIdPreview = 1004;
    static constexpr int32_t kIdStartTime = 1022;
    static constexpr int32_t kIdEndTime = 1023;
    static constexpr int32_t kIdSketch = 1162;

    static constexpr const char* kInvalidParameters = "パラメータが不正です";
    static constexpr const char* kCombineNotFiniteMessage = "合成の結果の値が数値になりません。";

    // period and periodUnit: the remembered span length and its unit.
    ShapeDialog(DialogHost& host, const ShapeDialogRequest& request, TimeValue period,
                TimeUnit periodUnit);
    ~ShapeDialog() override;

    virtual ShapeDialogKind Kind() const = 0;
    // Writes the dialog's values into its block; the document calls it after OK.
    virtual void StoreSettings(DialogSettings& settings) const = 0;
    // Where and how long the combined span was; meaningful after OK.
    ShapeDialogResult Result() const { return {editStart_, period_}; }

    TimeValue EditStart() const { return editStart_; }
    TimeValue Period() const { return period_; }
    TimeUnit PeriodUnit() const { return periodUnit_; }
    TimeUnit DisplayUnit() const { return displayUnit_; }
    bool PreviewShown() const { return previewShown_; }
    bool PreviewCurrent() const { return previewCurrent_; }
    // The span of the last successful "作成" (period / dt samples).
    const double* Span() const { return span_.get(); }
    uint32_t SpanSampleCount() const { return spanCount_; }
    const SpanEnvelope& PreviewEnvelope() const { return preview_; }
    const SketchCanvas& Sketch() const { return sketch_; }

    static const std::vector<std::string>& TimeUnitItems();

protected:
    void OnOpen() final;
    void OnTextChanged(int32_t id) final;
    void OnSelectionChanged(int32_t id) final;
    void OnClicked(int32_t id) final;
    void OnPaint(Canvas& canvas, const Rect& clip) override;

    // The text shown when the buffers cannot be had.
    virtual std::string MemoryMessage() const = 0;
    // Open: writes the remembered fields (and mode radios) into the controls.
    virtual void ShowFields() = 0;
    // Revalidate: checks the shape's fields in the dialog's order, updating
    // their marks; true when all are valid.
    virtual bool CheckFields() = 0;
    // "作成": parses the shape's fields in the dialog's order and stores them
    // only when all parse.
    virtual bool ParseFields() = 0;
    // Runs the generator into span with the stored values.
    virtual bool Generate(double* span) = 0;
    // Lines, labels and example curve; buffer holds kMaxSamples doubles.
    virtual void BuildSketch(SketchCanvas& sketch, double* buffer) = 0;
    virtual bool HasSketch() const { return true; }
    // A dialog whose span is not generated (the modification dialog fills it
    // by copying) has no "作成".
    virtual bool HasCreateButton() const { return true; }
    // The button that runs "作成" (a dialog may give it another id and
    // caption) and what a failed run says.
    virtual int32_t CreateButtonId() const { return kIdCreate; }
    virtual std::string CreateFailedMessage() const { return kInvalidParameters; }
    // Open: the dialog's own buffers, after the span buffer; false shows the
    // memory message and ends the dialog.
    virtual bool AllocateOwnBuffers() { return true; }
    // Shape field events; by default any change makes the preview stale.
    virtual void OnFieldTextChanged(int32_t /*id*/) { Invalidate(); }
    virtual void OnFieldSelectionChanged(int32_t /*id*/) { Invalidate(); }
    virtual void OnFieldClicked(int32_t /*id*/) {}
    // A span made from the waveform at the edit start is stale once the edit
    // start moves.
    virtual bool SpanFollowsEditStart() const { return false; }
    // nullptr when there is no memory; tests override it to fail.
    virtual std::unique_ptr<double[]> AllocateBuffer();

    void Revalidate();
    void Invalidate();
    // Period check: parses the period field, updates its mark.
    bool CheckPeriod();
    // Forgets the span: nothing is drawn and nothing can be combined.
    void ClearPreview();
    void RedrawPreview(bool now);

    TimeValue TotalTime() const { return totalTime_; }
    uint32_t SamplingTime() const { return dt_; }
    // Results of the last checks of the edit start and the period.
    bool EditStartValid() const { return editStartValid_; }
    bool PeriodValid() const { return periodValid_; }
    // The document's samples, for dialogs that read the waveform.
    const double* DocumentSamples() const { return samples_; }
    uint32_t DocumentSampleCount() const { return sampleCount_; }
    // The span buffer (kMaxSamples doubles), nullptr until Open succeeded.
    double* SpanBuffer() { return span_.get(); }
    // For a dialog that fills the span buffer itself: whether the span's
    // first count samples may now be combined.
    void SetSpanCurrent(bool current, uint32_t count);

    // Helpers for the shape fields.
    void ShowMark(int32_t markId, bool invalid) { SetVisible(markId, invalid); }
    // Text in the given unit, or empty with no list selection when unit is -1.
    void ShowTimeField(int32_t editId, int32_t unitId, TimeValue value, TimeUnit unit);
    void ShowVoltsField(int32_t editId, double value);
    void ShowCountField(int32_t editId, uint32_t value);
    // Registers a unit list with the four time units.
    void AddTimeUnitList(int32_t unitId);

private:
    bool CheckEditStart();
    void Create();
    void Combine(CombineMode mode);
    void SetCombineEnabled(bool enabled);
    void ShowSpanTimes(bool show);

    double* samples_;
    uint32_t sampleCount_;
    TimeValue totalTime_;
    uint32_t dt_;

    TimeValue editStart_;
    TimeValue period_;
    TimeUnit periodUnit_;
    TimeUnit displayUnit_ = kUnitNs;
    bool editStartValid_ = false;
    bool periodValid_ = false;

    std::unique_ptr<double[]> span_;
    std::unique_ptr<double[]> sketchBuffer_;
    uint32_t spanCount_ = 0;
    SpanEnvelope preview_;
    SketchCanvas sketch_;
    bool previewShown_ = false;
    bool previewCurrent_ = false;
};

} // namespace mrv
