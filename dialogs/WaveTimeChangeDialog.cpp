/*
 * Offers new total times for a waveform whose sampling time stays fixed. Opening the dialog or
 * editing the time or its unit runs Recompute, which parses the request, rebuilds the candidates
 * and refreshes rows, radios and the OK button. Clicking a radio only moves the selection, and OK
 * copies the selected candidate into the result before ending the dialog.
 */
#include "dialogs/WaveTimeChangeDialog.h"

#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"

namespace mrv {

WaveTimeChangeDialog::WaveTimeChangeDialog(DialogHost& host, const WaveTimeChangeInputs& inputs)
    : DialogModel(host), inputs_(inputs) {
    Control(kIdOk).text = "OK";
    Control(kIdTotalTime);
    // The selected position is used directly as the time unit, so the item order matters.
    SetItems(kIdTotalUnit, {"nS", "uS", "mS", "S", "M", "H"});
    for (int row = 0; row < kRows; ++row) {
        Control(kIdSettingRadio[row]).text = "設定 " + std::to_string(row + 1);
        for (int field = 0; field < 4; ++field) {
            Control(kIdSettingRow[row] + field);
        }
    }
}

void WaveTimeChangeDialog::OnOpen() {
    std::string text;
    TimeUnit unit = kUnitNone;
    FormatTimeAuto(inputs_.totalTime, text, unit);
    SetText(kIdTotalTime, text);
    SetSelection(kIdTotalUnit, unit);
    // Comes last because Recompute reads the request back from the controls filled above.
    Recompute();
}

void WaveTimeChangeDialog::OnTextChanged(int32_t id) {
    if (id == kIdTotalTime) {
        Recompute();
    }
}

void WaveTimeChangeDialog::OnSelectionChanged(int32_t id) {
    if (id == kIdTotalUnit) {
        Recompute();
    }
}

void WaveTimeChangeDialog::OnClicked(int32_t id) {
    for (int row = 0; row < kRows; ++row) {
        if (id == kIdSettingRadio[row] && candidates_.radioEnabled[row]) {
            Select(row);
            return;
        }
    }
    if (id == kIdOk) {
        if (candidates_.selected < 0 || !candidates_.settings[candidates_.selected]) {
            return;
        }
        const TimebaseCandidate& chosen = *candidates_.settings[candidates_.selected];
        // Both narrowing casts fit: the sampling time is at most 419430400 and the count at most
        // 262144.
        result_ = {chosen.totalTime, static_cast<uint32_t>(chosen.samplingTime),
                   static_cast<uint32_t>(chosen.count)};
        Host().EndDialog(DialogResult::Ok);
    }
}

void WaveTimeChangeDialog::Recompute() {
    // Starting from an empty set clears both rows and the selection when the input is invalid.
    candidates_ = CandidateSet{};
    const TimeValue s = inputs_.samplingTime;
    TimeValue parsed = 0;
    // A waveform always has a legal sampling time; without one there is
    // nothing to offer rather than a division by zero.
    valid_ = s >= kMinSamplingTime && s <= kMaxSamplingTime &&
             ParseTotalTimeText(Text(kIdTotalTime), Selection(kIdTotalUnit), parsed);
    if (valid_) {
        // With s = 100, a request of 2050 offers 2000 and 2100, while 1000 is raised to 2000 and
        // fills one row. Errors are then measured against the raised total.
        const TimeValue total = ClampTime(parsed, kMinSampleCount * s, kMaxSampleCount * s);
        candidates_ = TimeChangeCandidates(total, s);
    }
    for (int row = 0; row < kRows; ++row) {
        std::array<std::string, 4> texts;
        if (candidates_.settings[row]) {
            texts = CandidateRowTexts(*candidates_.settings[row], candidates_.requestedTotal);
        }
        for (int field = 0; field < 4; ++field) {
            SetText(kIdSettingRow[row] + field, texts[field]);
        }
        SetEnabled(kIdSettingRadio[row], candidates_.radioEnabled[row]);
    }
    // Each recomputation returns to the default choice, the lower total, even if the other is
    // nearer; -1 unchecks both radios.
    Select(candidates_.selected);
    SetEnabled(kIdOk, valid_);
}

void WaveTimeChangeDialog::Select(int index) {
    candidates_.selected = index;
    for (int row = 0; row < kRows; ++row) {
        SetChecked(kIdSettingRadio[row], row == index);
    }
}

} // namespace mrv
