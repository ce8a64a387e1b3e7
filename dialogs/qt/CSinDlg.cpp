#include "dialogs/qt/CSinDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CSinDlg::Layout() {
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
            {1018, K::Button, "置換", 163, 7, 50, 14},
            {1019, K::Button, "加算", 223, 7, 50, 14},
            {1020, K::Button, "減算", 283, 7, 50, 14},
            {1021, K::Button, "乗算", 343, 7, 50, 14},
            {kNone, K::GroupFrame, "", 7, 24, 469, 252},
            {kNone, K::LabelRight, "期間：", 17, 40, 38, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {1004, K::Frame, "", 163, 48, 303, 209},
            {1162, K::Frame, "", 17, 54, 120, 74},
            {kNone, K::LabelRight, "周期", 16, 134, 22, 8},
            {kNone, K::LabelRight, "(t1)：", 40, 134, 16, 8},
            {1013, K::Edit, "", 57, 132, 50, 12},
            {1014, K::DropList, "", 111, 132, 26, 61},
            {1165, K::RadioFirst, "遅延", 16, 149, 24, 10},
            {kNone, K::LabelRight, "(t0)：", 40, 150, 16, 8},
            {1015, K::Edit, "", 57, 148, 50, 12},
            {1016, K::DropList, "", 111, 148, 26, 54},
            {1170, K::Radio, "開始位相：", 16, 165, 41, 10},
            {1168, K::Edit, "", 57, 164, 50, 12},
            {kNone, K::Label, "度", 111, 166, 20, 8},
            {kNone, K::LabelRight, "振幅", 16, 182, 22, 8},
            {kNone, K::LabelRight, "(v1)：", 40, 182, 16, 8},
            {1001, K::Edit, "", 57, 180, 50, 12},
            {kNone, K::Label, "V", 111, 182, 20, 8},
            {kNone, K::LabelRight, "ｵﾌｾｯﾄ", 16, 198, 22, 8},
            {kNone, K::LabelRight, "(v0)：", 40, 198, 16, 8},
            {1002, K::Edit, "", 57, 196, 50, 12},
            {kNone, K::Label, "V", 111, 198, 20, 8},
            {kNone, K::LabelRight, "繰り返し：", 17, 214, 38, 8},
            {1024, K::Edit, "", 57, 212, 50, 12},
            {kNone, K::Label, "回", 111, 214, 20, 8},
            {1125, K::Button, "作成", 57, 234, 50, 14},
            {1022, K::Label, "StartTime", 163, 262, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 262, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1120, K::Label, "×", 8, 134, 8, 8},
            {1121, K::Label, "×", 8, 150, 8, 8},
            {1171, K::Label, "×", 8, 166, 8, 8},
            {1122, K::Label, "×", 8, 182, 8, 8},
            {1093, K::Label, "×", 8, 198, 8, 8},
            {1123, K::Label, "×", 8, 214, 8, 8},
        },
    };
    return layout;
}

bool CSinDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                  ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Sine, request, settings, result);
}

} // namespace mrv
