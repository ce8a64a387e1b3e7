/*
 * Edits a stretch of the document's samples through a private copy. The copy button runs
 * CopyCheck, which trims and snaps the start and period fields, and then TakeCopy, which fills
 * both copy_ and the span buffer. Execute and the mouse strokes change only the span buffer, so
 * copy_ still shows the samples as they were taken. Each buffer has its own envelope for painting,
 * to be recomputed whenever its samples change. The value edits and the execute button depend on a
 * copy being present and on the chosen operation.
 */
#include "dialogs/ModifyDialog.h"

#include "draw/DeviceTrace.h"

#include <algorithm>
#include <cstring>

#include "core/NumericText.h"
#include "dialogs/NotFiniteMessage.h"
#include "draw/Palette.h"
#include "draw/ShapePreview.h"

namespace mrv {

namespace {

const char* const kCopySnapIntro = "サンプリング時間の整数倍にするため、";
const char* const kCopySnapOutro = "を調節します。\n";
const char* const kArrow = "　→　";

// The value edits and their marks, by operation (RemoveDc has none).
struct ValueField {
    ModifyOperation operation;
    int32_t editId;
    int32_t markId;
    double fallback;
};
// CheckValues pairs these rows by index with its own arrays of flags and values, so a row added or
// moved here needs the same change there.
constexpr ValueField kValueFields[] = {
    {ModifyOperation::Amplify, ModifyDialog::kIdFactor, ModifyDialog::kIdFactorMark, 1.0},
    {ModifyOperation::Shift, ModifyDialog::kIdShiftValue, ModifyDialog::kIdShiftMark, 0.0},
    {ModifyOperation::UpperLimit, ModifyDialog::kIdUpperValue, ModifyDialog::kIdUpperMark, 10.0},
    {ModifyOperation::LowerLimit, ModifyDialog::kIdLowerValue, ModifyDialog::kIdLowerMark, -10.0},
};

std::string WithUnit(const std::string& text, TimeUnit unit) {
    std::string label;
    UnitLabel(unit, label);
    return text + " " + label;
}

// The number comes from remembered settings and may be anything: 7 or -1 becomes None before it
// can turn into an operation that does not exist.
ModifyOperation OperationOf(int32_t value) {
    return value >= 0 && value <= 4 ? static_cast<ModifyOperation>(value) : ModifyOperation::None;
}

} // namespace

ModifyDialog::ModifyDialog(DialogHost& host, const ShapeDialogRequest& request,
                           const ModifySettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit),
      copyStart_(request.proposedStart), operation_(OperationOf(settings.operation)),
      factor_(settings.factor), shift_(settings.shift), upperLimit_(settings.upperLimit),
      lowerLimit_(settings.lowerLimit) {
    AddTimeUnitList(kIdCopyStartUnit);
    for (int32_t id : {kIdCopyStartMark, kIdFactorMark, kIdShiftMark, kIdUpperMark, kIdLowerMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    Control(kIdCopyStart);
    SetText(kIdCopy, "コピー");
    SetText(kIdCopyStartTime, "CopyStartTime");
    SetText(kIdCopyEndTime, "CopyEndTime");
    const char* const captions[] = {"増幅", "レベルシフト", "直流分除去", "上限リミッタ",
                                    "下限リミッタ"};
    // The captions follow the order of kOperationRadios, and OperationSelected casts a radio's
    // position in that array to a ModifyOperation; the orders must stay in step.
    for (size_t i = 0; i < std::size(kOperationRadios); ++i) {
        SetText(kOperationRadios[i], captions[i]);
    }
    for (const ValueField& field : kValueFields) {
        Control(field.editId);
    }
    SetText(kIdExecute, "修正実行");
}

ModifyDialog::~ModifyDialog() = default;

ModifySettings ModifyDialog::Settings() const {
    return ModifySettings{Period(),   PeriodUnit(), static_cast<int32_t>(operation_),
                          factor_,    shift_,       upperLimit_,
                          lowerLimit_};
}

void ModifyDialog::StoreSettings(DialogSettings& settings) const {
    settings.modify = Settings();
}

// A second buffer beside the span buffer. OnFieldClicked does nothing while either of them is
// missing.
bool ModifyDialog::AllocateOwnBuffers() {
    copy_ = AllocateBuffer();
    return copy_ != nullptr;
}

Rect ModifyDialog::Inner() const {
    return PreviewInnerRect(State(kIdPreview).rect);
}

// Built anew on each use, so that hit testing and drawing follow the present preview rectangle and
// copy length.
StrokeArea ModifyDialog::DrawingArea() const {
    return StrokeArea{Inner(), CopyCount()};
}

void ModifyDialog::ShowFields() {
    copyStart_ = EditStart();
    ShowTimeField(kIdCopyStart, kIdCopyStartUnit, copyStart_, DisplayUnit());
    ShowVoltsField(kIdFactor, factor_);
    ShowVoltsField(kIdShiftValue, shift_);
    ShowVoltsField(kIdUpperValue, upperLimit_);
    ShowVoltsField(kIdLowerValue, lowerLimit_);
    // Whatever was remembered, the dialog opens with no operation chosen.
    for (int32_t id : kOperationRadios) {
        SetChecked(id, false);
    }
    // Settings() therefore reports None until a radio is chosen.
    operation_ = ModifyOperation::None;
    drawing_ = false;
    SetCopyLocked(false);
}

// While locked, the four fields that define the copy cannot be edited, so their texts keep
// matching the copied samples. The lock is not the copy itself: releasing it leaves the samples in
// place.
void ModifyDialog::SetCopyLocked(bool locked) {
    copyLocked_ = locked;
    SetText(kIdCopy, locked ? "再コピー" : "コピー");
    for (int32_t id : {kIdCopyStart, kIdCopyStartUnit, kIdPeriod, kIdPeriodUnit}) {
        SetEnabled(id, !locked);
    }
}

bool ModifyDialog::CheckCopyStart() {
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdCopyStart), Selection(kIdCopyStartUnit), value);
    copyStart_ = parsed ? value : 0;
    // At least one sample must follow the start: with a total of 1000 and a sampling time of 10,
    // the last valid start is 990. A text that does not parse leaves copyStart_ at 0.
    copyStartValid_ = parsed && copyStart_ >= 0 &&
                      copyStart_ <= TotalTime() - static_cast<TimeValue>(SamplingTime());
    ShowMark(kIdCopyStartMark, !copyStartValid_);
    return copyStartValid_;
}

// CheckFields passes true only when start and period are both valid, so the sum is made from
// checked values: 200 and 300 show 200 and 500. With false both labels are emptied.
void ModifyDialog::ShowCopyTimes(bool show) {
    std::string start;
    std::string end;
    if (show) {
        FormatTimeInUnit(copyStart_, DisplayUnit(), start);
        FormatTimeInUnit(copyStart_ + Period(), DisplayUnit(), end);
        start = WithUnit(start, DisplayUnit());
        end = WithUnit(end, DisplayUnit());
    }
    SetText(kIdCopyStartTime, start);
    SetText(kIdCopyEndTime, end);
}

// Runs inside the framework's Revalidate, after the edit start and the period.
bool ModifyDialog::CheckFields() {
    // CheckCopyStart stands first so that it runs, and updates its mark, even when the period is
    // invalid.
    const bool copyFieldsValid = CheckCopyStart() && PeriodValid();
    SetEnabled(kIdCopy, copyFieldsValid);
    ShowCopyTimes(copyFieldsValid);
    // The value edits follow the copy: nothing copied, nothing to change.
    for (const ValueField& field : kValueFields) {
        SetEnabled(field.editId, Copied() && operation_ == field.operation);
    }
    CheckValues();
    // True even with a bad copy start or value, because those already switch off the copy and
    // execute buttons.
    return true;
}

// Reads all four values, not only that of the chosen operation, so each mark stays up to date. A
// text that does not parse gives the row's fallback, for example 1.0 for the factor, and an
// invalid flag, which keeps that operation from being executed.
void ModifyDialog::CheckValues() {
    bool* const valid[] = {&factorValid_, &shiftValid_, &upperValid_, &lowerValid_};
    double* const values[] = {&factor_, &shift_, &upperLimit_, &lowerLimit_};
    for (size_t i = 0; i < std::size(kValueFields); ++i) {
        const ValueField& field = kValueFields[i];
        double value = 0.0;
        *valid[i] = ParseRealText(Text(field.editId), value);
        *values[i] = *valid[i] ? value : field.fallback;
        ShowMark(field.markId, !*valid[i]);
    }
    double value = 0.0;
    SetEnabled(kIdExecute, Copied() && OperationValue(value));
}

// Gives the operand of the chosen operation and tells whether it can be executed. Removing the DC
// part needs no operand, so it always can; None never can.
bool ModifyDialog::OperationValue(double& value) const {
    switch (operation_) {
    case ModifyOperation::Amplify:
        value = factor_;
        return factorValid_;
    case ModifyOperation::Shift:
        value = shift_;
        return shiftValid_;
    case ModifyOperation::RemoveDc:
        value = 0.0;
        return true;
    case ModifyOperation::UpperLimit:
        value = upperLimit_;
        return upperValid_;
    case ModifyOperation::LowerLimit:
        value = lowerLimit_;
        return lowerValid_;
    case ModifyOperation::None:
        break;
    }
    return false;
}

// Derives the operation from the radios' checked states rather than from the clicked id, so it
// also serves after Execute has cleared them: with none checked the result is None.
void ModifyDialog::OperationSelected() {
    operation_ = ModifyOperation::None;
    for (size_t i = 0; i < std::size(kOperationRadios); ++i) {
        if (IsChecked(kOperationRadios[i])) {
            operation_ = static_cast<ModifyOperation>(i);
        }
    }
    for (const ValueField& field : kValueFields) {
        SetEnabled(field.editId, Copied() && operation_ == field.operation);
    }
    CheckValues();
}

void ModifyDialog::OnFieldTextChanged(int32_t id) {
    // Only the start decides which samples were copied. Any other text reported here needs just a
    // new check of the values, and the copy is kept.
    if (id == kIdCopyStart) {
        // The copy no longer matches its fields: it is dropped.
        Invalidate();
    } else {
        CheckValues();
    }
}

void ModifyDialog::OnFieldClicked(int32_t id) {
    if (!copy_ || SpanBuffer() == nullptr) {
        return; // Open failed: there is nothing to work on
    }
    if (id == kIdCopy) {
        CopyButton();
    } else if (id == kIdExecute) {
        Execute();
    } else if (std::find(std::begin(kOperationRadios), std::end(kOperationRadios), id) !=
               std::end(kOperationRadios)) {
        OperationSelected();
    }
}

// Works as a toggle: unlocked, it checks the fields and takes a copy; locked, it only frees the
// fields for editing. A refused copy clears the preview and both envelopes, so no old trace
// remains.
void ModifyDialog::CopyButton() {
    SetEnabled(kIdCopy, false);
    if (copyLocked_) {
        // Released: the copy stays usable until a copy field changes.
        SetCopyLocked(false);
    } else {
        if (CopyCheck()) {
            TakeCopy();
        } else {
            Host().ShowMessage(kInvalidParameters, MessageButtons::Ok);
            ClearPreview();
            copyEnvelope_.Clear();
            workEnvelope_.Clear();
        }
        // CopyCheck may have rewritten the start and period texts; the period and the shown copy
        // times catch up here.
        Revalidate();
        RedrawPreview(false);
    }
    // Whether a copy exists has changed, and with it which value edits and whether the execute
    // button are enabled.
    OperationSelected();
    // Set last, over whatever CheckFields decided during Revalidate, so that the button can be
    // pressed again after a refusal.
    SetEnabled(kIdCopy, true);
}

// Brings start and period into the waveform and onto the sampling grid, in that order, and tells
// the user about snapping. The fields may already have been rewritten when it returns false.
bool ModifyDialog::CopyCheck() {
    const TimeUnit startUnit = Selection(kIdCopyStartUnit);
    const TimeUnit periodUnit = Selection(kIdPeriodUnit);
    TimeValue start = 0;
    TimeValue period = 0;
    if (!ParseTimeText(Text(kIdCopyStart), startUnit, start) ||
        !ParseTimeText(Text(kIdPeriod), periodUnit, period)) {
        return false;
    }
    const TimeValue total = TotalTime();
    TimeValue end = 0;
    // A sum beyond 64 bits counts as past the end. With a total of 1000, start 700 and period 500,
    // the period becomes 300. A start past the total gives a negative period, which the final
    // range check refuses.
    if (__builtin_add_overflow(start, period, &end) || end > total) {
        // Shortened to end at the total time, before snapping.
        if (__builtin_sub_overflow(total, start, &period)) {
            return false;
        }
        std::string text;
        if (!FormatTimeInUnit(period, periodUnit, text)) {
            return false;
        }
        SetText(kIdPeriod, text);
    }

    // Taken after the shortening, so the message compares the shortened period, not the typed one,
    // with the snapped one.
    const std::string startBefore = WithUnit(Text(kIdCopyStart), startUnit);
    const std::string periodBefore = WithUnit(Text(kIdPeriod), periodUnit);
    const TimeValue dt = static_cast<TimeValue>(SamplingTime());
    // The integer division drops the remainder: with dt 10, a start of 234 becomes 230, and a
    // period of 7 becomes 0 and is refused at the end.
    const TimeValue snappedStart = (start / dt) * dt;
    const TimeValue snappedPeriod = (period / dt) * dt;
    std::string startText;
    std::string periodText;
    if (!FormatTimeInUnit(snappedStart, startUnit, startText) ||
        !FormatTimeInUnit(snappedPeriod, periodUnit, periodText)) {
        return false;
    }
    SetText(kIdCopyStart, startText);
    SetText(kIdPeriod, periodText);

    const bool startMoved = snappedStart != start;
    const bool periodMoved = snappedPeriod != period;
    if (startMoved || periodMoved) {
        std::string message = kCopySnapIntro;
        message += startMoved ? "[コピー開始] " : "";
        message += periodMoved ? "[コピー期間] " : "";
        message += kCopySnapOutro;
        if (startMoved) {
            message += "\n" + startBefore + kArrow + WithUnit(startText, startUnit);
        }
        if (periodMoved) {
            message += "\n" + periodBefore + kArrow + WithUnit(periodText, periodUnit);
        }
        Host().ShowMessage(message, MessageButtons::Ok);
    }
    copyStart_ = snappedStart;
    // With a total of 1000 and dt 10, this admits starts from 0 to 990 and periods from 10 to
    // 1000, so a copy has at least one sample's time.
    return snappedStart >= 0 && snappedStart <= total - dt && snappedPeriod >= dt &&
           snappedPeriod <= total;
}

void ModifyDialog::TakeCopy() {
    const uint64_t dt = SamplingTime();
    const uint64_t total =
        std::min<uint64_t>(static_cast<uint64_t>(TotalTime()) / dt, DocumentSampleCount());
    const uint64_t start = static_cast<uint64_t>(copyStart_) / dt;
    // Revalidate has not run yet: the period is the text the copy check wrote.
    TimeValue period = 0;
    ParseTimeText(Text(kIdPeriod), Selection(kIdPeriodUnit), period);
    uint64_t n = static_cast<uint64_t>(period) / dt;
    // Must precede the subtraction below, which is unsigned and would wrap for a start past the
    // end.
    if (DocumentSamples() == nullptr || start >= total) {
        ClearPreview();
        return;
    }
    // The document may hold fewer samples than the total time suggests: with 80 samples, start 70
    // and n 30, only 10 are copied.
    n = std::min(n, total - start);
    const double* source = DocumentSamples() + start;
    std::memcpy(copy_.get(), source, n * sizeof(double));
    // The same samples go into both buffers, so the two traces coincide until the first change.
    std::memcpy(SpanBuffer(), source, n * sizeof(double));
    const uint32_t count = static_cast<uint32_t>(n);
    copyEnvelope_.Compute(copy_.get(), count, Inner());
    workEnvelope_.Compute(SpanBuffer(), count, Inner());
    SetSpanCurrent(true, count);
    SetCopyLocked(true);
}

// Works in place on the span buffer, so successive operations and strokes build on one another. A
// result that is not finite is looked for beforehand, and nothing is changed if one is found.
void ModifyDialog::Execute() {
    if (!Copied()) {
        return;
    }
    double value = 0.0;
    const bool valued = OperationValue(value);
    if (valued) {
        // The copy stays as it was, so that another value can be tried.
        const int64_t bad = FirstNonFiniteModified(operation_, value, SpanBuffer(), CopyCount());
        if (bad >= 0) {
            // The message counts from the start of the waveform, not of the copy: a copy start of
            // 200, a sampling time of 10 and bad 5 give index 25 and time 250.
            const uint64_t index =
                static_cast<uint64_t>(copyStart_ / SamplingTime()) + static_cast<uint64_t>(bad);
            Host().ShowMessage(NotFiniteMessage(kModifyNotFiniteMessage,
                                                static_cast<TimeValue>(index * SamplingTime()),
                                                index),
                               MessageButtons::Ok);
            return;
        }
    }
    SetEnabled(kIdExecute, false);
    if (valued) {
        ApplyModifyOperation(operation_, value, SpanBuffer(), CopyCount());
    }
    workEnvelope_.Compute(SpanBuffer(), CopyCount(), Inner());
    RedrawPreview(false);
    // With the radios cleared, OperationSelected sets None and execute stays disabled, so applying
    // the same operation again takes a new choice.
    for (int32_t id : kOperationRadios) {
        SetChecked(id, false);
    }
    OperationSelected();
}

// Draws freehand into the copy while the left button is held. lastX_ and lastY_ hold the previous
// point inside the area and mean something only while drawing_ is set; losing the copy ends the
// drag.
void ModifyDialog::OnMouse(const MouseEvent& event) {
    if (!Copied()) {
        drawing_ = false;
        return;
    }
    const StrokeArea area = DrawingArea();
    switch (event.action) {
    case MouseAction::Down:
    case MouseAction::DoubleClick: // a quick second press is a press like any other
        if (event.leftButton && area.Contains(event.x, event.y)) {
            drawing_ = true;
            lastX_ = event.x;
            lastY_ = event.y;
            // Both ends are the same point, so a press without movement already draws.
            Stroke(event.x, event.y, event.x, event.y);
        }
        break;
    case MouseAction::Move:
        if (!drawing_) {
            break;
        }
        // The release may not have been seen here, for instance outside the window; the missing
        // button ends the drag.
        if (!event.leftHeld) {
            drawing_ = false;
            break;
        }
        // Points outside are skipped without moving the last point, so a drag that comes back in
        // is joined to where it left.
        if (area.Contains(event.x, event.y)) {
            // Stroke expects its left end first, as it widens x1 to the left and x2 to the right:
            // a drag from 80 to 60 is passed as 60, 80.
            if (event.x < lastX_) {
                Stroke(event.x, event.y, lastX_, lastY_);
            } else {
                Stroke(lastX_, lastY_, event.x, event.y);
            }
            lastX_ = event.x;
            lastY_ = event.y;
        }
        break;
    case MouseAction::Up:
        if (event.leftButton) {
            drawing_ = false;
        }
        break;
    }
}

void ModifyDialog::Stroke(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const StrokeArea area = DrawingArea();
    if (!area.CanDraw()) {
        return;
    }
    const Rect& inner = area.inner;
    const int32_t margin = area.Margin();
    // The strip to repaint is the stroke plus the margin, held inside the preview: with inner.left
    // 10, margin 3 and x1 11, it begins at 10, not 8.
    int32_t a = std::clamp(x1 - margin, inner.left, inner.right);
    int32_t b = std::clamp(x2 + margin, inner.left, inner.right);

    // Kept before the samples change, since the loop below finds the altered columns by comparing
    // old and new envelopes.
    beforeStroke_ = workEnvelope_;
    DrawStroke(area, SpanBuffer(), x1, y1, x2, y2);
    workEnvelope_.Compute(SpanBuffer(), area.n, inner);

    // A stroke that starts left of the rectangle over a sparse copy moves
    // columns beyond the margin; repaint every column whose trace changed.
    const int32_t columns = std::min(workEnvelope_.ColumnCount(), beforeStroke_.ColumnCount());
    for (int32_t c = 0; c < columns; ++c) {
        if (workEnvelope_.Smallest(c) != beforeStroke_.Smallest(c) ||
            workEnvelope_.Largest(c) != beforeStroke_.Largest(c) ||
            workEnvelope_.Flag(c) != beforeStroke_.Flag(c)) {
            // Column c lies at pixel inner.left + c; the strip only ever grows to take it in.
            a = std::min(a, inner.left + c);
            b = std::max(b, inner.left + c);
        }
    }
    Host().Redraw(Rect{a, inner.top, b, inner.bottom}, false);
}

void ModifyDialog::OnPaint(Canvas& canvas, const Rect& clip) {
    canvas.SetClip(clip);
    PaintPreviewFrame(canvas, State(kIdPreview).rect);
    if (Copied()) {
        // The untouched copy is painted first and the working trace over it, so the copy's colour
        // shows only where the two differ.
        DrawTraceAtDevice(canvas, copyEnvelope_, copy_.get(), CopyCount(), kCopyTraceColor,
                          nullptr);
        DrawTraceAtDevice(canvas, workEnvelope_, SpanBuffer(), CopyCount(), kTraceColor,
                          &kClipMarkerColor);
    }
    // Lifts the clip set at the top, so it does not carry over to later drawing on this canvas.
    canvas.SetClip(std::nullopt);
}

} // namespace mrv
