/*
 * Shows the analysis of the current waveform in a window that keeps itself up to date. A timer
 * polls the source and hands changed inputs to a worker; the result comes back through the UI
 * thread's event queue and is shown only if its ticket is still the awaited one. The display
 * choices live in the picture's options, so the plot, the CSV and the figure follow the same
 * settings.
 */
#include "analysis/qt/CAnalysisDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "analysis/SpectrumCsv.h"
#include "analysis/qt/CAnalysisPictureWidget.h"
#include "gui/FigureFile.h"
#include "gui/PainterCanvas.h"

namespace mrv {
namespace {

// Often enough that the window seems to follow each edit at once; reading the
// inputs costs a few comparisons.
constexpr int kPollMilliseconds = 150;

// Indexed by the window box's current row, so the order must match the items given to that box in
// the constructor.
constexpr SpectrumWindow kWindowChoices[] = {SpectrumWindow::Hann, SpectrumWindow::FlatTop,
                                             SpectrumWindow::BlackmanHarris};

QComboBox* Choice(QWidget* parent, std::initializer_list<const char*> items) {
    auto* box = new QComboBox(parent);
    for (const char* item : items) {
        box->addItem(QString::fromUtf8(item));
    }
    return box;
}

} // namespace

CAnalysisDlg::CAnalysisDlg(SourceReader source, QWidget* parent)
    : QDialog(parent), source_(std::move(source)) {
    setWindowTitle(QString::fromUtf8("解析"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    window_ = Choice(this, {"ハン窓", "フラットトップ窓", "ブラックマン・ハリス窓"});
    window_->setToolTip(QString::fromUtf8("区間の解析に使う窓 (全体は窓なしで正確な線)"));
    axis_ = Choice(this, {"周波数: リニア", "周波数: 対数"});
    unit_ = Choice(this, {"dBV", "V (RMS)"});
    shown_ = Choice(this, {"サンプルのスペクトル", "出力レベルのスペクトル"});
    auto* whole = new QPushButton(QString::fromUtf8("全体表示"), this);
    auto* csv = new QPushButton(QString::fromUtf8("CSV保存..."), this);
    auto* figure = new QPushButton(QString::fromUtf8("図として保存..."), this);
    status_ = new QLabel(this);
    picture_ = new CAnalysisPictureWidget(this);

    auto* controls = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{window_, axis_, unit_, shown_, whole}) {
        controls->addWidget(w);
    }
    controls->addStretch(1);
    controls->addWidget(status_);
    controls->addWidget(csv);
    controls->addWidget(figure);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(picture_, 1);
    resize(1100, 620);

    // Connected only after the boxes are filled and the picture exists: adding the first item
    // already changes the index, and OptionsChanged uses the picture and all the boxes.
    for (QComboBox* box : {window_, axis_, unit_, shown_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &CAnalysisDlg::OptionsChanged);
    }
    connect(whole, &QPushButton::clicked, this, [this] {
        // Both 0 means the whole spectrum.
        picture_->Options().view.fromHz = picture_->Options().view.toHz = 0.0;
        picture_->Refresh();
    });
    connect(csv, &QPushButton::clicked, this, &CAnalysisDlg::ExportCsv);
    connect(figure, &QPushButton::clicked, this, &CAnalysisDlg::SaveFigure);

    // The worker's thread only posts; the result is taken on the UI thread.
    worker_ = std::make_unique<AnalysisWorker>([this](uint64_t ticket, WaveformAnalysis result) {
        QMetaObject::invokeMethod(
            this, [this, ticket, r = std::move(result)] { ShowResult(ticket, r); },
            Qt::QueuedConnection);
    });
    connect(&poll_, &QTimer::timeout, this, &CAnalysisDlg::CheckSource);
    poll_.start(kPollMilliseconds);
    // Starts the first analysis at once instead of after the first timer tick; the worker must
    // exist by now.
    CheckSource();
}

// The worker is stopped first, so no result is posted to a window being destroyed.
CAnalysisDlg::~CAnalysisDlg() {
    worker_.reset();
}

// A hidden window submits nothing after its first check; once it is visible again, the next tick
// compares the inputs and catches up.
void CAnalysisDlg::CheckSource() {
    if (!isVisible() && anySubmitted_) {
        return;
    }
    AnalysisSource now = source_();
    // The chosen window is made part of the inputs, so changing it counts as a change and starts a
    // new analysis. The limit of 0 covers a box without a selection, whose index is -1.
    now.inputs.stretchWindow = kWindowChoices[std::max(0, window_->currentIndex())];
    if (anySubmitted_ && now.inputs == submitted_) {
        return;
    }
    // Remembered even when there is no waveform, so that the message below is set once and not at
    // every tick.
    submitted_ = now.inputs;
    anySubmitted_ = true;
    if (!now.inputs.hasWaveform || now.samples == nullptr) {
        // Stops waiting for a running analysis: its ticket no longer matches, so ShowResult drops
        // the late result. The picture keeps what it last showed.
        pendingTicket_ = shownTicket_;
        status_->setText(QString::fromUtf8("波形がありません"));
        return;
    }
    // A newer ticket replaces the awaited one, so results of earlier inputs are ignored when they
    // arrive.
    pendingTicket_ = worker_->Submit(MakeAnalysisJob(now.inputs, now.samples));
    status_->setText(QString::fromUtf8("解析中..."));
}

void CAnalysisDlg::ShowResult(uint64_t ticket, const WaveformAnalysis& result) {
    if (ticket != pendingTicket_) {
        return;
    }
    shownTicket_ = ticket;
    // submitted_ still holds the inputs of this result, because a later submission would have
    // changed the awaited ticket. 10000 ticks become 0.001 s.
    picture_->Options().samplingSeconds = static_cast<double>(submitted_.samplingTicks) / 1e7;
    picture_->SetAnalysis(result);
    status_->clear();
}

void CAnalysisDlg::OptionsChanged() {
    AnalysisPictureOptions& o = picture_->Options();
    const bool log = axis_->currentIndex() == 1;
    if (log != o.view.logFrequency) {
        // Changing between linear and logarithmic returns to the whole spectrum; the other choices
        // leave the zoom alone.
        o.view.fromHz = o.view.toHz = 0.0;
    }
    o.view.logFrequency = log;
    o.view.volts = unit_->currentIndex() == 1;
    o.emittedSpectrum = shown_->currentIndex() == 1;
    picture_->Refresh();
    // Only the window choice can lead to a new analysis here; the other boxes need no more than
    // the repaint above.
    CheckSource();
}

void CAnalysisDlg::ShowError(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

// Returns false without a message when nothing has been analysed yet, and with one when writing
// fails. It writes the spectrum now on display, samples or emitted levels, and all its bins
// whatever the zoom.
bool CAnalysisDlg::ExportCsvTo(const QString& path) {
    const auto& analysis = picture_->Analysis();
    if (!analysis) {
        return false;
    }
    const Spectrum& s = picture_->Options().emittedSpectrum ? analysis->emitted.spectrum
                                                            : analysis->samples.spectrum;
    std::string error;
    if (!SaveSpectrumCsv(path.toStdString(), s, error)) {
        ShowError(QString::fromUtf8("CSVを保存できません: ") + QString::fromStdString(error));
        return false;
    }
    return true;
}

bool CAnalysisDlg::SaveFigureTo(const QString& path) {
    FigureFormat format = FigureFormat::Png;
    if (!FigureFormatFromPath(path.toStdString(), format)) {
        // Sets the format afresh, whatever the failed call left in it: a path whose format is not
        // recognised is written as PNG.
        format = FigureFormat::Png;
    }
    const QSize size = picture_->size();
    // Both ways of drawing get the picture's present size, so the figure has the proportions seen
    // on screen.
    const bool written = WriteFigureFile(
        path, format, size, [&] { return picture_->RenderImage(size); },
        [&](QPainter& painter) {
            PainterCanvas canvas(painter, size.width(), size.height(), kDefaultFaceColor);
            if (picture_->Analysis()) {
                PaintAnalysisPicture(canvas, *picture_->Analysis(), picture_->Options());
            }
        });
    if (!written) {
        ShowError(QString::fromUtf8("図を保存できません: ") + path);
    }
    return written;
}

void CAnalysisDlg::ExportCsv() {
    const QString path =
        QFileDialog::getSaveFileName(this, QString::fromUtf8("スペクトルをCSVで保存"), QString(),
                                     QString::fromUtf8("CSVファイル (*.csv)"));
    if (!path.isEmpty()) {
        // An ending in either case is kept, so a.CSV stays as it is, while a becomes a.csv.
        ExportCsvTo(path.endsWith(".csv", Qt::CaseInsensitive) ? path : path + ".csv");
    }
}

void CAnalysisDlg::SaveFigure() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, QString::fromUtf8("図として保存"), QString(),
        QString::fromUtf8("PNG画像 (*.png);;SVG図 (*.svg);;PDF文書 (*.pdf)"), &filter);
    if (path.isEmpty()) {
        return;
    }
    FigureFormat format = FigureFormat::Png;
    // A recognised ending in the typed name wins over the chosen filter.
    if (FigureFormatFromPath(path.toStdString(), format)) {
        SaveFigureTo(path);
        return;
    }
    // Otherwise the filter decides: the name plot with the SVG filter is saved as plot.svg, and
    // PNG is used when neither SVG nor PDF was chosen.
    const QString extension = filter.contains("svg")   ? ".svg"
                              : filter.contains("pdf") ? ".pdf"
                                                       : ".png";
    SaveFigureTo(path + extension);
}

} // namespace mrv
