#include "dialogs/qt/CExternalDlg.h"

#include "dialogs/ExternalDialog.h"
#include "dialogs/qt/ShapeDialogLayout.h"
#include "dialogs/qt/ShapeDialogWindow.h"

namespace mrv {

const DialogLayout& CExternalDlg::Layout() {
    using K = ControlKind;
    using E = ExternalDialog;
    constexpr int32_t kNone = kNoControlId;
    // The left column (clear of the preview's voltage labels) holds the file
    // and its data preview, then the conversion fields; the dialog and its
    // preview are taller than the others to make room for them. The data
    // preview is labelled as the main one is: its largest and smallest value
    // stand at the left of its top and bottom edges, its times under its
    // ends.
    static const DialogLayout layout = [] {
        DialogLayout l = MakeShapeDialogLayout(
            {.height = 315,
             .createY = 290,
             .previewHeight = 241,
             .createId = E::kIdConvert,
             .createCaption = "ﾃﾞｰﾀ変換",
             .sketch = false},
            {
                {kNone, K::LabelRight, "ﾌｧｲﾙ名：", 17, 58, 38, 8},
                {E::kIdFileName, K::ReadOnlyEdit, "", 57, 56, 80, 12},
                {E::kIdBrowse, K::Button, "参照・読込", 57, 72, 50, 14},
                {E::kIdProgress, K::Progress, "", 111, 74, 26, 10},
                {E::kIdMaxValue, K::LabelRight, "MaxValue", 9, 92, 46, 8},
                {E::kIdDataPreview, K::Frame, "", 57, 92, 80, 60},
                {E::kIdMinValue, K::LabelRight, "MinValue", 9, 144, 46, 8},
                {E::kIdDataStartLabel, K::Label, "0", 57, 154, 40, 8},
                {E::kIdDataEndLabel, K::LabelRight, "ExtEndTime", 67, 154, 70, 8},
                {kNone, K::LabelRight, "ﾃﾞｰﾀ数：", 17, 172, 38, 8},
                {E::kIdCount, K::ReadOnlyEdit, "", 57, 170, 50, 12},
                {kNone, K::LabelRight, "ｻﾝﾌﾟﾘﾝｸﾞ：", 17, 194, 38, 8},
                {E::kIdInterval, K::Edit, "", 57, 192, 50, 12},
                {E::kIdIntervalUnit, K::DropList, "", 111, 192, 26, 51},
                {E::kIdStartTimeRadio, K::RadioFirst, "変換開始：", 16, 209, 41, 10},
                {E::kIdConversionStart, K::Edit, "", 57, 208, 50, 12},
                {E::kIdConversionStartUnit, K::DropList, "", 111, 208, 26, 51},
                {E::kIdStartNumberRadio, K::Radio, "開始ﾃﾞｰﾀ：", 16, 225, 41, 10},
                {E::kIdStartNumber, K::Edit, "", 57, 224, 50, 12},
                {kNone, K::Label, "番目", 111, 226, 20, 8},
                {kNone, K::LabelRight, "振幅係数：", 17, 242, 38, 8},
                {E::kIdCoefficient, K::Edit, "", 57, 240, 50, 12},
                {kNone, K::LabelRight, "ｵﾌｾｯﾄ：", 17, 258, 38, 8},
                {E::kIdOffset, K::Edit, "", 57, 256, 50, 12},
                {kNone, K::Label, "V", 111, 258, 20, 8},
                {E::kIdInterpolation, K::DropList, "", 57, 272, 50, 40},
            },
            {
                InvalidMark(E::kIdIntervalMark, 194),
                InvalidMark(E::kIdConversionStartMark, 210),
                InvalidMark(E::kIdStartNumberMark, 226),
                InvalidMark(E::kIdCoefficientMark, 242),
                InvalidMark(E::kIdOffsetMark, 258),
                InvalidMark(E::kIdInterpolationMark, 274),
            });
        l.acceptsDroppedFiles = true;
        return l;
    }();
    return layout;
}

bool CExternalDlg::Run(QWidget* parent, const ShapeDialogRequest& request, DialogSettings& settings,
                       ShapeDialogResult& result) {
    return RunShapeDialogWindow(parent, Layout(), ShapeDialogKind::External, request, settings,
                                result);
}

} // namespace mrv
