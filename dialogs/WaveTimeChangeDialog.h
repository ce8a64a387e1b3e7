#pragma once
#include "core/TimeValue.h"
#include "dialogs/DialogModel.h"
#include "dialogs/WaveTimeCandidates.h"
#include "dialogs/WaveTimeDialog.h"

#include <cstdint>
#include <string>

namespace mrv {

// The current timebase of the waveform whose total time changes.
struct WaveTimeChangeInputs {
    TimeValue totalTime = 0;
    TimeValue samplingTime = 0; // fixed while the dialog runs
    uint32_t count = 0;
};

// "トータル時間の変更": a new total time at the waveform's sampling time,
// offered as the one or two whole-sample totals nearest to the request.
class WaveTimeChangeDialog : public DialogModel {
public:
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdTotalTime = 1001;
    static constexpr int32_t kIdTotalUnit = 1005;
    static constexpr int32_t kIdSettingRadio[2] = {1173, 1170};
    static constexpr int32_t kIdSettingRow[2] = {1175, 1179};
    static constexpr int kRows = 2;

    WaveTimeChangeDialog(DialogHost& host, const WaveTimeChangeInputs& inputs);

    std::string Title() const override { return "トータル時間の変更"; }

    bool InputValid() const { return valid_; }
    const CandidateSet& Candidates() const { return candidates_; }
    int32_t FocusControl() const { return kIdTotalTime; }
    // Meaningful once the dialog ended with OK; the sampling time is the
    // input's.
    const TimebaseChoice& Result() const { return result_; }

protected:
    void OnOpen() override;
    void OnTextChanged(int32_t id) override;
    void OnSelectionChanged(int32_t id) override;
    void OnClicked(int32_t id) override;

private:
    void Recompute();
    void Select(int index);

    WaveTimeChangeInputs inputs_;
    bool valid_ = false;
    CandidateSet candidates_;
    TimebaseChoice result_;
};

} // namespace mrv
