#pragma once
#include "core/DialogSettings.h"
#include "dialogs/ShapeDialog.h"

namespace mrv {

// "ランプ波形の作成": a straight line from v0 towards v1 over the span.
class RampDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdInitial = 1035;
    static constexpr int32_t kIdFinal = 1036;
    static constexpr int32_t kIdInitialMark = 1134;
    static constexpr int32_t kIdFinalMark = 1132;

    RampDialog(DialogHost& host, const ShapeDialogRequest& request, const RampSettings& settings);

    std::string Title() const override { return "ランプ波形の作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Ramp; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    RampSettings Settings() const;

protected:
    std::string MemoryMessage() const override {
        return "ランプ波形作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& sketch, double* buffer) override;

private:
    double initial_;
    double final_;
};

} // namespace mrv
