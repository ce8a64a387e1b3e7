#pragma once
#include <functional>

#include <QWidget>

#include "core/DialogSettings.h"
#include "core/ShapeDialogRunner.h"
#include "dialogs/FormulaSettings.h"
#include "gui/DialogLayout.h"

namespace mrv {

class DialogWindow;

// Called with the window once it is built and opened, just before it runs
// modally (tests drive it from here).
using ShapeWindowHook = std::function<void(DialogWindow&)>;
void SetShapeWindowHook(ShapeWindowHook hook);

// Runs the model of `kind` in a window made from `layout`; on OK the model's
// block goes into settings (the formula dialog's values into formula) and the
// span into result.
bool RunShapeDialogWindow(QWidget* parent, const DialogLayout& layout, ShapeDialogKind kind,
                          const ShapeDialogRequest& request, DialogSettings& settings,
                          ShapeDialogResult& result, FormulaSettings* formula = nullptr);

} // namespace mrv
