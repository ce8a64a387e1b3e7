#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"

namespace mrv {

// The window around a dialog model when a recipe drives it: messages are collected (and
// questions answered with OK, as a user accepting the snapping would), the file chooser
// answers with the recipe's file, and nothing is drawn.
class RecipeHost : public DialogHost {
public:
    struct Shown {
        std::string text;
        MessageButtons buttons;
    };

    explicit RecipeHost(std::string chosenFile = {}) : chosenFile_(std::move(chosenFile)) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    void EndDialog(DialogResult result) override { result_ = result; }
    void Redraw(const Rect& /*area*/, bool /*now*/) override {}
    void SetWaitCursor(bool /*on*/) override {}
    bool ChooseFile(const FileRequest& request, std::string& path) override;

    // The messages shown since the last call, which clears them.
    std::vector<Shown> TakeMessages();
    const std::optional<DialogResult>& Result() const { return result_; }

private:
    std::vector<Shown> messages_;
    std::optional<DialogResult> result_;
    std::string chosenFile_;
};

// A dialog's message that a value was snapped to whole sampling times, rewritten as a warning
// naming the recipe's words with the old and new values ("period adjusted to whole sampling
// times: 1.5 uS -> 1 uS"). False for any other message.
bool SnapWarning(const std::string& message, std::string& warning);

} // namespace mrv
