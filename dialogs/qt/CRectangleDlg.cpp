#include "dialogs/qt/CRectangleDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CRectangleDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        483,
        313,
        {
            {kNone, K::LabelRight, "編集開始：", 17, 10, 38, 8},
            {1000, K::Edit, "", 57, 8, 50, 12},
            {1037, K::DropList, "", 111, 8, 26, 51},
            {1018, K::Button, "置換", 163, 7, 50, 14},
            {1019, K::Button, "加算", 223, 7, 50, 14},
            {1020, K::Button, "減算", 283, 7, 50, 14},
            {1021, K::Button, "乗算", 343, 7, 50, 14},
            {kNone, K::GroupFrame, "", 7, 24, 469, 282},
            {kNone, K::LabelRight, "期間：", 17, 40, 38, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {1004, K::Frame, "", 163, 48, 303, 209},
            {1162, K::Frame, "", 17, 54, 120, 74},
            {kNone, K::LabelRight, "時間", 16, 134, 24, 8},
            {kNone, K::LabelRight, "(t1)：", 40, 134, 16, 8},
            {1028, K::Edit, "", 57, 132, 50, 12},
            {1026, K::DropList, "", 111, 132, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 150, 24, 8},
            {kNone, K::LabelRight, "(t2)：", 40, 150, 16, 8},
            {1033, K::Edit, "", 57, 148, 50, 12},
            {1034, K::DropList, "", 111, 148, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 166, 24, 8},
            {kNone, K::LabelRight, "(t3)：", 40, 166, 16, 8},
            {1039, K::Edit, "", 57, 164, 50, 12},
            {1040, K::DropList, "", 111, 164, 26, 51},
            {kNone, K::LabelRight, "時間", 16, 182, 24, 8},
            {kNone, K::LabelRight, "(t4)：", 40, 182, 16, 8},
            {1035, K::Edit, "", 57, 180, 50, 12},
            {1036, K::DropList, "", 111, 180, 26, 51},
            {kNone, K::LabelRight, "電圧", 16, 198, 24, 8},
            {kNone, K::LabelRight, "(v1)：", 40, 198, 16, 8},
            {1151, K::Edit, "", 57, 196, 50, 12},
            {kNone, K::Label, "V", 111, 198, 20, 8},
            {kNone, K::LabelRight, "電圧", 16, 214, 24, 8},
            {kNone, K::LabelRight, "(v2)：", 40, 214, 16, 8},
            {1155, K::Edit, "", 57, 212, 50, 12},
            {kNone, K::Label, "V", 111, 214, 20, 8},
            {1165, K::RadioFirst, "時間", 16, 229, 26, 10},
            {kNone, K::LabelRight, "(t0)：", 40, 230, 16, 8},
            {1015, K::Edit, "", 57, 228, 50, 12},
            {1016, K::DropList, "", 111, 228, 26, 51},
            {1166, K::Radio, "電圧", 16, 245, 24, 10},
            {kNone, K::LabelRight, "(v0)：", 40, 246, 16, 8},
            {1153, K::Edit, "", 57, 244, 50, 12},
            {kNone, K::Label, "V", 111, 246, 20, 8},
            {kNone, K::LabelRight, "繰り返し：", 17, 262, 39, 8},
            {1024, K::Edit, "", 57, 260, 50, 12},
            {kNone, K::Label, "回", 111, 262, 20, 8},
            {1125, K::Button, "作成", 57, 282, 50, 14},
            {1022, K::Label, "StartTime", 163, 262, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 262, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1127, K::Label, "×", 8, 134, 8, 8},
            {1128, K::Label, "×", 8, 150, 8, 8},
            {1130, K::Label, "×", 8, 166, 8, 8},
            {1129, K::Label, "×", 8, 182, 8, 8},
            {1150, K::Label, "×", 8, 198, 8, 8},
            {1154, K::Label, "×", 8, 214, 8, 8},
            {1121, K::Label, "×", 8, 230, 8, 8},
            {1134, K::Label, "×", 8, 246, 8, 8},
            {1123, K::Label, "×", 8, 262, 8, 8},
        },
    };
    return layout;
}

bool CRectangleDlg::Run(QWidget* parent, const ShapeDialogRequest& request,
                        DialogSettings& settings, ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::Pulse, request, settings,
                                result);
}

} // namespace mrv
