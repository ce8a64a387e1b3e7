#include "view/qt/CSGEView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "core/CSGEDoc.h"
#include "gui/QtCanvas.h"
#include "view/DocumentPlotData.h"

namespace mrv {

namespace {

QColor BackgroundColor() {
    return QColor(kPlotBackgroundColor.r, kPlotBackgroundColor.g, kPlotBackgroundColor.b);
}

} // namespace

CSGEView::CSGEView(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the back buffer or the grey fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    dragTimer_.setInterval(kDragTimerMilliseconds);
    connect(&dragTimer_, &QTimer::timeout, this, [this] {
        navigator_.DragTimerTick();
        emit NavigationChanged();
    });
}

PlotData CSGEView::Data() const {
    return HasWaveform() ? PlotDataOf(*doc_) : PlotData{};
}

bool CSGEView::HasWaveform() const {
    return doc_ != nullptr && doc_->HasWaveform();
}

void CSGEView::EnsureBackBuffer() {
    if (!backBuffer_.isNull()) {
        return;
    }
    storedSize_ = size();
    backBuffer_ = NewBackBuffer(storedSize_.width(), storedSize_.height(), kPlotBackgroundColor);
    renderer_.SetLayout(ComputePlotLayout(storedSize_.width(), storedSize_.height()));
}

void CSGEView::RecomputeLayout() {
    // Before the first show the layout comes from the size the widget has.
    EnsureBackBuffer();
    renderer_.SetLayout(ComputePlotLayout(storedSize_.width(), storedSize_.height()));
}

void CSGEView::RebuildView(const PlotState& state) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.RebuildView(canvas, PlotDataOf(*doc_), state);
    }
    update();
}

void CSGEView::RedrawCursorMove(const PlotState& state, int32_t oldCursorX) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.RedrawCursorMove(canvas, PlotDataOf(*doc_), state, oldCursorX);
    }
    update();
}

void CSGEView::DrawTimeMarkAndCursor(const PlotState& state) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.DrawTimeMarkAndCursor(canvas, PlotDataOf(*doc_), state);
    }
    update();
}

void CSGEView::EraseTimeMark(const PlotState& state, int32_t markX) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.EraseTimeMark(canvas, PlotDataOf(*doc_), state, markX);
    }
    update();
}

void CSGEView::WriteMouseReadout(const PlotState& state, int32_t mouseX) {
    if (HasWaveform()) {
        renderer_.WriteMouseReadout(PlotDataOf(*doc_), state, mouseX);
    }
}

void CSGEView::PaintContent(QPainter& painter) const {
    if (HasWaveform() && !backBuffer_.isNull()) {
        painter.drawImage(QPoint(0, 0), backBuffer_);
    } else {
        painter.fillRect(QRect(QPoint(0, 0), size()), BackgroundColor());
    }
}

void CSGEView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Outside the back buffer (after the window grew) the view is grey.
    painter.fillRect(rect(), BackgroundColor());
    PaintContent(painter);
}

void CSGEView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    EnsureBackBuffer();
}

void CSGEView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    if (navigator_.LeftButtonDown(p.x(), p.y())) {
        dragTimer_.start();
        emit NavigationChanged();
    }
}

void CSGEView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    navigator_.MouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0);
    if (!navigator_.Dragging()) {
        dragTimer_.stop();
    }
}

void CSGEView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragTimer_.stop();
    navigator_.LeftButtonUp();
    emit NavigationChanged();
}

void CSGEView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    navigator_.DoubleClick(p.x(), p.y());
    emit NavigationChanged();
}

void CSGEView::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    PaintContent(painter);
    painter.end();
}

} // namespace mrv
