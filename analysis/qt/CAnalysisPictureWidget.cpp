/*
 * Draws the analysis picture into a back buffer and turns mouse and wheel input into changes of
 * options_.view, its cursor line and its frequency span. Such a change ends in Refresh, which
 * renders a new buffer at the widget's size. paintEvent merely copies that buffer, so a changed
 * option stays invisible until Refresh has run. Input that needs the spectrum gets it from
 * ShownSpectrum, which is null before the first SetAnalysis.
 */
#include "analysis/qt/CAnalysisPictureWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "gui/QtCanvas.h"

namespace mrv {
namespace {

// One wheel notch narrows or widens the frequency span by this factor.
constexpr double kWheelZoom = 0.8;

} // namespace

CAnalysisPictureWidget::CAnalysisPictureWidget(QWidget* parent) : QWidget(parent) {
    setMinimumSize(640, 480);
    setMouseTracking(false);
    // paintEvent covers the widget with the buffer, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CAnalysisPictureWidget::SetAnalysis(const WaveformAnalysis& analysis) {
    // Compared before analysis_ is replaced: ShownSpectrum still reads the old result here, the
    // right-hand side the new one.
    const bool sameLines = analysis_ && ShownSpectrum() != nullptr &&
                           ShownSpectrum()->voltsRms.size() ==
                               (options_.emittedSpectrum ? analysis.emitted : analysis.samples)
                                   .spectrum.voltsRms.size();
    analysis_ = analysis;
    // A cursor or zoom only means something on a spectrum of the same lines.
    if (!sameLines) {
        options_.view.cursorBin.reset();
        options_.view.fromHz = options_.view.toHz = 0.0;
    }
    Refresh();
}

// The pointer leads into analysis_, so it must not be kept across a SetAnalysis.
const Spectrum* CAnalysisPictureWidget::ShownSpectrum() const {
    if (!analysis_) {
        return nullptr;
    }
    return options_.emittedSpectrum ? &analysis_->emitted.spectrum : &analysis_->samples.spectrum;
}

QImage CAnalysisPictureWidget::RenderImage(QSize size) const {
    QImage image = NewBackBuffer(size.width(), size.height(), kWhite);
    QtCanvas canvas(image, kDefaultFaceColor);
    if (analysis_) {
        PaintAnalysisPicture(canvas, *analysis_, options_);
    } else {
        canvas.FillRect({0, 0, size.width() - 1, size.height() - 1}, kDefaultFaceColor);
        canvas.Text(8, 8, "解析中...", {TextAlign::Left, TextVAlign::Top, kBlack, std::nullopt});
    }
    canvas.End();
    return image;
}

void CAnalysisPictureWidget::Refresh() {
    buffer_ = RenderImage(size());
    update();
}

void CAnalysisPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
}

void CAnalysisPictureWidget::resizeEvent(QResizeEvent*) {
    Refresh();
}

// Uses the size that Refresh renders with, so a mouse column meets the line drawn there.
Rect CAnalysisPictureWidget::PlotFrame() const {
    return SpectrumPlotFrame(AnalysisPlotArea(width(), height()));
}

void CAnalysisPictureWidget::SetCursorAt(int x) {
    const Spectrum* s = ShownSpectrum();
    if (s == nullptr) {
        return;
    }
    if (const auto bin = BinAtColumn(*s, options_.view, PlotFrame(), x)) {
        options_.view.cursorBin = bin;
        Refresh();
    }
}

void CAnalysisPictureWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SetCursorAt(static_cast<int>(event->position().x()));
    }
}

void CAnalysisPictureWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        SetCursorAt(static_cast<int>(event->position().x()));
    }
}

void CAnalysisPictureWidget::mouseDoubleClickEvent(QMouseEvent*) {
    options_.view.fromHz = options_.view.toHz = 0.0;
    Refresh();
}

void CAnalysisPictureWidget::wheelEvent(QWheelEvent* event) {
    const Spectrum* s = ShownSpectrum();
    // Qt reports 120 per notch: 240 gives 2, while a turn of less than 120 either way gives 0 and
    // changes nothing.
    const int notches = event->angleDelta().y() / 120;
    if (s == nullptr || notches == 0) {
        return;
    }
    // Two notches forward give 0.8 * 0.8 = 0.64, one notch back gives 1 / 0.8 = 1.25.
    const double factor = std::pow(kWheelZoom, notches);
    options_.view = ZoomedAbout(*s, options_.view, PlotFrame(),
                                static_cast<int>(event->position().x()), factor);
    Refresh();
    event->accept();
}

} // namespace mrv
