/*
 * Runs the time entry as a window that owns its model. Execute opens the model if needed, waits
 * for the user and fetches the sample index from the model on OK; on cancel index stays untouched.
 */
#include "dialogs/qt/CGetTimeDlg.h"

#include "dialogs/qt/CWaveTimeDlgSupport.h"

namespace mrv {

namespace {

using D = GetTimeDialog;
using K = ControlKind;

DialogLayout MakeLayout() {
    DialogLayout layout{"ＭＳ Ｐゴシック", 9, 266, 138, {}};
    auto& c = layout.controls;
    c.push_back({kNoControlId, K::LabelRight, "指定時間：", 10, 10, 44, 8});
    c.push_back({D::kIdTime, K::Edit, "", 58, 8, 64, 12});
    c.push_back({D::kIdUnit, K::DropList, "", 126, 8, 30, 60});

    c.push_back({kNoControlId, K::GroupFrame, "指定方法", 7, 26, 252, 84});
    const char* captions[4] = {"開始点基準の絶対時間", "ｶｰｿﾙ基準の相対時間", "ﾀｲﾑﾏｰｸ基準の相対時間",
                               "終了点基準の相対時間"};
    for (int i = 0; i < 4; ++i) {
        // The rows start at 44, 60, 76 and 92; the last field ends at 104, inside the frame that
        // ends at 110.
        const int32_t y = 44 + 16 * i;
        c.push_back({D::kIdReferenceRadio[i], i == 0 ? K::RadioFirst : K::Radio, captions[i], 14,
                     y + 1, 120, 10});
        c.push_back({D::kIdResultField[i], K::ReadOnlyEdit, "", 140, y, 112, 12});
    }
    c.push_back({D::kIdOk, K::Button, "OK", 199, 116, 60, 14});
    return layout;
}

} // namespace

const DialogLayout& CGetTimeDlg::Layout() {
    static const DialogLayout layout = MakeLayout();
    return layout;
}

// The DialogWindow base is constructed before model_, so the model can take this window as its
// host.
CGetTimeDlg::CGetTimeDlg(const GetTimeInputs& inputs, QWidget* parent)
    : DialogWindow(Layout(), parent), model_(*this, inputs) {}

void CGetTimeDlg::Open() {
    // Execute calls Open itself, so a window opened beforehand must not be prepared a second time.
    if (opened_) {
        return;
    }
    opened_ = true;
    Prepare(model_);
    FollowModelFocus(*this, [this] { return model_.FocusControl(); }, {});
}

bool CGetTimeDlg::Execute(int64_t& index) {
    Open();
    if (exec() != QDialog::Accepted) {
        return false;
    }
    index = model_.ResultIndex();
    return true;
}

} // namespace mrv
