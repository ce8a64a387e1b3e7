#pragma once
#include "core/DialogSettings.h"
#include "dialogs/StartModeDialog.h"

namespace mrv {

// "矩形波の作成": a trapezoid pulse of rise t1 (v2 to v1), high t2, fall t3
// (v1 to v2) and low t4, with a repeat count; where the span starts in the
// cycle is given either as a time t0 or as a voltage v0 on the rising edge,
// and the two follow each other while typed.
class PulseDialog : public StartModeDialog {
public:
    static constexpr int32_t kIdT1 = 1028;
    static constexpr int32_t kIdT1Unit = 1026;
    static constexpr int32_t kIdT2 = 1033;
    static constexpr int32_t kIdT2Unit = 1034;
    static constexpr int32_t kIdT3 = 1039;
    static constexpr int32_t kIdT3Unit = 1040;
    static constexpr int32_t kIdT4 = 1035;
    static constexpr int32_t kIdT4Unit = 1036;
    static constexpr int32_t kIdV1 = 1151;
    static constexpr int32_t kIdV2 = 1155;
    static constexpr int32_t kIdT0 = 1015;
    static constexpr int32_t kIdT0Unit = 1016;
    static constexpr int32_t kIdV0 = 1153;
    static constexpr int32_t kIdRepeat = 1024;
    static constexpr int32_t kIdTimeRadio = 1165;
    static constexpr int32_t kIdVoltageRadio = 1166;
    static constexpr int32_t kIdT1Mark = 1127;
    static constexpr int32_t kIdT2Mark = 1128;
    static constexpr int32_t kIdT3Mark = 1130;
    static constexpr int32_t kIdT4Mark = 1129;
    static constexpr int32_t kIdV1Mark = 1150;
    static constexpr int32_t kIdV2Mark = 1154;
    static constexpr int32_t kIdT0Mark = 1121;
    static constexpr int32_t kIdV0Mark = 1134;
    static constexpr int32_t kIdRepeatMark = 1123;

    static constexpr int32_t kModeVoltage = kModeValue;

    PulseDialog(DialogHost& host, const ShapeDialogRequest& request, const PulseSettings& settings);

    std::string Title() const override { return "矩形波の作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Pulse; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    PulseSettings Settings() const;

protected:
    std::string MemoryMessage() const override {
        return "矩形波作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& sketch, double* buffer) override;
    void OnFieldSelectionChanged(int32_t id) override;

private:
    // t1 and t3 need two samples when not 0, t2 and t4 one.
    bool CheckSegment(int32_t editId, int32_t unitId, int32_t markId, uint32_t minSamples,
                      TimeValue& value, TimeUnit& unit);
    bool CheckVoltages();
    bool CheckT0();
    bool CheckV0();
    bool CheckRepeat();
    // t1 + t2 + t3 + t4, kept within +-INT64_MAX however large the terms.
    TimeValue CycleTime() const;
    // The pulse level at position t0 of the cycle (t0 inside (-Tc, Tc)).
    double LevelAt(TimeValue t0) const;

    TimeValue t0_;
    TimeValue t1_;
    TimeValue t2_;
    TimeValue t3_;
    TimeValue t4_;
    TimeUnit t0Unit_;
    TimeUnit t1Unit_;
    TimeUnit t2Unit_;
    TimeUnit t3Unit_;
    TimeUnit t4Unit_;
    double v0_;
    double v1_;
    double v2_;
    uint32_t repeatCount_;
};

} // namespace mrv
