#pragma once
#include <memory>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "dialogs/DialogHost.h"
#include "dialogs/FormulaSettings.h"
#include "dialogs/ShapeDialog.h"

namespace mrv {

// The model of one editing dialog, started from its remembered block (the
// formula dialog's comes from the settings file instead).
// nullptr for a kind that has no model yet.
std::unique_ptr<ShapeDialog> MakeShapeDialog(ShapeDialogKind kind, DialogHost& host,
                                             const ShapeDialogRequest& request,
                                             const DialogSettings& settings,
                                             const FormulaSettings& formula = {});

} // namespace mrv
