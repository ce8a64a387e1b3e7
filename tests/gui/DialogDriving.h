#pragma once
// Driving a dialog window's widgets by control id, as a user would.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "gui/DialogWindow.h"

namespace mrv::test {

// Replaces the edit's text the way typing does (one change notification).
inline void Type(DialogWindow& w, int32_t id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(w.ControlWidget(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->clear();
    edit->insert(QString::fromUtf8(text));
}

// The text an edit or a static shows.
inline QString TextOf(DialogWindow& w, int32_t id) {
    if (auto* edit = qobject_cast<QLineEdit*>(w.ControlWidget(id))) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(w.ControlWidget(id))) {
        return label->text();
    }
    return {};
}

// Selects entry index of a drop-down list.
inline void Choose(DialogWindow& w, int32_t id, int index) {
    auto* combo = qobject_cast<QComboBox*>(w.ControlWidget(id));
    ASSERT_NE(combo, nullptr) << id;
    combo->setCurrentIndex(index);
}

inline QAbstractButton* Button(DialogWindow& w, int32_t id) {
    return qobject_cast<QAbstractButton*>(w.ControlWidget(id));
}

inline bool MarkShown(DialogWindow& w, int32_t id) {
    return !w.ControlWidget(id)->isHidden();
}

} // namespace mrv::test
