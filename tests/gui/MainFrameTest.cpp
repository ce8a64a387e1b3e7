// The main window driven as a user would: New with a scripted timebase, a
// sine through the real dialog, Save as, close, Open again; its menus,
// toolbar, keys, status bar, dialog bar, context menus and dropped files; and
// pictures of it for a person to look at.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/MemoryProfile.h"
#include "app/RecentFiles.h"
#include "app/qt/CDialogBar.h"
#include "app/qt/CMainFrame.h"
#include "core/CSGEDoc.h"
#include "device/D2xxLibrary.h"
#include "dialogs/WaveTimeRunner.h"
#include "dialogs/qt/ShapeDialogWindow.h"
#include "gui/DialogWindow.h"
#include "gui/FileDialogFolder.h"
#include "recipe/RecipeBuild.h"
#include "view/qt/CSGEView.h"

namespace mrv {
namespace {

// The literals here are UTF-8 with Japanese text, so they are decoded explicitly before they are
// compared with what Qt widgets show.
QString U(const char* text) {
    return QString::fromUtf8(text);
}

// Hands out a fixed timebase instead of showing the timebase dialogs.
class ScriptedTimebase : public WaveTimeRunner {
public:
    // Returning true is the user's OK. The inputs are kept so a test can see what New proposed,
    // and the count tells whether New got as far as asking for a timebase.
    bool RunWaveTime(const WaveTimeInputs& inputs, TimebaseChoice& choice) override {
        proposed = inputs;
        ++calls;
        choice = answer;
        return true;
    }
    // Reports false and leaves the choice as it was, as a dialog that was cancelled would.
    bool RunWaveTimeChange(const WaveTimeChangeInputs&, TimebaseChoice&) override { return false; }

    // 1 ms divided by 1 us gives the 1000 samples the tests count on.
    TimebaseChoice answer{1'000'000, 1'000, 1'000}; // 1 ms of 1 us samples
    WaveTimeInputs proposed;
    int calls = 0;
};

// Calls `answer` with the next modal window of type T as soon as it runs.
template <typename T> void WhenModal(std::function<void(T*)> answer) {
    // A modal window blocks its caller in an event loop of its own, so the answer must come from a
    // timer armed before the command runs. The application owns the timer because this function
    // returns long before the window opens. Until a T turns up it goes on polling, and what
    // `answer` captures by reference has to live until then.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // Another kind of modal window gives null here and is left alone; the next tick looks
        // again.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before answering, since the answer may serve events and a further tick would
            // answer the same window twice. deleteLater, because the timer is still emitting the
            // signal this runs in.
            timer->stop();
            timer->deleteLater();
            answer(window);
        }
    });
    timer->start();
}

// Answers a file dialog with an absolute path. The name field gets the whole
// path, so the answer does not depend on which folder the dialog's
// asynchronous model has loaded or on the folder Qt remembers between runs.
void AcceptFileDialogWith(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    // The edit with this name belongs to Qt's own file dialog; where there is none, selectFile
    // above has to be enough.
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(path);
    // accept is protected in QFileDialog but public and virtual in QDialog, so the call through
    // the base class still reaches the override.
    static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which reads the name
}

// The object name of the next popup menu that opens within `run`, closed at once.
QString PopupOpenedBy(const std::function<void()>& run) {
    // `run` has to serve events while the menu is open, as a menu run with exec does, or the timer
    // would get no chance to tick. The name stays empty when no menu opened, which is how tests
    // check for "no menu here".
    QString opened;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->objectName();
            // Closing the menu ends its event loop and lets `run` return.
            menu->close();
        }
    });
    timer.start();
    run();
    timer.stop();
    return opened;
}

// The old text is cleared first because insert adds at the cursor. A failed ASSERT leaves just
// this helper, so the calling test goes on and shows its own failures too.
void Type(DialogWindow& w, int32_t id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(w.ControlWidget(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->clear();
    edit->insert(U(text));
}

// The index is the place in the drop-down list: in the sine dialog 1 is uS and 2 is mS. Choosing
// the entry that is already current sends no change signal.
void ChooseUnit(DialogWindow& w, int32_t id, int index) {
    auto* combo = qobject_cast<QComboBox*>(w.ControlWidget(id));
    ASSERT_NE(combo, nullptr) << id;
    combo->setCurrentIndex(index);
}

// Null when the id has no control or the control is no button.
QAbstractButton* Button(DialogWindow& w, int32_t id) {
    return qobject_cast<QAbstractButton*>(w.ControlWidget(id));
}

// One command can have several actions, such as a menu item and a tool button. The one on the tool
// bar is told apart by its "toolButton" property, and the tests read the command's enabled and
// checked state from it.
QAction* ToolButtonOf(CMainFrame& frame, CommandId id) {
    for (QAction* action : frame.ActionsOf(id)) {
        if (action->property("toolButton").toBool())
            return action;
    }
    return nullptr;
}

void SaveSnapshot(const QImage& image, const char* name) {
    // Saving an image does not create folders, so the folder is made first. A picture that can't
    // be written is recorded as a failure but does not end the test.
    QDir().mkpath(MRV_SNAPSHOT_DIR);
    EXPECT_TRUE(image.save(QStringLiteral(MRV_SNAPSHOT_DIR "/%1").arg(name))) << name;
}

// The window with one of its popups drawn where it opened.
QImage WindowWithMenu(CMainFrame& frame, QMenu& menu) {
    // A popup is a top-level window of its own, so grabbing the frame leaves it out and it has to
    // be painted in.
    QImage picture = frame.grab().toImage();
    QPainter painter(&picture);
    // The menu's position is in screen coordinates and is mapped to the frame's before drawing.
    painter.drawPixmap(frame.mapFromGlobal(menu.pos()), menu.grab());
    return picture;
}

// Every test starts with an empty document in a window that is already shown. New takes its
// timebase from the script, the sine dialog is typed through by EditWithSine, and modal windows
// are answered by timers armed with WhenModal. A watchdog runs beside all this and turns a message
// box nobody expected into a failure.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        doc = CSGEDoc::Create();
        ASSERT_TRUE(doc);
        frame = MakeFrame(*doc);
        // No message box may appear unless a test answers it itself.
        watchdog.setInterval(20);
        // An unanswered message box would block the test for good, so it is rejected and reported.
        // A test that expects a box must stop the watchdog first, or both this timer and the one
        // from WhenModal would go for the same box.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
                box->reject();
            }
        });
        watchdog.start();
    }
    void TearDown() override {
        watchdog.stop();
        // The hook is not part of the fixture, so it is cleared here as well and cannot reach into
        // the next test.
        SetShapeWindowHook(nullptr);
    }

    // Also used for a second window that opens what the first one saved. The frame works on `d`
    // and on the fixture's timebase, so both have to outlive it.
    std::unique_ptr<CMainFrame> MakeFrame(CSGEDoc& d) {
        auto f = std::make_unique<CMainFrame>(d);
        f->SetWaveTimeRunner(&timebase);
        f->resize(1100, 760);
        f->show();
        // Lets the show and layout events through, so that tests can read positions and take
        // pictures at once.
        QApplication::processEvents();
        return f;
    }

    // The sine dialog fills 1 ms with three 250 us cycles of 12 V around 1 V
    // and replaces the waveform with it.
    void EditWithSine(CMainFrame& f) {
        bool pressedWhileRunning = false;
        // Called while RunCommand below is still inside the dialog, which is the one moment when
        // the tool button must look pressed. It captures a local by reference and is therefore
        // removed right after the command.
        SetShapeWindowHook([&](DialogWindow& w) {
            pressedWhileRunning = ToolButtonOf(f, cmd::kShapeSine)->isChecked();
            ChooseUnit(w, 1038, 2); // mS
            Type(w, 1005, "1");
            ChooseUnit(w, 1014, 1); // uS
            Type(w, 1013, "250");
            // 62.5 us is a quarter of the 250 us cycle, so the sine starts at its lowest point, 1
            // - 12 = -11 V.
            Type(w, 1015, "62.5");
            Type(w, 1001, "12");
            Type(w, 1002, "1");
            Type(w, 1024, "3");
            Button(w, 1125)->click(); // 作成
            Button(w, 1018)->click(); // 置換
        });
        f.RunCommand(cmd::kShapeSine);
        SetShapeWindowHook(nullptr);
        // Without this, a dialog that did not open would go unnoticed here, since the hook's steps
        // would simply not run.
        EXPECT_TRUE(pressedWhileRunning);
        EXPECT_FALSE(ToolButtonOf(f, cmd::kShapeSine)->isChecked());
    }

    // Members are destroyed in reverse order, so the frame goes before the document and the
    // timebase it uses, and the folder goes last.
    QTemporaryDir dir;
    ScriptedTimebase timebase;
    std::unique_ptr<CSGEDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QTimer watchdog;
};

// One pass through the life of a file: new, edit, undo and redo, lock, save and close, then a
// second document and window that must show the same samples, cursor, total time and lock.
TEST_F(MainFrameTest, NewSineSaveCloseAndReopenKeepSamplesLockAndView) {
    SaveSnapshot(frame->grab().toImage(), "MainFrame-empty.png");
    EXPECT_EQ(frame->windowTitle(), U("無題 - MRV"));
    EXPECT_FALSE(ToolButtonOf(*frame, cmd::kFileSave)->isEnabled());

    frame->RunCommand(cmd::kFileNew);
    ASSERT_EQ(timebase.calls, 1);
    // Before any waveform exists New proposes 25 ms, in the nanoseconds the scripted answer also
    // uses.
    EXPECT_EQ(timebase.proposed.totalTime, 25'000'000);
    ASSERT_TRUE(doc->HasWaveform());
    EXPECT_EQ(doc->SampleCount(), 1000u);
    EXPECT_EQ(frame->DialogBar().FieldText(kReadoutTotalTime), U("1.000 mS"));
    EXPECT_EQ(frame->DialogBar().FieldText(kReadoutSamplingTime), U("1 uS"));
    EXPECT_FALSE(ToolButtonOf(*frame, cmd::kFileSave)->isEnabled()); // nothing changed yet

    EditWithSine(*frame);
    // The pointer is read again after undo and redo, so the test also relies on both changing the
    // samples in place.
    const double* s = doc->Samples();
    // Sample 0 is -11 V, sample 125 is a quarter cycle past the middle and 13 V, and 749 is the
    // last sample of the third cycle.
    for (int i : {0, 30, 125, 200, 749}) {
        const double expected = 1.0 + 12.0 * std::sin(2 * M_PI * (i - 62.5) / 250.0);
        ASSERT_NEAR(s[i], expected, 1e-9) << i;
    }
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(ToolButtonOf(*frame, cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(ToolButtonOf(*frame, cmd::kEditUndo)->isEnabled());
    QAction* redo = frame->ActionsOf(cmd::kEditRedo).front();
    EXPECT_FALSE(redo->isEnabled());
    frame->RunCommand(cmd::kEditUndo);
    // Back to the zero the new waveform held. There was a single edit, so undo is then used up and
    // redo becomes available.
    EXPECT_EQ(s[30], 0.0);
    EXPECT_FALSE(ToolButtonOf(*frame, cmd::kEditUndo)->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(frame->DialogBar().FieldText(kReadoutCursorTime), U("0.000 mS")); // the edit's start
    frame->RunCommand(cmd::kEditRedo);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(ToolButtonOf(*frame, cmd::kEditUndo)->isEnabled());
    EXPECT_NEAR(s[30], 1.0 + 12.0 * std::sin(2 * M_PI * (30 - 62.5) / 250.0), 1e-9);
    // The cursor went to the end of the edited span.
    const QString cursorTime = frame->DialogBar().FieldText(kReadoutCursorTime);
    // The edit covered all 1000 samples, so its end is 1000 us, one past the last sample.
    EXPECT_EQ(cursorTime, U("1.000 mS"));
    SaveSnapshot(frame->grab().toImage(), "MainFrame-waveform.png");

    // Locking must turn the shape commands off; the same is checked on the reopened file, which
    // shows that the lock is saved with it.
    frame->RunCommand(cmd::kEditLock);
    EXPECT_TRUE(frame->ActionsOf(cmd::kEditLock).front()->isChecked());
    EXPECT_FALSE(ToolButtonOf(*frame, cmd::kShapeSine)->isEnabled());

    // Save goes to Save as for a new waveform, proposing its name.
    const QString path = dir.filePath(QStringLiteral("sine.mrv"));
    QString proposed;
    // Armed before the command, because RunCommand returns after the file dialog has closed. The
    // captured locals are still alive then.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        proposed = dialog->selectedFiles().value(0);
        AcceptFileDialogWith(dialog, path);
    });
    frame->RunCommand(cmd::kFileSave);
    EXPECT_TRUE(proposed.endsWith(U("無題.mrv"))) << proposed.toStdString();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(frame->windowTitle(), U("sine.mrv - MRV"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(ToolButtonOf(*frame, cmd::kFileSave)->isEnabled());

    // Copied now, because `s` points into the document that is reset a few lines further on.
    const std::vector<double> saved(s, s + doc->SampleCount());
    // If a question came up after all, the watchdog would report it.
    EXPECT_TRUE(frame->close()); // saved: no question
    // The frame has to go before the document it works on.
    frame.reset();
    doc.reset();

    auto doc2 = CSGEDoc::Create();
    ASSERT_TRUE(doc2);
    auto frame2 = MakeFrame(*doc2);
    WhenModal<QFileDialog>([&](QFileDialog* dialog) { AcceptFileDialogWith(dialog, path); });
    frame2->RunCommand(cmd::kFileOpen);
    ASSERT_TRUE(doc2->HasWaveform());
    ASSERT_EQ(doc2->SampleCount(), saved.size());
    // Compared without a tolerance: the file must give back every double exactly.
    for (size_t i = 0; i < saved.size(); ++i)
        ASSERT_EQ(doc2->Samples()[i], saved[i]) << i;
    EXPECT_EQ(frame2->windowTitle(), U("sine.mrv - MRV"));
    // The cursor position comes from the file, since this window has not moved it.
    EXPECT_EQ(frame2->DialogBar().FieldText(kReadoutCursorTime), cursorTime);
    EXPECT_EQ(frame2->DialogBar().FieldText(kReadoutTotalTime), U("1.000 mS"));
    EXPECT_TRUE(frame2->ActionsOf(cmd::kEditLock).front()->isChecked());
    EXPECT_FALSE(ToolButtonOf(*frame2, cmd::kShapeSine)->isEnabled());
    EXPECT_FALSE(ToolButtonOf(*frame2, cmd::kFileSave)->isEnabled());
    EXPECT_TRUE(frame2->close());
}

TEST_F(MainFrameTest, SavePromptAsksWithWarningAndCancelKeepsTheWindow) {
    watchdog.stop(); // this test answers the question itself
    frame->RunCommand(cmd::kFileNew);
    EditWithSine(*frame);
    ASSERT_TRUE(doc->IsModified());

    // The message box is gone once it is answered, so what it showed is copied out for the checks
    // that follow.
    struct Seen {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QStringList captions; // Yes, No, Cancel, without their "(&Y)" accelerators
        QString title;
    };
    // Returns at once and fills `seen` later, when the box opens, so the struct must still exist
    // at that time.
    auto answerWith = [](Seen& seen, QMessageBox::StandardButton button) {
        WhenModal<QMessageBox>([&seen, button](QMessageBox* box) {
            seen = {box->text(), box->icon(), box->standardButtons(), {}, box->windowTitle()};
            for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
                // A caption such as "はい(&Y)" becomes "はい"; the pattern matches just at the end of
                // the text.
                seen.captions << box->button(b)->text().remove(QRegularExpression("\\(&.\\)$"));
            }
            // NoButton stands for a user who closes the box without choosing.
            if (button == QMessageBox::NoButton)
                box->reject(); // the close box
            else
                box->button(button)->click();
        });
    };

    Seen cancelled;
    answerWith(cancelled, QMessageBox::Cancel);
    // close gives false when the window refuses to close, which is what Cancel must lead to.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(cancelled.text, U("無題 の内容は変更されています。\n\n変更を保存しますか？"));
    EXPECT_EQ(cancelled.icon, QMessageBox::Warning);
    EXPECT_EQ(cancelled.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(cancelled.captions, QStringList({U("はい"), U("いいえ"), U("キャンセル")}));
    EXPECT_EQ(cancelled.title, U("MRV"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(doc->IsModified());

    Seen closedBox;
    // Closing the box has to count as Cancel and not as No: the edited waveform must survive.
    answerWith(closedBox, QMessageBox::NoButton);
    frame->RunCommand(cmd::kFileNew);
    EXPECT_FALSE(closedBox.text.isEmpty());
    EXPECT_EQ(timebase.calls, 1); // closing the box stopped New
    EXPECT_TRUE(doc->IsModified());

    Seen discarded;
    // No closes the window without saving, and no file dialog is answered here.
    answerWith(discarded, QMessageBox::No);
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(discarded.text.isEmpty());
}

// The action of the file menu with this object name, after the menu was
// about to show (which refreshes its recent files).
QAction* FileMenuItem(CMainFrame& frame, const QString& name) {
    QMenu* file = frame.MenuBarPopup(U("ファイル(&F)"));
    // The menu is not really opened, so the signal that refreshes its recent files is sent by
    // hand. Tests ask for an item anew each time instead of keeping the pointer over a refresh.
    // Null means there is no such item.
    emit file->aboutToShow();
    for (QAction* action : file->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

TEST_F(MainFrameTest, FileMenuListsRecentFilesAndDialogsStartInTheLastFolder) {
    MemoryProfile profile;
    RecentFiles recent(profile);
    frame->SetRecentFiles(&recent);
    // The profile is a local of this test, so the setting is taken back on the last line.
    SetFileDialogProfile(&profile);
    // Nothing to print and nothing in the recent list before the first waveform.
    EXPECT_FALSE(FileMenuItem(*frame, QStringLiteral("PrintItem"))->isEnabled());
    EXPECT_EQ(FileMenuItem(*frame, QStringLiteral("RecentFile1")), nullptr);

    frame->RunCommand(cmd::kFileNew);
    EditWithSine(*frame);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    const QString first = dir.filePath(QStringLiteral("sub/a&b.mrv"));
    const QString second = dir.filePath(QStringLiteral("sub/c.mrv"));
    // Each file saved goes to the front of the list, so the second one becomes entry 1 and the
    // first moves to entry 2.
    for (const QString& path : {first, second}) {
        WhenModal<QFileDialog>([&](QFileDialog* d) { AcceptFileDialogWith(d, path); });
        frame->RunCommand(cmd::kFileSaveAs);
    }
    EXPECT_TRUE(FileMenuItem(*frame, QStringLiteral("PrintItem"))->isEnabled());
    EXPECT_TRUE(FileMenuItem(*frame, QStringLiteral("PrintPreviewItem"))->isEnabled());
    ASSERT_NE(FileMenuItem(*frame, QStringLiteral("RecentFile2")), nullptr);
    EXPECT_EQ(FileMenuItem(*frame, QStringLiteral("RecentFile1"))->text(), U("&1 ") + second);
    // A "&" in a name is shown as it is, not taken as a mnemonic.
    EXPECT_EQ(FileMenuItem(*frame, QStringLiteral("RecentFile2"))->text(),
              U("&2 ") + dir.filePath(QStringLiteral("sub/a&&b.mrv")));

    // The next dialog starts where the last file went.
    QString startedIn;
    // The folder is read and the dialog rejected, so Open changes nothing and the current file
    // stays c.mrv.
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        startedIn = d->directory().absolutePath();
        d->reject();
    });
    frame->RunCommand(cmd::kFileOpen);
    EXPECT_EQ(startedIn, dir.filePath(QStringLiteral("sub")));

    // Chosen from the menu: opened at once (saved, so no question).
    FileMenuItem(*frame, QStringLiteral("RecentFile2"))->trigger();
    EXPECT_EQ(frame->Controller().FilePath(), first.toStdString());
    // Opening entry 2 moved it to the front. Its status tip holds the path as it is, with a single
    // "&", unlike the menu text above.
    EXPECT_EQ(FileMenuItem(*frame, QStringLiteral("RecentFile1"))->statusTip(), first);

    // A file that is gone: the reader's message, and it leaves the list.
    ASSERT_TRUE(QFile::remove(second));
    // The message is expected this time, and the watchdog would count it as a failure.
    watchdog.stop();
    QString said;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        said = box->text();
        box->accept();
    });
    FileMenuItem(*frame, QStringLiteral("RecentFile2"))->trigger();
    watchdog.start();
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(recent.List(), std::vector<std::string>{first.toStdString()});
    EXPECT_EQ(FileMenuItem(*frame, QStringLiteral("RecentFile2")), nullptr);
    // An open that fails leaves the file that was open in place.
    EXPECT_EQ(frame->Controller().FilePath(), first.toStdString());

    // The print preview shows the page and closes without a word.
    bool previewed = false;
    // The preview is modal as well, so it has to be closed from a timer while the trigger below
    // waits.
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        previewed = true;
        preview->reject();
    });
    FileMenuItem(*frame, QStringLiteral("PrintPreviewItem"))->trigger();
    EXPECT_TRUE(previewed);
    // From here on file dialogs no longer touch the profile, which ends with this test.
    SetFileDialogProfile(nullptr);
}

// The picture at the top of the README: an example recipe's waveform in the window.
TEST_F(MainFrameTest, PictureOfAnExampleWaveform) {
    std::ifstream file(MRV_SOURCE_DIR "/examples/formula-chirp.recipe");
    std::stringstream text;
    text << file.rdbuf();
    RecipeOutcome outcome;
    ASSERT_TRUE(BuildRecipe(text.str(), {}, outcome));
    // The recipe is saved and then opened like any waveform file, so the picture shows the
    // window's own way of presenting a file.
    const std::string path = dir.filePath(QStringLiteral("formula-chirp.mrv")).toStdString();
    std::string message;
    ASSERT_TRUE(SaveRecipeOutcome(path, outcome, message)) << message;
    ASSERT_TRUE(frame->OpenWaveformFile(path));
    QApplication::processEvents();
    SaveSnapshot(frame->grab().toImage(), "MainFrame-example.png");
}

TEST_F(MainFrameTest, MenusHoldTheItemsInOrder) {
    // "-" a separator, ">" a sub-popup.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"ファイル(&F)",
         {"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "上書き保存(&S)\tCtrl+S",
          "名前を付けて保存(&A)...", "-", "図として保存(&G)...", "-", "MRVの終了(&X)", "-",
          "印刷(&P)...\tCtrl+P", "印刷プレビュー(&V)..."}},
        {"編集(&E)",
         {"元に戻す(&U)\tCtrl+Z", "やり直し(&R)\tCtrl+Y", "-", "トータル時間変更(&T)", "-",
          "編集禁止(&D)"}},
        {"波形(&W)",
         {"正弦波(&S)", "矩形波(&P)", "直流波形(&D)", "ランプ波形(&R)", "指数関数波形(&E)",
          "ランダムノイズ(&N)", "-", "波形修正(&M)", "外部データ(&F)", "数式(&Q)...",
          // Added after the specified items: the output check and the seam fixes, the analysis.
          "-", "出力の確認(&C)", "端を合わせる(&J)...", "両端をゼロへ(&Z)...", "-", "解析(&A)..."}},
        {"表示(&V)",
         {">ズーム(&Z)", "-", ">カーソル(&C)", "-", ">タイムマーク(&M)", "-", ">電圧軸(&A)",
          "全体図(&O)", "-", "出力レベルで表示(&E)"}},
        {"出力(&O)", {"波形データ出力(&W)"}},
        {"ヘルプ(&H)", {"MRV のバージョン情報(&A)"}},
    };
    // The actions of the menu bar are the popups' titles, in the order in which they stand.
    const QList<QAction*> popups = frame->menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    for (size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(popups[p]->text(), U(expected[p].first));
        QMenu* menu = popups[p]->menu();
        ASSERT_NE(menu, nullptr);
        std::vector<QString> items;
        // The text of an item includes the tab and the key shown beside it, so the shortcuts in
        // the table are checked along with the wording and the order.
        for (QAction* a : menu->actions())
            items.push_back(a->isSeparator() ? U("-")
                                             : (a->menu() ? U(">") : QString()) + a->text());
        std::vector<QString> want;
        for (const char* t : expected[p].second)
            want.push_back(U(t));
        EXPECT_EQ(items, want) << expected[p].first;
    }

    auto texts = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            list << (a->isSeparator() ? U("-") : a->text());
        return list;
    };
    const QStringList zoom = {U("全体表示(&N)"),
                              U("標準拡大(&S)"),
                              U("最大表示(&M)"),
                              U("拡大(&U)"),
                              U("縮小(&D)"),
                              U("-"),
                              U("現在の拡大を標準に設定(&C)"),
                              U("既定標準拡大に戻す(&I)")};
    const QStringList cursor = {U("タイムマークへ移動"),
                                U("開始点へ移動"),
                                U("最終編集後へ移動"),
                                U("一つ前へ移動"),
                                U("一つ後へ移動"),
                                U("指定位置へ移動"),
                                U("-"),
                                U("タイムマークを設置")};
    const QStringList mark = {U("カーソル位置に設置"),
                              U("開始点に設置"),
                              U("最終編集後に設置"),
                              U("指定位置に設置"),
                              U("-"),
                              U("カーソル位置へ移動"),
                              U("開始点へ移動"),
                              U("最終編集後へ移動"),
                              U("指定位置へ移動"),
                              U("-"),
                              U("削除")};
    // Entry 3 of the menu bar is "表示(&V)". Its first sub-popups stand at 0, 2, 4 and 6 because a
    // separator follows each of the first three.
    const QList<QAction*> sub = popups[3]->menu()->actions();
    EXPECT_EQ(texts(sub[0]->menu()), zoom);
    EXPECT_EQ(texts(sub[2]->menu()), cursor);
    EXPECT_EQ(texts(sub[4]->menu()), mark);
    EXPECT_EQ(texts(sub[6]->menu()),
              QStringList({U("電圧軸を拡大(&U)"), U("電圧軸を縮小(&D)"),
                           U("表示範囲に合わせる(&F)"), U("±11V に戻す(&S)")}));
    // The cursor and time mark context menus must match the sub-popups item for item, while the
    // zoom one holds just the two settings, without mnemonics.
    EXPECT_EQ(texts(frame->ContextMenu(ContextMenuKind::Cursor)), cursor);
    EXPECT_EQ(texts(frame->ContextMenu(ContextMenuKind::TimeMark)), mark);
    EXPECT_EQ(texts(frame->ContextMenu(ContextMenuKind::Zoom)),
              QStringList({U("現在の拡大を標準に設定"), U("既定標準拡大に戻す")}));

    // Without a waveform only New, Open, Exit and About are enabled.
    for (QAction* popup : popups) {
        // Separators and sub-popup titles carry no command of their own and are passed over; the
        // items inside the sub-popups are not looked at here.
        for (QAction* a : popup->menu()->actions()) {
            if (a->isSeparator() || a->menu() != nullptr)
                continue;
            // The command id is stored as the action's data, and the expectation follows from it
            // alone.
            const CommandId id = a->data().toInt();
            const bool expectEnabled = id == cmd::kFileNew || id == cmd::kFileOpen ||
                                       id == cmd::kAppExit || id == cmd::kAbout;
            EXPECT_EQ(a->isEnabled(), expectEnabled) << a->text().toStdString();
        }
    }
}

TEST_F(MainFrameTest, ToolBarKeysAndStatusTexts) {
    QToolBar& bar = frame->ToolBar();
    QStringList layout;
    // The tool tips and the separators together spell out the layout, so a moved, missing or
    // additional button shows up in one comparison.
    for (QAction* a : bar.actions()) {
        if (a->isSeparator()) {
            layout << U("|");
            continue;
        }
        layout << a->toolTip();
        // A button without a picture would give a null pixmap or one of another size.
        const QPixmap picture = a->icon().pixmap(QSize(16, 15));
        EXPECT_FALSE(picture.isNull()) << a->toolTip().toStdString();
        EXPECT_EQ(picture.size(), QSize(16, 15)) << a->toolTip().toStdString();
    }
    EXPECT_EQ(layout,
              QStringList({U("新規ファイル"),   U("開く"),       U("保存"),       U("|"),
                           U("元に戻す"),       U("|"),          U("正弦波"),     U("矩形波"),
                           U("直流"),           U("ランプ"),     U("指数関数"),   U("ノイズ"),
                           U("波形修正"),       U("外部データ"), U("数式"),       U("|"),
                           U("全体表示"),       U("標準拡大"),   U("最大表示"),   U("拡大"),
                           U("縮小"),           U("|"),          U("出力"),       U("|"),
                           U("バージョン情報"), U("|"),          U("出力の確認"), U("解析")}));
    // The pictures enlarged, for a person to judge.
    const QImage strip = bar.grab().toImage();
    // Three times the size, since a picture of 16 by 15 pixels is hard to judge by eye.
    SaveSnapshot(strip.scaled(strip.size() * 3), "MainFrame-toolbar.png");
    EXPECT_EQ(bar.allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar.isMovable());

    // Each key is bound to its command on the window.
    const std::vector<std::pair<CommandId, QKeySequence>> keys = {
        {cmd::kFileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {cmd::kFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {cmd::kFileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {cmd::kEditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {cmd::kEditUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {cmd::kEditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {cmd::kEditRedo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    // Several actions can share a command id, so it is enough that one of those on the window has
    // the key. Undo and redo each answer to two keys.
    for (const auto& [id, key] : keys) {
        bool bound = false;
        for (QAction* a : frame->actions())
            bound = bound || (a->data().toInt() == id && a->shortcuts().contains(key));
        EXPECT_TRUE(bound) << id << " " << key.toString().toStdString();
    }
    // Print and the clipboard actions are found by object name instead of by command id; null when
    // the window has none of that name.
    auto actionNamed = [&](const char* name) -> QAction* {
        for (QAction* a : frame->actions()) {
            if (a->objectName() == QLatin1String(name))
                return a;
        }
        return nullptr;
    };
    ASSERT_NE(actionNamed("Print"), nullptr);
    EXPECT_TRUE(actionNamed("Print")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_P)));
    // These are off while nothing can be copied or pasted, but must still hold both of their keys.
    for (const char* name : {"Copy", "Paste", "Cut"}) {
        ASSERT_NE(actionNamed(name), nullptr) << name;
        EXPECT_FALSE(actionNamed(name)->isEnabled()) << name;
        EXPECT_EQ(actionNamed(name)->shortcuts().size(), 2) << name;
    }

    // Idle text, and a command's status text while it is highlighted.
    auto* pane = frame->statusBar()->findChild<QLabel*>(QStringLiteral("MessagePane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), U("ﾚﾃﾞｨ"));
    // Does by hand what highlighting the button does: the window is sent the action's status text
    // and shows it.
    ToolButtonOf(*frame, cmd::kFileNew)->showStatusText(frame.get());
    EXPECT_EQ(frame->statusBar()->currentMessage(), U("新規にファイルを作成"));
    EXPECT_EQ(frame->ActionsOf(cmd::kEditRedo).front()->statusTip(), U("元に戻した動作をやり直す"));
    // The message pane and four more.
    EXPECT_EQ(frame->statusBar()->findChildren<QLabel*>().size(), 5);

    EXPECT_EQ(frame->minimumSize(), QSize(710, 500));
    EXPECT_TRUE(frame->acceptDrops());
}

TEST_F(MainFrameTest, OutputCommandSaysWhyWithoutTheConverterLibrary) {
    // The library is not tied to this window, so one that is still loaded from elsewhere must go
    // first.
    UnloadD2xxLibrary();
    EXPECT_FALSE(frame->LoadDeviceLibrary("/nonexistent/libftd2xx.so"));
    // Puts the reason for the failed load into the actions before they are checked. Without a
    // waveform they would be disabled anyway, so it is the status text that proves the point.
    frame->UpdateCommandStates();
    const std::vector<QAction*> actions = frame->ActionsOf(cmd::kWaveformOutput);
    ASSERT_EQ(actions.size(), 2u); // the menu item and the tool button
    for (QAction* action : actions) {
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(action->statusTip().startsWith(U("変換ライブラリを読み込めません: ")))
            << action->statusTip().toStdString();
        EXPECT_TRUE(action->statusTip().contains(U("/nonexistent/libftd2xx.so")));
    }
    // UpdateCommandStates is not called this time: loading the library must itself bring the usual
    // text back, on the same actions.
    ASSERT_TRUE(frame->LoadDeviceLibrary(MRV_SIM_LIBRARY));
    for (QAction* action : actions) {
        EXPECT_EQ(action->statusTip(), U("波形データの出力"));
    }
    // Leaves no library behind for the tests that follow.
    UnloadD2xxLibrary();
}

TEST_F(MainFrameTest, DialogBarHasItsFieldsAndButtons) {
    CDialogBar& bar = frame->DialogBar();
    EXPECT_EQ(frame->dockWidgetArea(&bar), Qt::TopDockWidgetArea);
    EXPECT_EQ(bar.allowedAreas(), Qt::AllDockWidgetAreas);
    // The ids of the read-outs; each must exist, and must not let the user type into it.
    for (int32_t id : {1008, 1009, 1005, 1006, 1011, 1012, 1013, 1007}) {
        ASSERT_NE(bar.Field(id), nullptr) << id;
        EXPECT_TRUE(bar.Field(id)->isReadOnly()) << id;
    }
    const std::vector<std::pair<CommandId, const char*>> buttons = {{cmd::kStepBack, "←"},
                                                                    {cmd::kStepForward, "→"},
                                                                    {cmd::kPageBack, "≪"},
                                                                    {cmd::kPageForward, "≫"}};
    for (const auto& [id, text] : buttons) {
        // Checked for null first, because the next lines use the button and a missing one would
        // end the whole program.
        ASSERT_NE(bar.Button(id), nullptr) << id;
        EXPECT_EQ(bar.Button(id)->text(), U(text));
        EXPECT_FALSE(bar.Button(id)->isEnabled()) << id; // no waveform
    }
    QStringList labels;
    // Just these captions are asked for, so further labels may stand on the bar.
    for (QLabel* label : bar.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"トータル時間", "サンプリング", "時間", "電圧",
                             "カーソル－タイムマーク", "マウス－カーソル"})
        EXPECT_TRUE(labels.contains(U(text))) << text;
}

TEST_F(MainFrameTest, RightClickOpensTheMenuOfTheArea) {
    CSGEView& view = frame->View();
    // Sends the event straight to the view, with the same point in screen coordinates, and gives
    // the name of the menu it opened or an empty string.
    auto rightClickAt = [&](QPoint at) {
        return PopupOpenedBy([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
            QApplication::sendEvent(&view, &event);
        });
    };
    const Rect plot = view.Renderer().Layout().plotArea;
    const QPoint plotCentre((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
    // Qt builds the empty result from a popup that did not open, so the view must stay quiet while
    // there is nothing to act on.
    EXPECT_EQ(rightClickAt(plotCentre), QString()); // no waveform: nothing

    frame->RunCommand(cmd::kFileNew);
    ASSERT_TRUE(doc->HasWaveform());
    // Read again, because the plot may be laid out differently once there is a waveform.
    const Rect plotNow = view.Renderer().Layout().plotArea;
    const QPoint centre((plotNow.left + plotNow.right) / 2, (plotNow.top + plotNow.bottom) / 2);
    EXPECT_EQ(rightClickAt(centre), U("波形(&W)"));
    // The cursor stands at sample 0, the plot's left column.
    const Rect strip = view.Renderer().Layout().cursorStrip;
    EXPECT_EQ(rightClickAt(QPoint(plotNow.left, strip.top + 2)), U("Cursor"));
    // The same strip 40 pixels further right is away from the cursor and must open nothing.
    EXPECT_EQ(rightClickAt(QPoint(plotNow.left + 40, strip.top + 2)), QString());
    // Two heights near the top edge are tried, and both belong to the zoom area.
    EXPECT_EQ(rightClickAt(QPoint(centre.x(), 5)), U("Zoom"));
    EXPECT_EQ(rightClickAt(QPoint(centre.x(), 20)), U("Zoom"));

    // A picture of the window with the shape menu open.
    QMenu* shapes = frame->MenuBarPopup(U("波形(&W)"));
    ASSERT_NE(shapes, nullptr);
    QAction* title = shapes->menuAction();
    // Opens the popup from the menu bar without waiting for it to close, so the test can go on and
    // take the picture.
    frame->menuBar()->setActiveAction(title);
    QApplication::processEvents();
    ASSERT_TRUE(shapes->isVisible());
    SaveSnapshot(WindowWithMenu(*frame, *shapes), "MainFrame-menu.png");
    shapes->close();
}

// Read-out 1007 is measured from the cursor of the waveform shown: a new or
// an opened waveform starts without it until the mouse moves again.
TEST_F(MainFrameTest, MouseReadoutStartsEmptyForEachWaveform) {
    frame->RunCommand(cmd::kFileNew);
    const QString path = dir.filePath(QStringLiteral("mouse.mrv"));
    // Saved through the controller, so no file dialog opens. The waveform is unchanged, and the
    // second New below therefore asks no question.
    ASSERT_TRUE(frame->Controller().SaveWaveformFile(path.toStdString()));
    CSGEView& view = frame->View();
    // A mouse move with no button pressed over the middle of the plot, followed by the text that
    // the read-out then shows.
    auto hoverPlot = [&] {
        const Rect plot = view.Renderer().Layout().plotArea;
        const QPointF at((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        return frame->DialogBar().FieldText(kReadoutMouseInterval);
    };
    const QString hovered = hoverPlot();
    // The unit is checked and not the number, which depends on the width of the plot.
    EXPECT_TRUE(hovered.endsWith(U(" uS"))) << hovered.toStdString();

    frame->RunCommand(cmd::kFileNew);
    EXPECT_EQ(frame->DialogBar().FieldText(kReadoutMouseInterval), QString());
    // The timebase, the cursor at the start and the mouse position are the same as before, so the
    // text must be the same too.
    EXPECT_EQ(hoverPlot(), hovered);
    ASSERT_TRUE(frame->OpenWaveformFile(path.toStdString()));
    EXPECT_EQ(frame->DialogBar().FieldText(kReadoutMouseInterval), QString());
}

TEST_F(MainFrameTest, DroppedFilesOpenOnlyTheFirstWaveformFile) {
    frame->RunCommand(cmd::kFileNew);
    // The extension is in capitals on purpose: a drop must recognise it all the same.
    const QString path = dir.filePath(QStringLiteral("drop.MRV"));
    ASSERT_TRUE(frame->Controller().SaveWaveformFile(path.toStdString()));

    auto doc2 = CSGEDoc::Create();
    ASSERT_TRUE(doc2);
    auto frame2 = MakeFrame(*doc2);
    // Sends the two events of a drop one after the other. The events keep a pointer to the data,
    // which is why it stays alive until both have been handled.
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 200), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame2.get(), &enter);
        // Files are accepted on entering whatever they are; which one opens is decided at the
        // drop.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(50, 200), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame2.get(), &event);
    };
    // No such file is created, since its name alone has to rule it out.
    const QUrl text = QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt")));
    drop({text, QUrl::fromLocalFile(path)});
    EXPECT_FALSE(doc2->HasWaveform()); // the first file decides
    // The same two files the other way round: now the waveform comes first, opens, and the text
    // file behind it is ignored.
    drop({QUrl::fromLocalFile(path), text});
    EXPECT_TRUE(doc2->HasWaveform());
    EXPECT_EQ(frame2->windowTitle(), U("drop.MRV - MRV"));
}

} // namespace
} // namespace mrv
