#pragma once
#include <QDialog>

class QLabel;

namespace mrv {

inline constexpr int kAboutVersionControl = 1119;
inline constexpr const char* kAboutCaption = "MRVのﾊﾞｰｼﾞｮﾝ情報";
inline constexpr const char* kAboutDescription = "MORAV-72 波形データ編集・書き込みプログラム";

// The About box: the program icon, the version line and an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return version_; }

private:
    QLabel* version_ = nullptr;
};

// "MRV Version " and the version text.
QString AboutVersionLine();
// The program icon in all its sizes.
QIcon ProgramIcon();

} // namespace mrv
