/*
 * Turns either a total time or a sampling time with a count into candidate timebases and hands
 * back the one the user picks. Edits, unit changes and mode switches lead to Recompute, which
 * rereads the fields of the current mode, replaces candidates_ and refreshes the rows, the radios
 * and OK. Select keeps candidates_.selected and the radios in step, and a click on OK copies that
 * candidate into result_ before the dialog ends.
 */
#include "dialogs/WaveTimeDialog.h"

#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"

namespace mrv {

namespace {

// The position in the list doubles as the TimeUnit value, both when a selection is set and when it
// is read back, so the entries must stay in the order of the enum.
const std::vector<std::string> kTotalUnits = {"nS", "uS", "mS", "S", "M", "H"};
const std::vector<std::string> kSamplingUnits = {"nS", "uS", "mS"};

// The shortest text of value in a unit the list offers (at most maxUnit).
void FormatInList(TimeValue value, TimeUnit maxUnit, std::string& text, TimeUnit& unit) {
    FormatTimeAuto(value, text, unit);
    // A sampling time whose automatic unit is S, for instance, is written again in mS, because its
    // list stops there.
    if (unit > maxUnit) {
        unit = maxUnit;
        FormatTimeInUnit(value, unit, text);
    }
}

} // namespace

WaveTimeDialog::WaveTimeDialog(DialogHost& host, const WaveTimeInputs& inputs)
    : DialogModel(host), inputs_(inputs) {
    Control(kIdOk).text = "OK";
    Control(kIdTimeInput).text = "時間入力";
    Control(kIdSamplingInput).text = "サンプリング入力";
    Control(kIdTotalTime);
    SetItems(kIdTotalUnit, kTotalUnits);
    Control(kIdSamplingTime);
    SetItems(kIdSamplingUnit, kSamplingUnits);
    Control(kIdCount);
    for (int row = 0; row < CandidateSet::kRows; ++row) {
        Control(kIdSettingRadio[row]).text = "設定 " + std::to_string(row + 1);
        for (int field = 0; field < 4; ++field) {
            // The four fields of a row have consecutive ids: row 1, field 2 is 1179 + 2 = 1181.
            Control(kIdSettingRow[row] + field);
        }
    }
}

void WaveTimeDialog::OnOpen() {
    std::string text;
    TimeUnit unit = kUnitNone;
    FormatInList(inputs_.totalTime, kUnitS, text, unit);
    SetText(kIdTotalTime, text);
    SetSelection(kIdTotalUnit, unit);
    FormatInList(inputs_.samplingTime, kUnitMs, text, unit);
    SetText(kIdSamplingTime, text);
    SetSelection(kIdSamplingUnit, unit);
    FormatCount(inputs_.count, text);
    SetText(kIdCount, text);
    // Comes last because its Recompute reads the fields filled above. The sampling fields are
    // filled too, so a later switch of mode starts from the inputs.
    SetMode(InputMode::Time);
}

// Disables the other mode's fields without clearing them, so their text is still there when the
// user switches back. focus_ only records where the focus belongs; FocusControl passes it on.
void WaveTimeDialog::SetMode(InputMode mode) {
    mode_ = mode;
    const bool time = mode == InputMode::Time;
    SetChecked(kIdTimeInput, time);
    SetChecked(kIdSamplingInput, !time);
    SetEnabled(kIdTotalTime, time);
    SetEnabled(kIdTotalUnit, time);
    SetEnabled(kIdSamplingTime, !time);
    SetEnabled(kIdSamplingUnit, !time);
    SetEnabled(kIdCount, !time);
    focus_ = time ? kIdTotalTime : kIdSamplingTime;
    Recompute();
}

void WaveTimeDialog::OnTextChanged(int32_t id) {
    if (id == kIdTotalTime || id == kIdSamplingTime || id == kIdCount) {
        Recompute();
    }
}

void WaveTimeDialog::OnSelectionChanged(int32_t id) {
    if (id == kIdTotalUnit || id == kIdSamplingUnit) {
        Recompute();
    }
}

void WaveTimeDialog::OnClicked(int32_t id) {
    if (id == kIdTimeInput || id == kIdSamplingInput) {
        SetMode(id == kIdTimeInput ? InputMode::Time : InputMode::Sampling);
        return;
    }
    for (int row = 0; row < CandidateSet::kRows; ++row) {
        if (id == kIdSettingRadio[row] && candidates_.radioEnabled[row]) {
            Select(row);
            return;
        }
    }
    if (id == kIdOk) {
        // OK is enabled by valid input alone, so a missing selection or an empty row has to be
        // caught here; the dialog then stays open.
        if (candidates_.selected < 0 || !candidates_.settings[candidates_.selected]) {
            return;
        }
        const TimebaseCandidate& chosen = *candidates_.settings[candidates_.selected];
        // Stored before EndDialog so that Result is complete when the dialog ends.
        result_ = {chosen.totalTime, static_cast<uint32_t>(chosen.samplingTime),
                   static_cast<uint32_t>(chosen.count)};
        Host().EndDialog(DialogResult::Ok);
    }
}

bool WaveTimeDialog::ReadTimeInput(TimeValue& total) const {
    TimeValue parsed = 0;
    if (!ParseTotalTimeText(Text(kIdTotalTime), Selection(kIdTotalUnit), parsed)) {
        return false;
    }
    // A time outside the limits is clamped, not refused: the input stays valid and the field keeps
    // the text as typed.
    total = ClampTime(parsed, kMinTotalTime, kMaxTotalTime);
    return true;
}

bool WaveTimeDialog::ReadSamplingInput(TimeValue& sampling, int64_t& count) const {
    const TimeUnit unit = Selection(kIdSamplingUnit);
    TimeValue parsedTime = 0;
    uint32_t parsedCount = 0;
    // The unit is checked before it reaches the parser, and both outputs are written only after
    // time and count have parsed.
    if (unit < kUnitNs || unit > kUnitMs ||
        !ParseTimeText(Text(kIdSamplingTime), unit, parsedTime) ||
        !ParseCountText(Text(kIdCount), parsedCount)) {
        return false;
    }
    sampling = ClampTime(parsedTime, kMinSamplingTime, kMaxSamplingTime);
    count = ClampTime(parsedCount, kMinSampleCount, kMaxSampleCount);
    return true;
}

void WaveTimeDialog::Recompute() {
    // Starting from an empty set makes invalid input blank the rows instead of leaving candidates
    // of an earlier input on show.
    candidates_ = CandidateSet{};
    if (mode_ == InputMode::Time) {
        TimeValue total = 0;
        valid_ = ReadTimeInput(total);
        if (valid_) {
            candidates_ = TimeInputCandidates(total);
        }
    } else {
        TimeValue sampling = 0;
        int64_t count = 0;
        valid_ = ReadSamplingInput(sampling, count);
        if (valid_) {
            candidates_ = SamplingInputCandidates(sampling, count);
        }
    }
    ShowCandidates();
    SetEnabled(kIdOk, valid_);
}

void WaveTimeDialog::ShowCandidates() {
    for (int row = 0; row < CandidateSet::kRows; ++row) {
        // Stays four empty strings for a row without a setting, which erases what the row showed
        // before.
        std::array<std::string, 4> texts;
        if (candidates_.settings[row]) {
            texts = CandidateRowTexts(*candidates_.settings[row], candidates_.requestedTotal);
        }
        for (int field = 0; field < 4; ++field) {
            SetText(kIdSettingRow[row] + field, texts[field]);
        }
        SetEnabled(kIdSettingRadio[row], candidates_.radioEnabled[row]);
    }
    Select(candidates_.selected);
}

// A negative index matches no row and so unchecks all the radios.
void WaveTimeDialog::Select(int index) {
    candidates_.selected = index;
    for (int row = 0; row < CandidateSet::kRows; ++row) {
        SetChecked(kIdSettingRadio[row], row == index);
    }
}

} // namespace mrv
