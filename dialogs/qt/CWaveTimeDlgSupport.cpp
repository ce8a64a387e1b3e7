#include "dialogs/qt/CWaveTimeDlgSupport.h"

#include <QAbstractButton>

namespace mrv {

void FollowModelFocus(DialogWindow& window, std::function<int32_t()> focus,
                      std::initializer_list<int32_t> triggers) {
    auto apply = [&window, focus] {
        if (QWidget* widget = window.ControlWidget(focus())) {
            widget->setFocus(Qt::OtherFocusReason);
        }
    };
    apply();
    for (int32_t id : triggers) {
        // Connected after the binder, so the model has handled the click.
        if (auto* button = qobject_cast<QAbstractButton*>(window.ControlWidget(id))) {
            QObject::connect(button, &QAbstractButton::clicked, &window, apply);
        }
    }
}

} // namespace mrv
