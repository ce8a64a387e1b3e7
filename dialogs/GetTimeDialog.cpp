/*
 * Turns an entered time and a reference point into a sample index. OnOpen converts the caller's
 * indices to nanoseconds in points_, and each change of text, unit or reference then runs
 * Recompute, which sets valid_ and resultTime_, fills the four result fields and switches OK. The
 * index itself is computed only when OK is clicked.
 */
#include "dialogs/GetTimeDialog.h"

#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"

#include <cstdint>

namespace mrv {

namespace {

constexpr const char* kReferenceCaptions[4] = {"開始点基準の絶対時間", "ｶｰｿﾙ基準の相対時間",
                                               "ﾀｲﾑﾏｰｸ基準の相対時間", "終了点基準の相対時間"};

// a - b, held at the 64-bit limits: the reference points come from the
// caller and are not trusted to lie inside the waveform.
TimeValue Difference(TimeValue a, TimeValue b) {
    TimeValue d = 0;
    if (__builtin_sub_overflow(a, b, &d)) {
        // The difference can pass the upper limit only when b is negative, so the sign of b picks
        // the limit: INT64_MAX - (-1) gives INT64_MAX.
        return b < 0 ? INT64_MAX : INT64_MIN;
    }
    return d;
}

} // namespace

GetTimeDialog::GetTimeDialog(DialogHost& host, const GetTimeInputs& inputs)
    : DialogModel(host), inputs_(inputs) {
    Control(kIdOk).text = "OK";
    Control(kIdTime);
    SetItems(kIdUnit, {"nS", "uS", "mS", "S"});
    for (int i = 0; i < 4; ++i) {
        Control(kIdReferenceRadio[i]).text = kReferenceCaptions[i];
        Control(kIdResultField[i]);
    }
}

std::string GetTimeDialog::Title() const {
    return inputs_.caption.empty() ? "時間指定" : inputs_.caption;
}

void GetTimeDialog::OnOpen() {
    // Out-of-range indices from a caller must not overflow: saturated
    // positions simply never validate.
    const TimeValue s = inputs_.samplingTime;
    points_.total = SaturatingMultiply(inputs_.count, s);
    points_.cursor = SaturatingMultiply(inputs_.cursorIndex, s);
    points_.timeMark = SaturatingMultiply(inputs_.timeMarkIndex, s);
    resultTime_ = 0;
    SetEnabled(kIdReferenceRadio[2], inputs_.timeMarkAllowed);
    SetSelection(kIdUnit, kUnitNone);
    TimeReference initial = inputs_.initialReference;
    const int32_t value = static_cast<int32_t>(initial);
    // A value without a radio, or a time mark that may not be chosen, would leave the dialog on a
    // reference the user cannot pick.
    if (value < 0 || value > 3 ||
        (initial == TimeReference::TimeMark && !inputs_.timeMarkAllowed)) {
        initial = TimeReference::Start;
    }
    // Comes last, since it ends in Recompute, which reads points_ and the unit.
    SetReference(initial);
}

void GetTimeDialog::SetReference(TimeReference reference) {
    reference_ = reference;
    for (int i = 0; i < 4; ++i) {
        SetChecked(kIdReferenceRadio[i], i == static_cast<int>(reference));
    }
    Recompute();
}

void GetTimeDialog::OnTextChanged(int32_t id) {
    if (id == kIdTime) {
        Recompute();
    }
}

void GetTimeDialog::OnSelectionChanged(int32_t id) {
    if (id == kIdUnit) {
        Recompute();
    }
}

void GetTimeDialog::OnClicked(int32_t id) {
    for (int i = 0; i < 4; ++i) {
        if (id == kIdReferenceRadio[i]) {
            if (State(id).enabled) {
                SetReference(static_cast<TimeReference>(i));
            }
            return;
        }
    }
    // valid_ alone is not enough: a result equal to the total is valid, yet OK is disabled when
    // endAllowed is false.
    if (id == kIdOk && valid_ && State(kIdOk).enabled) {
        resultIndex_ = TimeToIndex(resultTime_, inputs_.samplingTime);
        Host().EndDialog(DialogResult::Ok);
    }
}

void GetTimeDialog::Recompute() {
    TimeValue entered = 0;
    const TimeUnit unit = Selection(kIdUnit);
    // The unit is checked before it is used for parsing. On failure resultTime_ may keep an older
    // value, so it counts only together with valid_.
    valid_ = inputs_.samplingTime > 0 && unit >= kUnitNs && unit <= kUnitS &&
             ParseTimeText(Text(kIdTime), unit, entered) &&
             ResolveEnteredTime(entered, reference_, points_, resultTime_);
    if (!valid_) {
        for (int32_t id : kIdResultField) {
            SetText(id, "");
        }
        SetEnabled(kIdOk, false);
        return;
    }
    const TimeValue r = resultTime_;
    SetText(kIdResultField[0], FormatTimeField(r));
    // With a sampling time of 10, count 1000 and cursor index 200, a result of 2500 shows 500 here
    // and -7500 for the end.
    SetText(kIdResultField[1], FormatTimeField(Difference(r, points_.cursor)));
    SetText(kIdResultField[2],
            inputs_.timeMarkAllowed ? FormatTimeField(Difference(r, points_.timeMark)) : "");
    SetText(kIdResultField[3], FormatTimeField(Difference(r, points_.total)));
    SetEnabled(kIdOk, inputs_.endAllowed || r != points_.total);
}

} // namespace mrv
