#include "dialogs/qt/CExternalDlg.h"

#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CExternalDlg::Layout() {
    using K = ControlKind;
    constexpr int32_t kNone = kNoControlId;
    // The sine dialog's upper block, one preview taller; the left column
    // (clear of the preview's voltage labels) holds the file and its data
    // preview, then the conversion fields.
    static const DialogLayout layout{
        "ＭＳ Ｐゴシック",
        9,
        483,
        315,
        {
            {kNone, K::LabelRight, "編集開始：", 17, 10, 38, 8},
            {1000, K::Edit, "", 57, 8, 50, 12},
            {1037, K::DropList, "", 111, 8, 26, 51},
            {1018, K::Button, "置換", 163, 7, 50, 14},
            {1019, K::Button, "加算", 223, 7, 50, 14},
            {1020, K::Button, "減算", 283, 7, 50, 14},
            {1021, K::Button, "乗算", 343, 7, 50, 14},
            {kNone, K::GroupFrame, "", 7, 24, 469, 284},
            {kNone, K::LabelRight, "期間：", 17, 40, 38, 8},
            {1005, K::Edit, "", 57, 38, 50, 12},
            {1038, K::DropList, "", 111, 38, 26, 51},
            {1004, K::Frame, "", 163, 48, 303, 241},
            {kNone, K::LabelRight, "ﾌｧｲﾙ名：", 17, 58, 38, 8},
            {1002, K::ReadOnlyEdit, "", 57, 56, 80, 12},
            {1054, K::Button, "参照・読込", 57, 72, 50, 14},
            {1172, K::Progress, "", 111, 74, 26, 10},
            {1085, K::Frame, "", 17, 92, 120, 44},
            {1025, K::Label, "0", 17, 138, 40, 8},
            {1024, K::LabelRight, "ExtEndTime", 67, 138, 70, 8},
            {kNone, K::LabelRight, "ﾃﾞｰﾀ数：", 17, 154, 38, 8},
            {1084, K::ReadOnlyEdit, "", 57, 152, 50, 12},
            {kNone, K::LabelRight, "最大値：", 17, 168, 38, 8},
            {1086, K::LabelRight, "MaxValue", 57, 168, 50, 8},
            {kNone, K::Label, "V", 111, 168, 20, 8},
            {kNone, K::LabelRight, "最小値：", 17, 178, 38, 8},
            {1087, K::LabelRight, "MinValue", 57, 178, 50, 8},
            {kNone, K::Label, "V", 111, 178, 20, 8},
            {kNone, K::LabelRight, "ｻﾝﾌﾟﾘﾝｸﾞ：", 17, 194, 38, 8},
            {1003, K::Edit, "", 57, 192, 50, 12},
            {1039, K::DropList, "", 111, 192, 26, 51},
            {1189, K::RadioFirst, "変換開始：", 16, 209, 41, 10},
            {1088, K::Edit, "", 57, 208, 50, 12},
            {1040, K::DropList, "", 111, 208, 26, 51},
            {1170, K::Radio, "開始ﾃﾞｰﾀ：", 16, 225, 41, 10},
            {1188, K::Edit, "", 57, 224, 50, 12},
            {kNone, K::Label, "番目", 111, 226, 20, 8},
            {kNone, K::LabelRight, "振幅係数：", 17, 242, 38, 8},
            {1001, K::Edit, "", 57, 240, 50, 12},
            {kNone, K::LabelRight, "ｵﾌｾｯﾄ：", 17, 258, 38, 8},
            {1006, K::Edit, "", 57, 256, 50, 12},
            {kNone, K::Label, "V", 111, 258, 20, 8},
            {kNone, K::LabelRight, "補間：", 17, 274, 38, 8},
            {1041, K::DropList, "", 57, 272, 50, 40},
            {1052, K::Button, "ﾃﾞｰﾀ変換", 57, 290, 50, 14},
            {1022, K::Label, "StartTime", 163, 294, 70, 8},
            {1023, K::LabelRight, "EndTime", 396, 294, 70, 8},
            {1095, K::Label, "×", 8, 10, 8, 8},
            {1091, K::Label, "×", 8, 40, 8, 8},
            {1089, K::Label, "×", 8, 194, 8, 8},
            {1090, K::Label, "×", 8, 210, 8, 8},
            {1096, K::Label, "×", 8, 226, 8, 8},
            {1092, K::Label, "×", 8, 242, 8, 8},
            {1093, K::Label, "×", 8, 258, 8, 8},
            {1094, K::Label, "×", 8, 274, 8, 8},
        },
        true,
    };
    return layout;
}

bool CExternalDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                       ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::External, request, settings,
                                result);
}

} // namespace mrv
