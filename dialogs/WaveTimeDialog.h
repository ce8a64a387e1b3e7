#pragma once
#include "core/TimeValue.h"
#include "dialogs/DialogModel.h"
#include "dialogs/WaveTimeCandidates.h"

#include <cstdint>
#include <string>

namespace mrv {

// A chosen timebase as the dialogs hand it back.
struct TimebaseChoice {
    TimeValue totalTime = 0;
    uint32_t samplingTime = 0; // ns
    uint32_t count = 0;

    friend bool operator==(const TimebaseChoice&, const TimebaseChoice&) = default;
};

// What the new-waveform dialog starts from.
struct WaveTimeInputs {
    TimeValue totalTime = 0;
    TimeValue samplingTime = 0;
    uint32_t count = 0;
};

// "トータル時間の設定": the timebase of a new waveform, from a total time or
// from a sampling time and a count, chosen among up to three candidates.
class WaveTimeDialog : public DialogModel {
public:
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdTimeInput = 1222;
    static constexpr int32_t kIdSamplingInput = 1223;
    static constexpr int32_t kIdTotalTime = 1001;
    static constexpr int32_t kIdTotalUnit = 1005;
    static constexpr int32_t kIdSamplingTime = 1002;
    static constexpr int32_t kIdSamplingUnit = 1006;
    static constexpr int32_t kIdCount = 1003;
    // Radios of settings 1 to 3, and the first of each row's four fields.
    static constexpr int32_t kIdSettingRadio[3] = {1173, 1170, 1174};
    static constexpr int32_t kIdSettingRow[3] = {1175, 1179, 1183};

    enum class InputMode { Time = 0, Sampling = 1 };

    WaveTimeDialog(DialogHost& host, const WaveTimeInputs& inputs);

    std::string Title() const override { return "トータル時間の設定"; }

    InputMode Mode() const { return mode_; }
    bool InputValid() const { return valid_; }
    const CandidateSet& Candidates() const { return candidates_; }
    // The control the keyboard focus belongs on.
    int32_t FocusControl() const { return focus_; }
    // Meaningful once the dialog ended with OK.
    const TimebaseChoice& Result() const { return result_; }

protected:
    void OnOpen() override;
    void OnTextChanged(int32_t id) override;
    void OnSelectionChanged(int32_t id) override;
    void OnClicked(int32_t id) override;

private:
    void SetMode(InputMode mode);
    void Recompute();
    void ShowCandidates();
    void Select(int index);
    bool ReadTimeInput(TimeValue& total) const;
    bool ReadSamplingInput(TimeValue& sampling, int64_t& count) const;

    WaveTimeInputs inputs_;
    InputMode mode_ = InputMode::Time;
    bool valid_ = false;
    CandidateSet candidates_;
    int32_t focus_ = kIdTotalTime;
    TimebaseChoice result_;
};

} // namespace mrv
