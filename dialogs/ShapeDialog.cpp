/*
 * Runs the common life of a shape dialog, from opening to merging a generated span into the
 * waveform. OnOpen gets the buffers and fills the controls; edits then go through Revalidate, or
 * through Invalidate when they make the span outdated. Create parses the fields, snaps the period,
 * calls the derived class's generator and computes the preview; Combine writes the span into the
 * caller's samples and ends the dialog. The flag previewCurrent_ ties these together: Create sets
 * it, Invalidate clears it, and Combine refuses to run without it.
 */
#include "dialogs/ShapeDialog.h"

#include <algorithm>
#include <new>

#include "core/NumericText.h"
#include "dialogs/NotFiniteMessage.h"
#include "draw/ShapePreview.h"
#include "synth/CombineSpan.h"
#include "synth/SpanCount.h"

namespace mrv {

namespace {

const char* const kPeriodSnapMessage =
    "サンプリング時間の整数倍にするため、[期間] を調節します。\n\n";
const char* const kEditStartSnapMessage =
    "サンプリング時間の整数倍にするため、[編集開始] を調節します。\n\n";
const char* const kArrow = "　→　";

std::string Label(TimeUnit unit) {
    std::string label;
    UnitLabel(unit, label);
    return label;
}

std::string InUnit(TimeValue value, TimeUnit unit) {
    std::string text;
    FormatTimeInUnit(value, unit, text);
    return text;
}

// "<old> <unit>　→　<new> <unit>", the last line of both snapping messages.
std::string SnapLine(const std::string& before, const std::string& after, TimeUnit unit) {
    const std::string label = Label(unit);
    return before + " " + label + kArrow + after + " " + label;
}

} // namespace

// The samples pointer is borrowed from the request and written by Combine, so the waveform has to
// outlive the dialog.
ShapeDialog::ShapeDialog(DialogHost& host, const ShapeDialogRequest& request, TimeValue period,
                         TimeUnit periodUnit)
    : DialogModel(host), samples_(request.samples), sampleCount_(request.sampleCount),
      totalTime_(request.totalTime), dt_(request.samplingTime), editStart_(request.proposedStart),
      period_(period), periodUnit_(periodUnit) {
    AddTimeUnitList(kIdEditStartUnit);
    AddTimeUnitList(kIdPeriodUnit);
    for (int32_t id : {kIdEditStartMark, kIdPeriodMark}) {
        SetText(id, "×");
        SetVisible(id, false);
    }
    SetText(kIdCreate, "作成");
    SetText(kIdReplace, "置換");
    SetText(kIdAdd, "加算");
    SetText(kIdSubtract, "減算");
    SetText(kIdMultiply, "乗算");
    SetText(kIdStartTime, "StartTime");
    SetText(kIdEndTime, "EndTime");
    Control(kIdPreview);
}

ShapeDialog::~ShapeDialog() = default;

const std::vector<std::string>& ShapeDialog::TimeUnitItems() {
    // The order matters: a list's selection index is used directly as a TimeUnit.
    static const std::vector<std::string> items{"nS", "uS", "mS", "S"};
    return items;
}

void ShapeDialog::AddTimeUnitList(int32_t unitId) {
    SetItems(unitId, TimeUnitItems());
}

std::unique_ptr<double[]> ShapeDialog::AllocateBuffer() {
    // The nothrow form returns nullptr when memory is short, which OnOpen turns into a message
    // instead of an exception. The doubles are left uninitialised.
    return std::unique_ptr<double[]>(new (std::nothrow) double[kMaxSamples]);
}

void ShapeDialog::OnOpen() {
    // A dialog without a sketch has no use for its buffer, and must not fail
    // for want of it.
    span_ = AllocateBuffer();
    sketchBuffer_ = span_ && HasSketch() ? AllocateBuffer() : nullptr;
    // Short-circuiting means AllocateOwnBuffers is tried only once the common buffers exist. On
    // failure both are released, and Create does nothing while span_ is null.
    if (!span_ || (HasSketch() && !sketchBuffer_) || !AllocateOwnBuffers()) {
        span_.reset();
        sketchBuffer_.reset();
        Host().ShowMessage(MemoryMessage(), MessageButtons::Ok);
        Host().EndDialog(DialogResult::Cancel);
        return;
    }

    if (HasSketch()) {
        sketch_.SetArea(State(kIdSketch).rect);
        BuildSketch(sketch_, sketchBuffer_.get());
    }

    std::string totalText;
    // Called for displayUnit_, which the edit start and the span times are then shown in; the text
    // itself is not displayed.
    FormatTimeAuto(totalTime_, totalText, displayUnit_);
    SetText(kIdEditStart, InUnit(editStart_, displayUnit_));
    SetSelection(kIdEditStartUnit, displayUnit_);
    ShowTimeField(kIdPeriod, kIdPeriodUnit, period_, periodUnit_);
    ShowFields();

    // Cleared before Revalidate, which reads previewCurrent_ to decide whether the combine buttons
    // are enabled.
    previewCurrent_ = false;
    previewShown_ = false;
    Revalidate();
}

void ShapeDialog::OnTextChanged(int32_t id) {
    if (id == kIdEditStart) {
        // Moving the edit start normally changes only where the span goes, so the preview stays
        // current. It becomes stale only for a dialog whose span is taken from the waveform at
        // that place.
        SpanFollowsEditStart() ? Invalidate() : Revalidate();
    } else if (id == kIdPeriod) {
        Invalidate();
    } else {
        OnFieldTextChanged(id);
    }
}

void ShapeDialog::OnSelectionChanged(int32_t id) {
    if (id == kIdEditStartUnit) {
        SpanFollowsEditStart() ? Invalidate() : Revalidate();
    } else if (id == kIdPeriodUnit) {
        Invalidate();
    } else {
        OnFieldSelectionChanged(id);
    }
}

void ShapeDialog::OnClicked(int32_t id) {
    // Tested before the switch because a derived dialog can give this button another id, which a
    // case label could not follow.
    if (HasCreateButton() && id == CreateButtonId()) {
        Create();
        return;
    }
    switch (id) {
    case kIdReplace:
        Combine(CombineMode::Replace);
        break;
    case kIdAdd:
        Combine(CombineMode::Add);
        break;
    case kIdSubtract:
        Combine(CombineMode::Subtract);
        break;
    case kIdMultiply:
        Combine(CombineMode::Multiply);
        break;
    default:
        OnFieldClicked(id);
        break;
    }
}

void ShapeDialog::OnPaint(Canvas& canvas, const Rect& clip) {
    canvas.SetClip(clip);
    ShapePreviewState state;
    state.outer = State(kIdPreview).rect;
    state.sketch = HasSketch() ? &sketch_ : nullptr;
    state.span = &preview_;
    state.samples = span_.get();
    state.sampleCount = spanCount_;
    state.previewShown = previewShown_;
    state.previewCurrent = previewCurrent_;
    PaintShapePreview(canvas, state);
    canvas.SetClip(std::nullopt);
}

void ShapeDialog::ShowTimeField(int32_t editId, int32_t unitId, TimeValue value, TimeUnit unit) {
    std::string text;
    if (!FormatTimeInUnit(value, unit, text)) {
        text.clear();
    }
    SetText(editId, text);
    // A unit outside nS to S leaves the list without a selection.
    SetSelection(unitId, unit >= kUnitNs && unit <= kUnitS ? unit : kUnitNone);
}

void ShapeDialog::ShowVoltsField(int32_t editId, double value) {
    std::string text;
    FormatVolts(value, text);
    SetText(editId, text);
}

void ShapeDialog::ShowCountField(int32_t editId, uint32_t value) {
    std::string text;
    FormatCount(value, text);
    SetText(editId, text);
}

bool ShapeDialog::CheckEditStart() {
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdEditStart), Selection(kIdEditStartUnit), value);
    editStart_ = parsed ? value : 0;
    // The last valid start is one sampling time before the end, so that at least one sample
    // remains: with a total of 10000 and a step of 1000, 9000 passes and 9001 does not.
    editStartValid_ =
        parsed && editStart_ >= 0 && editStart_ <= totalTime_ - static_cast<TimeValue>(dt_);
    ShowMark(kIdEditStartMark, !editStartValid_);
    return editStartValid_;
}

bool ShapeDialog::CheckPeriod() {
    periodUnit_ = Selection(kIdPeriodUnit);
    TimeValue value = 0;
    const bool parsed = ParseTimeText(Text(kIdPeriod), periodUnit_, value);
    period_ = parsed ? value : 0;
    // The period may be anything from one sampling time to the whole waveform. It need not be a
    // multiple of the step, since Create rounds it, nor fit behind the edit start, since Combine
    // cuts off the excess.
    periodValid_ = parsed && period_ >= static_cast<TimeValue>(dt_) && period_ <= totalTime_;
    ShowMark(kIdPeriodMark, !periodValid_);
    return periodValid_;
}

void ShapeDialog::Revalidate() {
    // The three checks run unconditionally so that each one refreshes its marks. A wrong edit
    // start blocks combining but not creating, because the span can be generated before its place
    // is settled.
    const bool startValid = CheckEditStart();
    const bool periodValid = CheckPeriod();
    const bool fieldsValid = CheckFields();
    if (HasCreateButton()) {
        SetEnabled(CreateButtonId(), periodValid && fieldsValid);
    }
    SetCombineEnabled(previewCurrent_ && startValid);
    ShowSpanTimes(startValid && periodValid);
}

void ShapeDialog::Invalidate() {
    // Only the first change after a creation needs a redraw. previewShown_ stays set, so the
    // painter is told that the old curve is still shown but no longer current.
    if (previewCurrent_) {
        previewCurrent_ = false;
        RedrawPreview(true);
    }
    Revalidate();
}

void ShapeDialog::SetSpanCurrent(bool current, uint32_t count) {
    previewCurrent_ = current;
    previewShown_ = current;
    spanCount_ = current ? count : 0;
}

void ShapeDialog::ClearPreview() {
    previewCurrent_ = false;
    previewShown_ = false;
    spanCount_ = 0;
    preview_.Clear();
}

void ShapeDialog::SetCombineEnabled(bool enabled) {
    for (int32_t id : {kIdReplace, kIdAdd, kIdSubtract, kIdMultiply}) {
        SetEnabled(id, enabled);
    }
}

void ShapeDialog::ShowSpanTimes(bool show) {
    if (!show) {
        SetText(kIdStartTime, "");
        SetText(kIdEndTime, "");
        return;
    }
    const std::string label = " " + Label(displayUnit_);
    SetText(kIdStartTime, InUnit(editStart_, displayUnit_) + label);
    SetText(kIdEndTime, InUnit(editStart_ + period_, displayUnit_) + label);
}

void ShapeDialog::RedrawPreview(bool now) {
    Host().Redraw(State(kIdPreview).rect, now);
}

void ShapeDialog::Create() {
    if (!span_) {
        return;
    }
    TimeValue period = 0;
    const TimeUnit unit = Selection(kIdPeriodUnit);
    // Parses everything before storing the period, so a text that fails to parse leaves period_
    // and periodUnit_ unchanged.
    bool ok = ParseTimeText(Text(kIdPeriod), unit, period) && ParseFields();
    if (ok) {
        periodUnit_ = unit;
        period_ = period;
        const TimeValue dt = static_cast<TimeValue>(dt_);
        // Integer division rounds down to whole samples: a period of 2500 with a step of 1000
        // becomes 2000.
        const TimeValue snapped = (period_ / dt) * dt;
        if (snapped != period_) {
            // The typed text is read before SetText replaces it, because the message shows both
            // the old and the new value.
            const std::string before = Text(kIdPeriod);
            period_ = snapped;
            SetText(kIdPeriod, InUnit(snapped, periodUnit_));
            Host().ShowMessage(kPeriodSnapMessage + SnapLine(before, Text(kIdPeriod), periodUnit_),
                               MessageButtons::Ok);
        }
        periodValid_ = period_ >= dt && period_ <= totalTime_;
        ok = Generate(span_.get());
    }
    if (ok) {
        spanCount_ = SpanCount(period_, dt_);
        preview_.Compute(span_.get(), spanCount_, State(kIdPreview).rect.Inset(1));
        previewCurrent_ = true;
        previewShown_ = true;
    } else {
        Host().ShowMessage(CreateFailedMessage(), MessageButtons::Ok);
        // The generator writes into the same buffer as the previous span, so after a failure the
        // earlier span cannot be offered for combining either.
        ClearPreview();
    }
    // The start is checked again here so that the combine buttons and span times match the field
    // at this moment.
    const bool startValid = CheckEditStart();
    SetCombineEnabled(previewCurrent_ && startValid);
    ShowSpanTimes(startValid && periodValid_);
    RedrawPreview(false);
}

void ShapeDialog::Combine(CombineMode mode) {
    // The buttons are disabled otherwise; a stray event must not write.
    if (!previewCurrent_ || !editStartValid_ || samples_ == nullptr) {
        return;
    }
    const uint64_t dt = dt_;
    // Working in samples, the limits are the smaller of what the times imply and what the buffers
    // hold, so neither array is read or written past its end.
    const uint64_t total = std::min<uint64_t>(static_cast<uint64_t>(totalTime_) / dt, sampleCount_);
    const uint64_t start = static_cast<uint64_t>(editStart_) / dt;
    uint64_t count = std::min<uint64_t>(static_cast<uint64_t>(period_) / dt, spanCount_);
    if (start >= total) {
        return;
    }
    // A span that runs over the end is cut: with 100 samples, a start at 95 and 10 in the span, 5
    // are combined.
    if (total < start + count) {
        count = total - start;
    }
    // A start between two samples is moved down to the earlier one: 2500 with a step of 1000 is
    // index 2, shown as 2000. Any answer but OK leaves the waveform untouched and the dialog open.
    if (start * dt != static_cast<uint64_t>(editStart_)) {
        const TimeUnit unit = Selection(kIdEditStartUnit);
        const std::string after = InUnit(static_cast<TimeValue>(start * dt), unit);
        const MessageAnswer answer =
            Host().ShowMessage(kEditStartSnapMessage + SnapLine(Text(kIdEditStart), after, unit),
                               MessageButtons::OkCancel);
        if (answer != MessageAnswer::Ok) {
            return;
        }
    }
    // Such a sample would be sent to the unit as 0 V: the waveform stays as it was.
    const int32_t bad =
        FirstNonFiniteCombined(samples_ + start, span_.get(), static_cast<int32_t>(count), mode);
    if (bad >= 0) {
        // The check counts from the start of the span, so the start is added to name the place in
        // the whole waveform.
        const uint64_t index = start + static_cast<uint64_t>(bad);
        Host().ShowMessage(
            NotFiniteMessage(kCombineNotFiniteMessage, static_cast<TimeValue>(index * dt), index),
            MessageButtons::Ok);
        return;
    }
    // Reached only after the whole range has passed the check, so a refused result never leaves
    // the waveform half changed.
    CombineSpan(samples_ + start, span_.get(), static_cast<int32_t>(count), mode);
    Host().EndDialog(DialogResult::Ok);
}

} // namespace mrv
