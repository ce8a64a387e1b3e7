#include "dialogs/qt/CNoiseDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CNoiseDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        483,
        283,
        {
            {kNone, K::LabelRight, "編集開始：", 17, 10, 38, 8},
            {1000, K::Edit, "", 57, 8, 50, 12},
            {1037, K::DropList, "", 111, 8, 26, 51},
            {1018, K::Button, "置換", 174, 7, 50, 14},
            {1019, K::Button, "加算", 234, 7, 50, 14},
            {1020, K::Button, "減算", 294, 7, 50, 14},
            {1021, K::Button, "乗算", 354, 7, 50, 14},
            {kNone, K::GroupFrame, "", 7, 24, 469, 252},
            {kNone, K::LabelRight, "期間：", 17, 40, 38, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {kNone, K::LabelRight, "振幅：", 17, 62, 39, 8},
            {1001, K::Edit, "", 57, 60, 50, 12},
            {1007, K::DropList, "", 111, 60, 37, 51},
            {1163, K::Edit, "", 57, 76, 50, 12},
            {1164, K::Edit, "", 111, 76, 27, 12},
            {1125, K::Button, "作成", 57, 98, 50, 14},
            {1004, K::Frame, "", 174, 48, 292, 209},
            {1022, K::Label, "StartTime", 174, 262, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 262, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1133, K::Label, "×", 8, 62, 8, 8},
        },
    };
    return layout;
}

bool CNoiseDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                    ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Noise, request, settings,
                                result);
}

} // namespace mrv
