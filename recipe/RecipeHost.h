#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ColumnChoice.h"
#include "dialogs/DialogHost.h"
#include "file/TextImport.h"

namespace mrv {

// The window around a dialog model when a recipe drives it: messages are collected (and
// questions answered with OK, as a user accepting the snapping would), files arrive by being
// dropped on the dialog rather than chosen, and nothing is drawn.
class RecipeHost : public DialogHost, public ColumnChooser {
public:
    struct Shown {
        std::string text;
        MessageButtons buttons;
    };

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    void EndDialog(DialogResult result) override { result_ = result; }
    void Redraw(const Rect& /*area*/, bool /*now*/) override {}
    void SetWaitCursor(bool /*on*/) override {}
    bool ChooseFile(const FileRequest& /*request*/, std::string& /*path*/) override {
        return false;
    }

    // Answers "列の選択" with column (kAllValues or from 1) through its model; without a
    // column set, or with one the file lacks, it cancels and ColumnError says why.
    bool ChooseColumn(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) override;
    void SetColumn(uint32_t column) { column_ = column; }
    // Whether the dialog asked (the file was a table with a choice to make).
    bool ColumnAsked() const { return columnAsked_; }
    const std::string& ColumnError() const { return columnError_; }

    // The messages shown since the last call, which clears them.
    std::vector<Shown> TakeMessages();
    const std::optional<DialogResult>& Result() const { return result_; }

private:
    std::vector<Shown> messages_;
    std::optional<DialogResult> result_;
    std::optional<uint32_t> column_;
    bool columnAsked_ = false;
    std::string columnError_;
};

// A dialog's message that a value was snapped to whole sampling times, rewritten as a warning
// naming the recipe's words with the old and new values ("period adjusted to whole sampling
// times: 1.5 uS -> 1 uS"). False for any other message.
bool SnapWarning(const std::string& message, std::string& warning);

} // namespace mrv
