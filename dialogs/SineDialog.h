#pragma once
#include "core/DialogSettings.h"
#include "dialogs/StartModeDialog.h"

namespace mrv {

// "正弦波の作成": a sine given by cycle t1, amplitude v1, offset v0, a repeat
// count, and its delay either as a time t0 or as a start phase in degrees;
// the two delay fields follow each other while typed.
class SineDialog : public StartModeDialog {
public:
    static constexpr int32_t kIdCycle = 1013;
    static constexpr int32_t kIdCycleUnit = 1014;
    static constexpr int32_t kIdDelay = 1015;
    static constexpr int32_t kIdDelayUnit = 1016;
    static constexpr int32_t kIdPhase = 1168;
    static constexpr int32_t kIdAmplitude = 1001;
    static constexpr int32_t kIdOffset = 1002;
    static constexpr int32_t kIdRepeat = 1024;
    static constexpr int32_t kIdDelayRadio = 1165;
    static constexpr int32_t kIdPhaseRadio = 1170;
    static constexpr int32_t kIdCycleMark = 1120;
    static constexpr int32_t kIdDelayMark = 1121;
    static constexpr int32_t kIdPhaseMark = 1171;
    static constexpr int32_t kIdAmplitudeMark = 1122;
    static constexpr int32_t kIdOffsetMark = 1093;
    static constexpr int32_t kIdRepeatMark = 1123;

    static constexpr int32_t kModeDelay = kModeTime;
    static constexpr int32_t kModePhase = kModeValue;

    SineDialog(DialogHost& host, const ShapeDialogRequest& request, const SineSettings& settings);

    std::string Title() const override { return "正弦波の作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Sine; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    SineSettings Settings() const;

protected:
    std::string MemoryMessage() const override {
        return "正弦波作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& sketch, double* buffer) override;
    void OnFieldSelectionChanged(int32_t id) override;

private:
    bool CheckCycle();
    bool CheckAmplitude();
    bool CheckDelay();
    bool CheckPhase();
    bool CheckOffset();
    bool CheckRepeat();

    TimeValue cycle_;
    TimeValue delay_;
    TimeUnit cycleUnit_;
    TimeUnit delayUnit_;
    double phase_;
    double amplitude_;
    double offset_;
    uint32_t repeatCount_;
};

} // namespace mrv
