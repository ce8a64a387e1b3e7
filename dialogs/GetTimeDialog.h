#pragma once
#include "core/TimeValue.h"
#include "dialogs/DialogModel.h"
#include "dialogs/GetTimeReference.h"

#include <cstdint>
#include <string>

namespace mrv {

// What the caller gives the time entry dialog.
struct GetTimeInputs {
    std::string caption;          // empty keeps "時間指定"
    bool timeMarkAllowed = false; // the time-mark reference may be chosen
    TimeValue samplingTime = 0;   // ns
    int64_t count = 0;
    int64_t cursorIndex = 0;
    int64_t timeMarkIndex = 0;
    TimeReference initialReference = TimeReference::Start;
    bool endAllowed = true; // the result may be the total time itself
};

// "時間指定": a position given by a time from the start, the cursor, the
// time mark or the end, returned as a sample index.
class GetTimeDialog : public DialogModel {
public:
    static constexpr int32_t kIdOk = 1;
    static constexpr int32_t kIdTime = 1096;
    static constexpr int32_t kIdUnit = 1104;
    // Radios and result fields in reference order: start, cursor, time mark, end.
    static constexpr int32_t kIdReferenceRadio[4] = {1101, 1102, 1103, 1105};
    static constexpr int32_t kIdResultField[4] = {1098, 1099, 1100, 1106};

    GetTimeDialog(DialogHost& host, const GetTimeInputs& inputs);

    std::string Title() const override;

    TimeReference Reference() const { return reference_; }
    bool InputValid() const { return valid_; }
    // The position in nanoseconds while the input is valid.
    TimeValue ResultTime() const { return resultTime_; }
    int32_t FocusControl() const { return kIdTime; }
    // Meaningful once the dialog ended with OK.
    int64_t ResultIndex() const { return resultIndex_; }

protected:
    void OnOpen() override;
    void OnTextChanged(int32_t id) override;
    void OnSelectionChanged(int32_t id) override;
    void OnClicked(int32_t id) override;

private:
    void SetReference(TimeReference reference);
    void Recompute();

    GetTimeInputs inputs_;
    TimeReferencePoints points_;
    TimeReference reference_ = TimeReference::Start;
    bool valid_ = false;
    TimeValue resultTime_ = 0;
    int64_t resultIndex_ = 0;
};

} // namespace mrv
