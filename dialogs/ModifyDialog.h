#pragma once
#include <memory>

#include "core/DialogSettings.h"
#include "dialogs/ModifyOperations.h"
#include "dialogs/ModifyStroke.h"
#include "dialogs/ShapeDialog.h"
#include "draw/SpanEnvelope.h"

namespace mrv {

// "波形の修正": copies a span of the waveform, changes the copy by arithmetic
// ("修正実行") and by drawing on the preview with the left mouse button, and
// combines the changed copy back at the edit start with the four combine
// buttons. The framework's span buffer is the work buffer and "copied" is
// its current span, so the combine and its edit-start checks are the
// framework's; there is no "作成" and no sketch.
//
// Driven by control-id events alone: type the copy start (1137/1138) and
// the period (1005/1038), click "コピー" (1034); pick an operation with
// ReadChecked + Clicked on its radio, type its value and click "修正実行"
// (1145); draw with Mouse events over the preview; then a combine button.
//
// After a stroke only the columns it touched (plus the margin, and any
// column whose trace the stroke changed) are asked to be redrawn, and the
// preview then equals a full repaint pixel for pixel.
class ModifyDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdCopyStart = 1137;
    static constexpr int32_t kIdCopyStartUnit = 1138;
    static constexpr int32_t kIdCopyStartMark = 1136;
    static constexpr int32_t kIdCopy = 1034;
    static constexpr int32_t kIdCopyStartTime = 1025;
    static constexpr int32_t kIdCopyEndTime = 1024;
    static constexpr int32_t kIdAmplify = 1142;
    static constexpr int32_t kIdShift = 1143;
    static constexpr int32_t kIdRemoveDc = 1144;
    static constexpr int32_t kIdUpperLimit = 1140;
    static constexpr int32_t kIdLowerLimit = 1141;
    static constexpr int32_t kIdFactor = 1008;
    static constexpr int32_t kIdShiftValue = 1009;
    static constexpr int32_t kIdUpperValue = 1006;
    static constexpr int32_t kIdLowerValue = 1007;
    static constexpr int32_t kIdFactorMark = 1094;
    static constexpr int32_t kIdShiftMark = 1096;
    static constexpr int32_t kIdUpperMark = 1092;
    static constexpr int32_t kIdLowerMark = 1093;
    static constexpr int32_t kIdExecute = 1145;

    static constexpr const char* kModifyNotFiniteMessage = "修正の結果の値が数値になりません。";

    // Radio ids in the order of ModifyOperation 0 .. 4.
    static constexpr int32_t kOperationRadios[] = {kIdAmplify, kIdShift, kIdRemoveDc, kIdUpperLimit,
                                                   kIdLowerLimit};

    static constexpr Color kCopyTraceColor{205, 179, 139};

    ModifyDialog(DialogHost& host, const ShapeDialogRequest& request,
                 const ModifySettings& settings);
    ~ModifyDialog() override;

    std::string Title() const override { return "波形の修正"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Modify; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    ModifySettings Settings() const;

    TimeValue CopyStart() const { return copyStart_; }
    bool Copied() const { return PreviewCurrent(); }
    bool CopyLocked() const { return copyLocked_; }
    bool Drawing() const { return drawing_; }
    ModifyOperation Operation() const { return operation_; }
    // The copied samples as copied, and as changed so far (CopyCount() each).
    const double* CopyBuffer() const { return copy_.get(); }
    const double* WorkBuffer() const { return Span(); }
    uint32_t CopyCount() const { return SpanSampleCount(); }
    const SpanEnvelope& CopyEnvelope() const { return copyEnvelope_; }
    const SpanEnvelope& WorkEnvelope() const { return workEnvelope_; }

protected:
    std::string MemoryMessage() const override {
        return "波形修正のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override { return false; }
    bool Generate(double* /*span*/) override { return false; }
    void BuildSketch(SketchCanvas& /*sketch*/, double* /*buffer*/) override {}
    bool HasSketch() const override { return false; }
    bool HasCreateButton() const override { return false; }
    bool AllocateOwnBuffers() override;
    void OnFieldTextChanged(int32_t id) override;
    void OnFieldClicked(int32_t id) override;
    void OnMouse(const MouseEvent& event) override;
    void OnPaint(Canvas& canvas, const Rect& clip) override;

private:
    Rect Inner() const;
    StrokeArea DrawingArea() const;
    bool CheckCopyStart();
    void ShowCopyTimes(bool show);
    void CheckValues();
    void OperationSelected();
    void CopyButton();
    bool CopyCheck();
    void TakeCopy();
    void Execute();
    void Stroke(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SetCopyLocked(bool locked);
    // The value of the operation, and whether its text was valid.
    bool OperationValue(double& value) const;

    TimeValue copyStart_;
    bool copyStartValid_ = false;
    ModifyOperation operation_;
    double factor_;
    double shift_;
    double upperLimit_;
    double lowerLimit_;
    bool factorValid_ = false;
    bool shiftValid_ = false;
    bool upperValid_ = false;
    bool lowerValid_ = false;

    std::unique_ptr<double[]> copy_;
    SpanEnvelope copyEnvelope_;
    SpanEnvelope workEnvelope_;
    SpanEnvelope beforeStroke_; // the work trace as drawn before the last stroke
    bool copyLocked_ = false;
    bool drawing_ = false;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};

} // namespace mrv
