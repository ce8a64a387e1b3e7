#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ColumnChoice.h"
#include "dialogs/DialogHost.h"

namespace mrv::test {

// A DialogHost for model tests: records what the dialog asked for and answers
// questions from a script (Ok when the script is empty).
class ScriptedHost : public DialogHost, public ColumnChooser {
public:
    struct Message {
        std::string text;
        MessageButtons buttons;
    };

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
    std::optional<DialogResult> result; // set by EndDialog
    int endCalls = 0;
    std::vector<Rect> redraws;
    int waitDepth = 0;
    int waitShown = 0; // how many times the wait cursor was turned on
    std::deque<std::optional<std::string>> fileAnswers; // nullopt = user cancels
    std::vector<FileRequest> fileRequests;

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
        messages.push_back({text, buttons});
        if (answers.empty()) {
            return MessageAnswer::Ok;
        }
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void EndDialog(DialogResult r) override {
        result = r;
        ++endCalls;
    }
    void Redraw(const Rect& area, bool /*now*/) override { redraws.push_back(area); }
    void SetWaitCursor(bool on) override {
        waitDepth += on ? 1 : -1;
        waitShown += on ? 1 : 0;
    }
    bool ChooseFile(const FileRequest& request, std::string& path) override {
        fileRequests.push_back(request);
        if (fileAnswers.empty() || !fileAnswers.front()) {
            if (!fileAnswers.empty()) {
                fileAnswers.pop_front();
            }
            return false;
        }
        path = *fileAnswers.front();
        fileAnswers.pop_front();
        return true;
    }

    // "列の選択": recorded, then answered by the script (cancelled when there is none).
    std::vector<ColumnChoiceRequest> columnRequests;
    std::function<bool(const ColumnChoiceRequest&, ColumnChoiceAnswer&)> chooseColumn;
    bool ChooseColumn(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) override {
        columnRequests.push_back(request);
        return chooseColumn && chooseColumn(request, answer);
    }

    // The last message's text, or "" when none was shown.
    std::string LastMessage() const { return messages.empty() ? "" : messages.back().text; }
};

} // namespace mrv::test
