#pragma once
#include "core/DialogSettings.h"
#include "dialogs/ShapeDialog.h"
#include "synth/NoiseClock.h"

namespace mrv {

// "ランダムノイズの作成": Gaussian noise whose amplitude is typed in millivolts,
// rms or peak-to-peak (6.6 standard deviations); the other form is shown
// beside it. It has no sketch.
class NoiseDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdAmplitude = 1001;
    static constexpr int32_t kIdAmplitudeUnit = 1007;
    static constexpr int32_t kIdConverted = 1163;
    static constexpr int32_t kIdConvertedUnit = 1164;
    static constexpr int32_t kIdAmplitudeMark = 1133;

    static constexpr int32_t kUnitRms = 0;
    static constexpr int32_t kUnitPeakToPeak = 1;
    static constexpr double kPeakToPeakPerRms = 6.6;

    NoiseDialog(DialogHost& host, const ShapeDialogRequest& request, const NoiseSettings& settings);

    std::string Title() const override { return "ランダムノイズの作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Noise; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    NoiseSettings Settings() const;
    // The generator's standard deviation, volts.
    double Sigma() const { return sigma_; }
    // The seed's second comes from here (tests fix it).
    void SetClock(SecondsSource clock) { clock_ = std::move(clock); }

protected:
    std::string MemoryMessage() const override {
        return "ランダムノイズ作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& /*sketch*/, double* /*buffer*/) override {}
    bool HasSketch() const override { return false; }
    void OnFieldTextChanged(int32_t id) override;

private:
    // The typed amplitude as rms millivolts, in the selected unit's meaning.
    double RmsOf(double amplitude) const;

    double sigma_;
    SecondsSource clock_;
};

} // namespace mrv
