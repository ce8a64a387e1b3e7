/*
 * Shows a total time and a table of two candidate settings, and returns the timebase chosen with
 * OK. The window owns its model: Open binds the model to the controls and places the focus,
 * Execute opens, runs modally and then reads the model's result. Layout is shared by all instances
 * of the window.
 */
#include "dialogs/qt/CWaveTimeChangeDlg.h"

#include "dialogs/qt/CWaveTimeDlgSupport.h"

namespace mrv {

namespace {

using D = WaveTimeChangeDialog;
using K = ControlKind;

// Columns are separated by gaps of 4: the first ends at 58 + 76 = 134 and the second starts at
// 138. The last ends at 362, inside the frame's right edge at 369.
constexpr int32_t kColumnX[4] = {58, 138, 206, 290};
constexpr int32_t kColumnWidth[4] = {76, 64, 80, 72};
constexpr int32_t kRowY[2] = {52, 68};

DialogLayout MakeLayout() {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 376, 122, {}};
    auto& c = layout.controls;
    c.push_back({kNoControlId, K::LabelRight, "トータル時間", 84, 10, 80, 8});
    c.push_back({D::kIdTotalTime, K::Edit, "", 168, 8, 64, 12});
    c.push_back({D::kIdTotalUnit, K::DropList, "", 236, 8, 30, 80});

    c.push_back({kNoControlId, K::GroupFrame, "", 7, 26, 362, 62});
    const char* headings[4] = {"トータル時間", "サンプリング時間", "サンプリングデータ数",
                               "時間誤差"};
    for (int col = 0; col < 4; ++col) {
        c.push_back(
            {kNoControlId, K::LabelCenter, headings[col], kColumnX[col], 36, kColumnWidth[col], 8});
    }
    for (int row = 0; row < 2; ++row) {
        c.push_back({D::kIdSettingRadio[row], row == 0 ? K::RadioFirst : K::Radio, "", 14,
                     kRowY[row] + 1, 42, 10});
        for (int col = 0; col < 4; ++col) {
            // The four cells of a row take consecutive ids from kIdSettingRow[row], so the next
            // three ids must stay free for them.
            c.push_back({D::kIdSettingRow[row] + col, K::ReadOnlyEdit, "", kColumnX[col],
                         kRowY[row], kColumnWidth[col], 12});
        }
    }
    c.push_back({D::kIdOk, K::Button, "OK", 309, 98, 60, 14});
    return layout;
}

} // namespace

const DialogLayout& CWaveTimeChangeDlg::Layout() {
    static const DialogLayout layout = MakeLayout();
    return layout;
}

// The base window is constructed before model_, so the model can be given a reference to it, and
// model_ is destroyed first.
CWaveTimeChangeDlg::CWaveTimeChangeDlg(const WaveTimeChangeInputs& inputs, QWidget* parent)
    : DialogWindow(Layout(), parent), model_(*this, inputs) {}

void CWaveTimeChangeDlg::Open() {
    if (opened_) {
        return;
    }
    opened_ = true;
    Prepare(model_);
    FollowModelFocus(*this, [this] { return model_.FocusControl(); }, {});
}

bool CWaveTimeChangeDlg::Execute(TimebaseChoice& choice) {
    Open();
    if (exec() != QDialog::Accepted) {
        return false;
    }
    choice = model_.Result();
    return true;
}

} // namespace mrv
