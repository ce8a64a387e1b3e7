#pragma once
#include <QPointer>
#include <QWidget>

#include "core/Profile.h"
#include "core/ShapeDialogRunner.h"
#include "dialogs/FormulaSettings.h"

namespace mrv {

// Runs the editing dialogs as modal windows over the main window.
class QtShapeDialogRunner : public ShapeDialogRunner {
public:
    explicit QtShapeDialogRunner(QWidget* parent = nullptr) : parent_(parent) {}

    bool Run(ShapeDialogKind kind, const ShapeDialogRequest& request, DialogSettings& settings,
             ShapeDialogResult& result) override;

    // Where the formula dialog's values are remembered; without one they
    // last until the program ends.
    void SetProfile(Profile* profile) { profile_ = profile; }

private:
    bool RunFormula(const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result);

    QPointer<QWidget> parent_;
    Profile* profile_ = nullptr;
    FormulaSettings formula_;
};

} // namespace mrv
