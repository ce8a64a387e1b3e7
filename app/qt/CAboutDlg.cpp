/*
 * Builds the About dialog as a three-column grid with the icon, the text lines and the button. All
 * of it is set up in the constructor, while the version line and the icon come from free functions
 * that can be used without the dialog. ProgramIcon registers the resources itself, so its callers
 * need no set-up.
 */
#include "app/qt/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/StartupSettings.h"

// The icon lives in a static library, whose resource registration the linker
// would drop unless something refers to it.
static void InitAppResources() {
    // The macro declares a function, so it cannot be used inside a namespace; that is why this
    // helper stands outside mrv.
    Q_INIT_RESOURCE(app);
}

namespace mrv {

namespace {

constexpr char kAboutLicence[] = "GNU General Public License version 3 以降 (GPL-3.0-or-later)";

} // namespace

QString AboutVersionLine() {
    return QStringLiteral("MRV Version ") + QString::fromUtf8(kVersionText);
}

QIcon ProgramIcon() {
    // Must run before the ":/app" paths below are used, or the images may not be found.
    InitAppResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/app/mrv-%1.png").arg(size), QSize(size, size));
    return icon;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    setWindowIcon(ProgramIcon());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    version_ = new QLabel(AboutVersionLine(), this);
    // The object name is the control number as text, "1119", by which findChild can reach the
    // label.
    version_->setObjectName(QString::number(kAboutVersionControl));
    auto* description = new QLabel(QString::fromUtf8(kAboutDescription), this);
    description->setObjectName(QStringLiteral("Description"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->setOrientation(Qt::Vertical);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    // The numbers are row, column, row span and column span. The icon and the button box both span
    // rows 0 and 1, which leaves row 2 to the licence line.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(version_, 0, 1);
    layout->addWidget(description, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    // Below the lines above, which keep their places.
    auto* licence = new QLabel(QString::fromUtf8(kAboutLicence), this);
    licence->setObjectName(QStringLiteral("Licence"));
    // A label takes no input, so disabling it only makes it look dimmed.
    licence->setEnabled(false);
    layout->addWidget(licence, 2, 1);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace mrv
