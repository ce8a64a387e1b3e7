/*
 * Turns a typed expression into the samples of the span. CheckFields and ParseFields both reread
 * the field into expression_ and syntax_, but only ParseFields refuses an expression that does not
 * parse. Generate comes after them, because it takes from syntax_ whether the document's samples
 * are needed at all. The reasons found on the way collect in failure_, which CreateFailedMessage
 * hands out.
 */
#include "dialogs/FormulaDialog.h"

#include <algorithm>

#include "core/NumericText.h"
#include "dialogs/NotFiniteMessage.h"
#include "formula/FormulaGenerator.h"

namespace mrv {

namespace {

// "12 文字目: <reason>", or the reason alone when it has no place.
std::string WhereAndWhy(const FormulaSyntax& syntax) {
    if (syntax.position <= 0) {
        return syntax.reason;
    }
    return std::to_string(syntax.position) + " 文字目: " + syntax.reason;
}

} // namespace

FormulaDialog::FormulaDialog(DialogHost& host, const ShapeDialogRequest& request,
                             const FormulaSettings& settings)
    : ShapeDialog(host, request, settings.period, settings.periodUnit),
      expression_(settings.expression) {
    SetText(kIdExpressionMark, "×");
    SetVisible(kIdExpressionMark, false);
    SetMaxLength(kIdExpression, kMaxFormulaLength);
}

FormulaSettings FormulaDialog::Settings() const {
    return FormulaSettings{expression_, Period(), PeriodUnit()};
}

void FormulaDialog::ShowFields() {
    SetText(kIdExpression, expression_);
}

bool FormulaDialog::CheckFields() {
    expression_ = Text(kIdExpression);
    syntax_ = CheckFormula(expression_);
    ShowMark(kIdExpressionMark, !syntax_.valid);
    // A message from an earlier failure no longer fits the fields once they are checked again.
    failure_.clear();
    // "作成" stays enabled with a wrong expression: pressing it says where and why.
    return true;
}

bool FormulaDialog::ParseFields() {
    failure_.clear();
    expression_ = Text(kIdExpression);
    syntax_ = CheckFormula(expression_);
    if (!syntax_.valid) {
        failure_ = std::string(kSyntaxMessage) + "\n" + WhereAndWhy(syntax_);
    }
    return syntax_.valid;
}

bool FormulaDialog::Generate(double* span) {
    const TimeValue dt = SamplingTime();
    // v reads the waveform from where the span will go.
    const double* present = nullptr;
    uint32_t presentCount = 0;
    if (syntax_.usesV) {
        if (!EditStartValid()) {
            return false;
        }
        // Limited by both the total time and the samples the document holds. With a total of 1000
        // ns, dt 10 and 80 samples, total is 80; an edit start of 300 ns then gives start 30 and
        // presentCount 50.
        const uint64_t total =
            std::min<uint64_t>(static_cast<uint64_t>(TotalTime() / dt), DocumentSampleCount());
        const uint64_t start = static_cast<uint64_t>(EditStart() / dt);
        // Without this test the unsigned total - start would wrap for a start past the end;
        // present stays null with a count of 0 instead.
        if (DocumentSamples() != nullptr && start < total) {
            present = DocumentSamples() + start;
            presentCount = static_cast<uint32_t>(total - start);
        }
    }
    FormulaParams params;
    params.editStart = EditStart();
    params.period = Period();
    params.expression = expression_;
    FormulaOutcome outcome;
    if (GenerateFormula(span, TotalTime(), SamplingTime(), params, present, presentCount,
                        outcome)) {
        return true;
    }
    switch (outcome.failure) {
    case FormulaFailure::Syntax:
        failure_ = std::string(kSyntaxMessage) + "\n" + WhereAndWhy(outcome.syntax);
        break;
    case FormulaFailure::NotFinite:
        failure_ =
            NotFiniteMessage(kNotFiniteMessage, static_cast<TimeValue>(outcome.sampleIndex) * dt,
                             outcome.sampleIndex);
        break;
    case FormulaFailure::Memory:
        failure_ = MemoryMessage();
        break;
    // failure_ stays empty here, so CreateFailedMessage falls back to the text of ShapeDialog.
    default:
        break;
    }
    return false;
}

std::string FormulaDialog::CreateFailedMessage() const {
    return failure_.empty() ? ShapeDialog::CreateFailedMessage() : failure_;
}

} // namespace mrv
