#pragma once
#include <string>

#include "device/OutputWindowModel.h"
#include "dialogs/DialogModel.h"

namespace mrv {

// The output window's control table as a DialogModel, so that the common
// binder shows it: every event goes on to OutputWindowModel, and its
// controls are copied back after each one. Sync() copies them after a
// change the window did not start (the poll timer, a message shown midway
// through a command).
class OutputDialogModel : public DialogModel {
public:
    OutputDialogModel(DialogHost& host, OutputWindowModel& model)
        : DialogModel(host), model_(model) {}

    std::string Title() const override { return OutputWindowModel::kBaseTitle; }
    // What OutputWindowModel::Open answered.
    bool Opened() const { return opened_; }
    void Sync();

protected:
    void OnOpen() override;
    void OnTextChanged(int32_t id) override;
    void OnClicked(int32_t id) override;

private:
    OutputWindowModel& model_;
    bool opened_ = false;
};

} // namespace mrv
