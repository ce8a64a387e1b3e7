#pragma once
#include <QPointer>
#include <QWidget>

#include "core/ShapeDialogRunner.h"

namespace mrv {

// Runs the editing dialogs as modal windows over the main window.
class QtShapeDialogRunner : public ShapeDialogRunner {
public:
    explicit QtShapeDialogRunner(QWidget* parent = nullptr) : parent_(parent) {}

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace mrv
