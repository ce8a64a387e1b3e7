#include "app/qt/CFigureDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace mrv {

namespace {

constexpr struct {
    FigureFormat format;
    const char* text;
} kFormats[] = {
    {FigureFormat::Png, "PNG画像 (*.png)"},
    {FigureFormat::Svg, "SVG図形 (*.svg)"},
    {FigureFormat::Pdf, "PDF文書 (*.pdf)"},
};

QSpinBox* SizeBox(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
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
    return "";
}

CFigureDlg::CFigureDlg(const FigureOptions& options, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FigureDlg"));
    setWindowTitle(QString::fromUtf8("図として保存"));

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("Format"));
    for (const auto& f : kFormats) {
        format_->addItem(QString::fromUtf8(f.text));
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

    header_ = new QCheckBox(
        QString::fromUtf8("ヘッダーを付ける (ファイル名、日時、時間軸、メモ、カーソル)"), this);
    header_->setObjectName(QStringLiteral("Header"));
    header_->setChecked(options.header);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("形式"), format_);
    form->addRow(QString::fromUtf8("サイズ"), size);
    form->addRow(header_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

FigureOptions CFigureDlg::Options() const {
    FigureOptions options;
    options.format = kFormats[std::max(0, format_->currentIndex())].format;
    options.width = width_->value();
    options.height = height_->value();
    options.header = header_->isChecked();
    return options;
}

} // namespace mrv
