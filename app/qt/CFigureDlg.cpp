/*
 * Shows the options for saving a figure and reads them back from the widgets on request, keeping
 * no copy of its own. The rows of the format box follow the order of kFormats, so a row index
 * leads straight back to a format. The pixel ratio is not part of Options and has its own getter
 * and setter. Pressing OK goes through accept, which can refuse and leave the dialog open.
 */
#include "app/qt/CFigureDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace mrv {

namespace {

// A row added here appears both in the format box and in FigureFileTypeText.
constexpr struct {
    FigureFormat format;
    const char* text;
} kFormats[] = {
    {FigureFormat::Png, "PNG画像 (*.png)"},
    {FigureFormat::Svg, "SVG図形 (*.svg)"},
    {FigureFormat::Pdf, "PDF文書 (*.pdf)"},
};

// The pixel ratios offered for PNG: the screen scales in common use, and more.
constexpr double kRatios[] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

QSpinBox* SizeBox(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    // The range must be set before the value: a new spin box ends at 99 and would cut a larger
    // value down to that.
    box->setRange(kFigureMinSize, kFigureMaxSize);
    box->setValue(value);
    return box;
}

} // namespace

const char* FigureFileTypeText(FigureFormat format) {
    for (const auto& f : kFormats) {
        if (f.format == format)
            return f.text;
    }
    // A format missing from the table gives an empty text, never null.
    return "";
}

CFigureDlg::CFigureDlg(const FigureOptions& options, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FigureDlg"));
    setWindowTitle(QString::fromUtf8("図として保存"));

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("Format"));
    for (const auto& f : kFormats) {
        format_->addItem(QString::fromUtf8(f.text));
        // The row just added is the last one: for Svg the count is then 2 and index 1 is selected.
        // Without a match the first row stays current.
        if (f.format == options.format)
            format_->setCurrentIndex(format_->count() - 1);
    }

    width_ = SizeBox(this, "Width", options.width);
    height_ = SizeBox(this, "Height", options.height);
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(height_);
    size->addWidget(new QLabel(QString::fromUtf8("ピクセル"), this));

    ratio_ = new QComboBox(this);
    ratio_->setObjectName(QStringLiteral("PixelRatio"));
    // The ratio is stored as item data, so PixelRatio gets the number back without parsing the
    // label.
    for (const double r : kRatios)
        ratio_->addItem(QStringLiteral("%1×").arg(r), r);
    // The format was selected before this connection and sent no call to the slot, so the direct
    // call below sets the first state. Both need ratio_ to exist.
    connect(format_, &QComboBox::currentIndexChanged, this, &CFigureDlg::UpdateRatioEnabled);
    UpdateRatioEnabled();

    header_ = new QCheckBox(
        QString::fromUtf8("ヘッダーを付ける (ファイル名、日時、時間軸、メモ、カーソル)"), this);
    header_->setObjectName(QStringLiteral("Header"));
    header_->setChecked(options.header);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("形式"), format_);
    form->addRow(QString::fromUtf8("サイズ"), size);
    form->addRow(QString::fromUtf8("ピクセル比 (PNG)"), ratio_);
    form->addRow(header_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    // accept is virtual, so this connection reaches the override below with its size check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

FigureOptions CFigureDlg::Options() const {
    // Starts from the defaults, so an option without a widget here does not carry over from the
    // constructor's argument.
    FigureOptions options;
    // currentIndex is -1 when nothing is selected; max turns that into row 0 and keeps the index
    // inside the table.
    options.format = kFormats[std::max(0, format_->currentIndex())].format;
    options.width = width_->value();
    options.height = height_->value();
    options.header = header_->isChecked();
    return options;
}

double CFigureDlg::PixelRatio() const {
    return ratio_->currentData().toDouble();
}

void CFigureDlg::SetPixelRatio(double ratio) {
    const int index = ratio_->findData(ratio);
    // A ratio that is not offered, such as 1.75, falls back to the first row, 1.0.
    ratio_->setCurrentIndex(index >= 0 ? index : 0);
}

void CFigureDlg::UpdateRatioEnabled() {
    // A disabled box keeps its selection, so PixelRatio still returns a number for SVG and PDF.
    ratio_->setEnabled(kFormats[std::max(0, format_->currentIndex())].format == FigureFormat::Png);
}

void CFigureDlg::accept() {
    const FigureOptions options = Options();
    // The ratio counts only for PNG, so a large one left in the disabled box does not block the
    // other formats.
    if (options.format == FigureFormat::Png &&
        !IsFigureRatioAllowed(options.width, options.height, PixelRatio())) {
        QMessageBox::warning(
            this, windowTitle(),
            QString::fromUtf8("このサイズとピクセル比では、画像が一辺 %1 ピクセルを超えます。")
                .arg(kFigureMaxSize));
        // Leaving without the base call keeps the dialog open with its entries, so the user can
        // correct them.
        return;
    }
    QDialog::accept();
}

} // namespace mrv
