#pragma once
#include "core/DialogSettings.h"
#include "dialogs/ShapeDialog.h"

namespace mrv {

// "直流波形の作成": a constant level v0 over the span.
class DcDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdLevel = 1002;
    static constexpr int32_t kIdLevelMark = 1093;

    DcDialog(DialogHost& host, const ShapeDialogRequest& request, const DcSettings& settings);

    std::string Title() const override { return "直流波形の作成"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Dc; }
    void StoreSettings(DialogSettings& settings) const override;
    // The remembered block as the dialog holds it now.
    DcSettings Settings() const;

protected:
    std::string MemoryMessage() const override {
        return "直流波形作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& sketch, double* buffer) override;

private:
    double level_;
};

} // namespace mrv
