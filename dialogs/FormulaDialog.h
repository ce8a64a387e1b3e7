#pragma once
#include <string>

#include "dialogs/FormulaSettings.h"
#include "dialogs/ShapeDialog.h"
#include "formula/FormulaSyntax.h"

namespace mrv {

// "数式": a span typed as an expression of time (t, T, x, i, N, dt) and of the
// waveform's present samples (v). The expression is checked while it is
// typed (its "×" mark), but does not disable "作成", which says where and why
// it does not parse, or the first time at which its value is not a number.
// It has no sketch.
class FormulaDialog : public ShapeDialog {
public:
    static constexpr int32_t kIdExpression = 1240;
    static constexpr int32_t kIdExpressionMark = 1241;

    static constexpr const char* kSyntaxMessage = "数式が正しくありません。";
    static constexpr const char* kNotFiniteMessage = "数式の値が数値になりません。";

    FormulaDialog(DialogHost& host, const ShapeDialogRequest& request,
                  const FormulaSettings& settings);

    std::string Title() const override { return "数式"; }
    ShapeDialogKind Kind() const override { return ShapeDialogKind::Formula; }
    // The document's record has no block for it: see Settings().
    void StoreSettings(DialogSettings& /*settings*/) const override {}
    FormulaSettings Settings() const;
    // The last check of the expression field.
    const FormulaSyntax& Syntax() const { return syntax_; }

protected:
    std::string MemoryMessage() const override {
        return "数式波形作成のためのメモリが確保できませんでした";
    }
    void ShowFields() override;
    bool CheckFields() override;
    bool ParseFields() override;
    bool Generate(double* span) override;
    void BuildSketch(SketchCanvas& /*sketch*/, double* /*buffer*/) override {}
    bool HasSketch() const override { return false; }
    std::string CreateFailedMessage() const override;
    bool SpanFollowsEditStart() const override { return syntax_.usesV; }

private:
    std::string expression_;
    FormulaSyntax syntax_;
    std::string failure_; // what the last failed "作成" says
};

} // namespace mrv
