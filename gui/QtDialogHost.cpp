/*
 * Puts up modal message boxes and file choosers over a host window and switches the application's
 * wait cursor. Message requests pass straight to the free box function. A file request has its
 * start path and filter string turned into Qt's forms, runs a dialog, and hands the choice back as
 * UTF-8 after it has been remembered for later dialogs. The host's own state is the window pointer
 * and a count of the wait cursors it has pushed.
 */
#include "gui/QtDialogHost.h"

#include "gui/FileDialogFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace mrv {

MessageAnswer ShowMessageBox(QWidget* parent, const std::string& text, MessageButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(QString::fromUtf8(kProgramCaption));
    box.setIcon(QMessageBox::NoIcon);
    box.setText(QString::fromStdString(text));
    // With both buttons, Escape or closing the box counts as Cancel; with Ok alone it counts as
    // Ok, so a plain notice never answers Cancel when dismissed.
    if (buttons == MessageButtons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    return answer == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

QString ToQtFileFilter(const std::string& filter) {
    const QStringList fields = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Fields pair up as description and patterns; an empty description ends the list and a last
    // description without patterns is dropped. "All|*.*||" gives "All (*)".
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].isEmpty()) {
            break;
        }
        QString name = fields[i];
        // The description's own parenthesised part is cut, since the patterns are appended in
        // parentheses below and would otherwise appear twice.
        const int paren = name.indexOf('(');
        if (paren >= 0) {
            name = name.left(paren).trimmed();
        }
        QStringList patterns = fields[i + 1].split(';');
        patterns.removeAll(QString());
        // "*.*" means every file, also those without a dot in their name.
        for (QString& pattern : patterns) {
            if (pattern == QStringLiteral("*.*")) {
                pattern = QStringLiteral("*");
            }
        }
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
    }
    return filters.join(QStringLiteral(";;"));
}

QtDialogHost::~QtDialogHost() {
    // Override cursors stack application-wide, so any still pushed here would outlive the host.
    // Each call lowers the depth, which ends the loop.
    while (waitDepth_ > 0) {
        SetWaitCursor(false);
    }
}

MessageAnswer QtDialogHost::ShowMessage(const std::string& text, MessageButtons buttons) {
    return ShowMessageBox(window_, text, buttons);
}

void QtDialogHost::SetWaitCursor(bool on) {
    // Calls nest: two on need two off. An off without a matching on is ignored, so it cannot pop a
    // cursor pushed elsewhere.
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitDepth_;
    } else if (waitDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitDepth_;
    }
}

bool QtDialogHost::ChooseFile(const FileRequest& request, std::string& path) {
    const QString title = QString::fromStdString(request.title);
    const QString start = FileDialogStart(QString::fromStdString(request.initialPath));
    const QString filter = ToQtFileFilter(request.filter);
    QString chosen;
    if (request.save) {
        // Built by hand because the static save function takes no default suffix, which Qt appends
        // to a name typed without one.
        QFileDialog dialog(window_, title, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.defaultExtension.empty()) {
            QString suffix = QString::fromStdString(request.defaultExtension);
            if (suffix.startsWith('.')) {
                suffix.remove(0, 1);
            }
            dialog.setDefaultSuffix(suffix);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().first();
        }
    } else {
        chosen = QFileDialog::getOpenFileName(window_, title, start, filter);
    }
    // Empty means the user cancelled: path keeps its old value and nothing is remembered.
    if (chosen.isEmpty()) {
        return false;
    }
    RememberFileDialogChoice(chosen);
    path = chosen.toStdString();
    return true;
}

} // namespace mrv
