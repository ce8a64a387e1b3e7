#pragma once
#include "dialogs/GetTimeRunner.h"

#include <QPointer>
#include <QWidget>

namespace mrv {

// Runs the time entry dialog as a modal window over the given parent.
class CGetTimeDlgRunner : public GetTimeRunner {
public:
    explicit CGetTimeDlgRunner(QWidget* parent) : parent_(parent) {}

    bool RunGetTime(const GetTimeInputs& inputs, int64_t& index) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace mrv
