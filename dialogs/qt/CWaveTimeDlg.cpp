/*
 * Lets the user enter a timebase either as a total time or as a sampling time with a count, pick
 * one of three candidate settings, and confirm with OK. MakeLayout builds the control table once,
 * the window owns the model over those controls, and Execute goes through Open before it runs
 * modally. The model decides which control has the focus, also after a change of input mode.
 */
#include "dialogs/qt/CWaveTimeDlg.h"

#include "dialogs/qt/CWaveTimeDlgSupport.h"

namespace mrv {

namespace {

using D = WaveTimeDialog;
using K = ControlKind;

// Input rows on top; below them the settings table, one row per candidate
// with its radio, under column headings.
constexpr int32_t kColumnX[4] = {58, 138, 206, 290};
constexpr int32_t kColumnWidth[4] = {76, 64, 80, 72};
// Rows are 16 apart like the input rows above. The last one ends at 116 + 12 = 128, within the
// frame that ends at 58 + 78 = 136; another row would need a taller frame, a lower OK button and a
// taller window.
constexpr int32_t kRowY[3] = {84, 100, 116};

DialogLayout MakeLayout() {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 376, 170, {}};
    auto& c = layout.controls;
    c.push_back({D::kIdTimeInput, K::RadioFirst, "時間入力", 10, 9, 72, 10});
    c.push_back({kNoControlId, K::LabelRight, "トータル時間", 84, 10, 80, 8});
    c.push_back({D::kIdTotalTime, K::Edit, "", 168, 8, 64, 12});
    c.push_back({D::kIdTotalUnit, K::DropList, "", 236, 8, 30, 80});
    c.push_back({D::kIdSamplingInput, K::Radio, "サンプリング入力", 10, 25, 72, 10});
    c.push_back({kNoControlId, K::LabelRight, "サンプリング時間", 84, 26, 80, 8});
    c.push_back({D::kIdSamplingTime, K::Edit, "", 168, 24, 64, 12});
    c.push_back({D::kIdSamplingUnit, K::DropList, "", 236, 24, 30, 60});
    c.push_back({kNoControlId, K::LabelRight, "サンプリングデータ数", 84, 42, 80, 8});
    c.push_back({D::kIdCount, K::Edit, "", 168, 40, 64, 12});

    c.push_back({kNoControlId, K::GroupFrame, "設定選択", 7, 58, 362, 78});
    const char* headings[4] = {"トータル時間", "サンプリング時間", "サンプリングデータ数",
                               "時間誤差"};
    for (int col = 0; col < 4; ++col) {
        c.push_back(
            {kNoControlId, K::LabelCenter, headings[col], kColumnX[col], 68, kColumnWidth[col], 8});
    }
    for (int row = 0; row < 3; ++row) {
        // A radio is 10 high and an edit field 12, so y + 1 centres it on its row.
        c.push_back({D::kIdSettingRadio[row], row == 0 ? K::RadioFirst : K::Radio, "", 14,
                     kRowY[row] + 1, 42, 10});
        for (int col = 0; col < 4; ++col) {
            c.push_back({D::kIdSettingRow[row] + col, K::ReadOnlyEdit, "", kColumnX[col],
                         kRowY[row], kColumnWidth[col], 12});
        }
    }
    c.push_back({D::kIdOk, K::Button, "OK", 309, 146, 60, 14});
    return layout;
}

} // namespace

const DialogLayout& CWaveTimeDlg::Layout() {
    static const DialogLayout layout = MakeLayout();
    return layout;
}

CWaveTimeDlg::CWaveTimeDlg(const WaveTimeInputs& inputs, QWidget* parent)
    : DialogWindow(Layout(), parent), model_(*this, inputs) {}

void CWaveTimeDlg::Open() {
    if (opened_) {
        return;
    }
    // Set before the work starts, so a later Execute after a direct Open neither prepares the
    // model twice nor connects the focus handlers a second time.
    opened_ = true;
    Prepare(model_);
    // Must follow Prepare, because the control widgets are looked up here. Clicking either mode
    // radio asks the model again for its focus control, so the cursor moves to the field of the
    // new mode.
    FollowModelFocus(*this, [this] { return model_.FocusControl(); },
                     {D::kIdTimeInput, D::kIdSamplingInput});
}

bool CWaveTimeDlg::Execute(TimebaseChoice& choice) {
    Open();
    if (exec() != QDialog::Accepted) {
        return false;
    }
    // The caller's choice is written only after OK; any other ending leaves it as it was.
    choice = model_.Result();
    return true;
}

} // namespace mrv
