/*
 * Adds two levels and a time constant to the shape dialog, whose base is given the period. The
 * overrides show these values, read them back from their fields and generate the curve from them.
 */
#pragma once
#include "core/DialogSettings.h"
#include "dialogs/ShapeDialog.h"

namespace mrv {

// "指数関数波形の作成": an exponential approach from v0 to v1 with time
// constant tau.
class ExpDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdInitial = 1035;
    static constexpr int32_t kIdFinal = 1036;
    static constexpr int32_t kIdTau = 1007;
    static constexpr int32_t kIdTauUnit = 1009;
    // Each mark belongs to the field of the same name and is hidden until a check refuses that
    // field.
    static constexpr int32_t kIdInitialMark = 1134;
    static constexpr int32_t kIdFinalMark = 1132;
    static constexpr int32_t kIdTauMark = 1135;

    ExpDialog(DialogHost& host, const ShapeDialogRequest& request, const ExpSettings& settings);

    std::string Title() const override { return "指数関数波形の作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Exp; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    ExpSettings Settings() const;

protected:
    std::string MemoryMessage() const override {
        return "指数関数波形作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& sketch, double* buffer) override;

private:
    // 0 after a check that could not read the field; Generate refuses that value.
    TimeValue tau_;
    TimeUnit tauUnit_;
    // Generate also refuses a pair of equal levels.
    double initial_;
    double final_;
};

} // namespace mrv
