/*
 * Makes a line edit read-only through its edit flag, focus policy and palette.
 */
#include "gui/ReadOnlyField.h"

#include <QLineEdit>
#include <QPalette>

namespace mrv {

void MakeReadOnlyField(QLineEdit& edit) {
    edit.setReadOnly(true);
    edit.setFocusPolicy(Qt::ClickFocus);
    QPalette palette = edit.palette();
    // Each group has its own colours, so all three are set.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    }
    edit.setPalette(palette);
}

} // namespace mrv
