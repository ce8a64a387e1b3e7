/*
 * Runs any shape dialog: it builds the window from a layout, has the factory make the model for
 * the kind, runs the two together and copies the model's values out after OK. An installed hook
 * gets the window once its event loop is running.
 */
#include "dialogs/qt/ShapeDialogWindow.h"

#include <QTimer>

#include "dialogs/FormulaDialog.h"
#include "dialogs/ShapeDialogFactory.h"
#include "dialogs/qt/CColumnDlg.h"
#include "gui/DialogWindow.h"

namespace mrv {

namespace {
ShapeWindowHook& Hook() {
    static ShapeWindowHook hook;
    return hook;
}

// A shape dialog's window, which also runs the windows its model asks for.
class ShapeWindow : public DialogWindow, public ColumnChooser {
public:
    using DialogWindow::DialogWindow;
    bool ChooseColumn(const ColumnChoiceRequest& request, ColumnChoiceAnswer& answer) override {
        return CColumnDlg::Run(this, request, answer);
    }
};

} // namespace

void SetShapeWindowHook(ShapeWindowHook hook) {
    Hook() = std::move(hook);
}

bool RunShapeDialogWindow(QWidget* parent, const DialogLayout& layout, ShapeDialogKind kind,
                          const ShapeDialogRequest& request, DialogSettings& settings,
                          ShapeDialogResult& result, FormulaSettings* formula) {
    // Declared before the model, which refers to it, so that the model is destroyed first.
    ShapeWindow window(layout, parent);
    std::unique_ptr<ShapeDialog> model =
        MakeShapeDialog(kind, window, request, settings, formula ? *formula : FormulaSettings{});
    if (!model) {
        return false;
    }
    if (Hook()) {
        // A zero timer fires only once events are processed, which lets the hook act on the window
        // while Run blocks. The hook is checked again inside, since it may have been cleared by
        // then.
        QTimer::singleShot(0, &window, [&window] {
            if (Hook()) {
                Hook()(window);
            }
        });
    }
    if (window.Run(*model) != DialogResult::Ok) {
        return false;
    }
    model->StoreSettings(settings);
    // Only a formula model yields formula values, and only if the caller passed somewhere to put
    // them.
    if (const auto* made = dynamic_cast<const FormulaDialog*>(model.get()); made && formula) {
        *formula = made->Settings();
    }
    result = model->Result();
    return true;
}

} // namespace mrv
