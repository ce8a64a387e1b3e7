#pragma once
#include <QDialog>

#include <cstdint>

#include "view/FigureFormat.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace mrv {

// What "図として保存" writes: the format, the size in plot pixels and
// whether the header line goes above the plot. The main window remembers the
// last choice while it runs.
struct FigureOptions {
    FigureFormat format = FigureFormat::Png;
    int32_t width = kFigureProposedWidth;
    int32_t height = kFigureProposedHeight;
    bool header = true;
};

// How the dialogs name a format: "PNG画像 (*.png)".
const char* FigureFileTypeText(FigureFormat format);

// The options of "図として保存": format, width and height, header.
class CFigureDlg : public QDialog {
    Q_OBJECT
public:
    CFigureDlg(const FigureOptions& options, QWidget* parent = nullptr);

    FigureOptions Options() const;
    // PNG pixels per plot pixel (see RenderFigureImage); 1 at first.
    double PixelRatio() const;
    void SetPixelRatio(double ratio);

protected:
    void accept() override;

private:
    void UpdateRatioEnabled();

    QComboBox* format_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QCheckBox* header_ = nullptr;
    QComboBox* ratio_ = nullptr;
};

} // namespace mrv
