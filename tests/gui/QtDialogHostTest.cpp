/*
 * Checks that pipe-separated file filters are turned into Qt's form, with spaces between patterns
 * and two semicolons between filters, and that a modal message box has the expected title and
 * answer.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "gui/QtDialogHost.h"

namespace mrv {
namespace {

TEST(QtDialogHostTest, FileFiltersBecomeQtFilters) {
    const struct {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"MRVファイル (*.mrv)|*.mrv||", "MRVファイル (*.mrv)"},
        {"MORAV-7 MORAV-72ファイル (*.mrq;*.mrv)|*.mrq;*.mrv|すべてのファイル (*.*)|*.*||",
         "MORAV-7 MORAV-72ファイル (*.mrq *.mrv);;すべてのファイル (*)"},
        {"Data|*.csv;*.txt", "Data (*.csv *.txt)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToQtFileFilter(c.filter), QString::fromUtf8(c.expected)) << c.filter;
    }
}

TEST(QtDialogHostTest, MessageBoxesCarryTheProgramsName) {
    QString title;
    // Must be queued before the blocking call: the box's own event loop runs it, and without the
    // click ShowMessageBox would wait for a user.
    QTimer::singleShot(0, [&title] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        }
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "text", MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_EQ(title, QString("MRV"));
}

} // namespace
} // namespace mrv
