#pragma once
#include <QDialog>

#include <cstdint>
#include <vector>

#include "device/OutputSelectDialog.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace mrv {

// "MORAV-72指定" (dialog 190): the window over OutputSelectDialog. A report
// list of serial numbers and display names (attached units in red), the
// name field, "OK" and "指定なし"; Esc and the close box count as
// "指定なし".
class COutputSelectDlg : public QDialog {
public:
    explicit COutputSelectDlg(std::vector<DeviceEntry> entries,
                              AttachedDeviceLister lister = ListAttachedDevices,
                              QWidget* parent = nullptr);

    OutputSelectDialog& Model() { return model_; }
    // Lists the devices and opens the model without running (tests and
    // pictures); calling it again does nothing.
    void Open();
    // Runs modally. The entries come back however it ends; true with the
    // selected index when it ended with OK.
    bool Execute(std::vector<DeviceEntry>& entries, int32_t& selected);

    QTreeWidget* List() const { return list_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* NoDeviceButton() const { return noDeviceButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void FitColumns();
    void OnListSelection();
    void OnNameChanged();
    void OnButton(int32_t id);
    void WriteBack();

    OutputSelectDialog model_;
    bool opened_ = false;
    QTreeWidget* list_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* noDeviceButton_ = nullptr;
};

} // namespace mrv
