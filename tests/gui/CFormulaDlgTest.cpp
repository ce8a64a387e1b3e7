// The formula dialog's window over a real document: typed through "作成" and
// "置換", with its picture, and its expression kept in the settings file.
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "app/FormulaProfile.h"
#include "core/CSGEDoc.h"
#include "dialogs/FormulaDialog.h"
#include "dialogs/qt/QtShapeDialogRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/SettingsFile.h"
#include "tests/gui/DialogDriving.h"

namespace mrv {
namespace {

using namespace test;

// The cast gives null when the control is absent or is not a plain text edit, so the first
// callback asserts the result before it types.
QPlainTextEdit* ExpressionEdit(DialogWindow& w) {
    return qobject_cast<QPlainTextEdit*>(w.ControlWidget(FormulaDialog::kIdExpression));
}

TEST(CFormulaDlgTest, MakesTheSpanAndKeepsTheExpressionInTheSettingsFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("MRV.INI");
    std::unique_ptr<CSGEDoc> doc = CSGEDoc::Create();
    ASSERT_TRUE(doc->NewWaveform(1'000, 1'000)); // 1 ms of 1 us samples
    const std::string expression = "15*sin(2*pi*x)\n  * exp(-x)";
    {
        // Settings and runner live in this block alone, so the second half can get the expression
        // only from the file at the same path.
        SettingsFile settings(path);
        QtShapeDialogRunner runner;
        runner.SetProfile(&settings);
        doc->SetShapeDialogRunner(&runner);
        // The callback works the window while RunShapeDialog below is still running. An ASSERT
        // that fails in here leaves only the callback, not the test.
        SetShapeWindowHook([&](DialogWindow& w) {
            EXPECT_EQ(w.windowTitle(), QString::fromUtf8("数式"));
            QPlainTextEdit* edit = ExpressionEdit(w);
            ASSERT_NE(edit, nullptr);
            Choose(w, 1038, 1); // uS
            // 800 uS over samples of 1 us makes a span of 800 samples, hence the end of 800
            // checked below.
            Type(w, 1005, "800");
            // The field takes 1024 characters and no more.
            edit->setPlainText(QString(1100, QLatin1Char('1')));
            EXPECT_EQ(edit->toPlainText().size(), 1024);
            EXPECT_FALSE(MarkShown(w, FormulaDialog::kIdExpressionMark));
            edit->setPlainText("sin(");
            EXPECT_TRUE(MarkShown(w, FormulaDialog::kIdExpressionMark));
            EXPECT_TRUE(Button(w, 1125)->isEnabled()); // to say where and why
            // The expression has two lines, so it also proves that a line break survives the
            // settings file.
            edit->setPlainText(QString::fromStdString(expression));
            EXPECT_FALSE(MarkShown(w, FormulaDialog::kIdExpressionMark));
            ASSERT_TRUE(Button(w, 1125)->isEnabled());
            Button(w, 1125)->click();
            ASSERT_TRUE(Button(w, 1018)->isEnabled());
            QDir().mkpath(MRV_SNAPSHOT_DIR);
            EXPECT_TRUE(w.Snapshot().save(MRV_SNAPSHOT_DIR "/CFormulaDlg.png"));
            Button(w, 1018)->click();
        });
        uint32_t start = 0;
        uint32_t end = 0;
        ASSERT_TRUE(doc->RunShapeDialog(ShapeDialogKind::Formula, 0, start, end));
        EXPECT_EQ(end, 800u);
        // x runs from 0 to 1 over the span: sample 200 of 800 is x = 0.25, where sin(2*pi*x) is 1
        // and 15*exp(-0.25) remains.
        EXPECT_NEAR(doc->Samples()[200], 15 * std::exp(-0.25), 1e-12);
        // The runner dies with this block while the document lives on, so it is detached first.
        doc->SetShapeDialogRunner(nullptr);
        SetShapeWindowHook(nullptr);
    }

    // A new run of the program reads it back from the file.
    SettingsFile reopened(path);
    // The period is kept in thousandths of a microsecond, 800 uS as 800'000, with the unit it was
    // typed in beside it.
    EXPECT_EQ(ReadFormulaSettings(reopened), (FormulaSettings{expression, 800'000, kUnitUs}));
    QtShapeDialogRunner runner;
    runner.SetProfile(&reopened);
    doc->SetShapeDialogRunner(&runner);
    // Expectations inside a callback that never ran would pass unnoticed; this flag shows that it
    // did run.
    bool shown = false;
    SetShapeWindowHook([&](DialogWindow& w) {
        shown = true;
        EXPECT_EQ(ExpressionEdit(w)->toPlainText().toStdString(), expression);
        EXPECT_EQ(TextOf(w, 1005), QString("800"));
        // Rejecting the window makes RunShapeDialog return false.
        w.reject();
    });
    uint32_t start = 0;
    uint32_t end = 0;
    EXPECT_FALSE(doc->RunShapeDialog(ShapeDialogKind::Formula, 0, start, end));
    EXPECT_TRUE(shown);
    doc->SetShapeDialogRunner(nullptr);
    SetShapeWindowHook(nullptr);
}

} // namespace
} // namespace mrv
