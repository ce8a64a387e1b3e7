/*
 * Stands in for the window around a dialog: messages are stored for the runner to collect, and a
 * table's column is chosen by driving the chooser's own model with a small host that just records
 * how it ended. A second part turns the dialogs' Japanese snapping messages into English warnings
 * in the recipe's words. It matches exact text, so a change to the wording of those messages makes
 * the rewriting return false.
 */
#include "recipe/RecipeHost.h"

#include <algorithm>
#include <utility>

#include "dialogs/ColumnChoiceDialog.h"

namespace mrv {

// The answer is OK whichever buttons were offered; the buttons are kept with the text.
MessageAnswer RecipeHost::ShowMessage(const std::string& text, MessageButtons buttons) {
    messages_.push_back({text, buttons});
    return MessageAnswer::Ok;
}

namespace {

// Ends the chooser's model; nothing else of a host is asked of it.
class ChooserHost : public DialogHost {
public:
    MessageAnswer ShowMessage(const std::string&, MessageButtons) override {
        return MessageAnswer::Ok;
    }
    void EndDialog(DialogResult result) override { result_ = result; }
    void Redraw(const Rect&, bool) override {}
    void SetWaitCursor(bool) override {}
    bool ChooseFile(const FileRequest&, std::string&) override { return false; }
    std::optional<DialogResult> result_;
};

} // namespace

bool RecipeHost::ChooseColumn(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) {
    columnAsked_ = true;
    // The entry count serves as \"not found\", since valid entries end one below it. Without a
    // column set the loop does not run and the value stays.
    size_t entry = request.columns.size();
    for (size_t i = 0; column_ && i < request.columns.size(); ++i) {
        if (request.columns[i].column == *column_) {
            entry = i;
        }
    }
    if (entry == request.columns.size()) {
        const std::string what = column_ ? "has no column=" + ColumnChoiceWord(*column_)
                                         : "is a table: say which column to read";
        columnError_ = what + " (" + ColumnChoiceList(request.columns, "column=", ", ") + ")";
        return false;
    }
    ChooserHost chooserHost;
    ColumnChoiceDialog chooser(chooserHost, request);
    chooser.Open();
    // The list works with positions, not column numbers, so the position found above is what gets
    // selected.
    chooser.SelectionChanged(ColumnChoiceDialog::kIdList, static_cast<int32_t>(entry));
    chooser.Clicked(ColumnChoiceDialog::kIdOk);
    answer = chooser.Answer();
    // An unset result is not equal to Ok, so a chooser that did not close counts as cancelled.
    return chooserHost.result_ == DialogResult::Ok;
}

std::vector<RecipeHost::Shown> RecipeHost::TakeMessages() {
    // The exchange hands the list over and leaves an empty one, so no message is reported twice.
    return std::exchange(messages_, {});
}

namespace {

const std::string kSnapStart = "サンプリング時間の整数倍にするため、";
const std::string kArrow = "　→　";

// The recipe's word for each field name the snapping messages put in brackets.
struct FieldWord {
    const char* field;
    const char* word;
};
const FieldWord kFieldWords[] = {
    {"[期間]", "period"},
    {"[編集開始]", "at"},
    {"[コピー開始]", "copy"},
    {"[コピー期間]", "period"},
};

} // namespace

bool SnapWarning(const std::string& message, std::string& warning) {
    // The text must begin with the phrase for \"to make it a whole multiple of the sampling
    // time\"; rfind with position 0 tests just the start.
    if (message.rfind(kSnapStart, 0) != 0) {
        return false;
    }
    const size_t body = message.find("\n\n");
    if (body == std::string::npos) {
        return false;
    }
    // The fields in the order the message names them, then one line for each.
    std::vector<std::pair<size_t, const char*>> named;
    // The search includes the opening bracket, so \"[期間]\" is not found inside \"[コピー期間]\". A name
    // found after the blank line is ignored, as it is not part of the heading.
    for (const FieldWord& f : kFieldWords) {
        const size_t at = message.find(f.field);
        if (at != std::string::npos && at < body) {
            named.emplace_back(at, f.word);
        }
    }
    // Sorting by position restores the message's order, which the value lines share; the table's
    // order may differ.
    std::sort(named.begin(), named.end());
    std::vector<std::string> lines;
    size_t begin = body + 2;
    while (begin < message.size()) {
        size_t end = message.find('\n', begin);
        if (end == std::string::npos) {
            end = message.size();
        }
        std::string line = message.substr(begin, end - begin);
        const size_t arrow = line.find(kArrow);
        if (arrow != std::string::npos) {
            line.replace(arrow, kArrow.size(), " -> ");
        }
        lines.push_back(line);
        begin = end + 1;
    }
    // Names and lines are paired by index below, so unequal counts mean the message was not
    // understood, and warning is left untouched.
    if (named.empty() || named.size() != lines.size()) {
        return false;
    }
    warning.clear();
    for (size_t i = 0; i < named.size(); ++i) {
        warning += (i ? "; " : "") + std::string(named[i].second) +
                   " adjusted to whole sampling times: " + lines[i];
    }
    return true;
}

} // namespace mrv
