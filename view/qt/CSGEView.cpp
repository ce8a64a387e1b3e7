#include "view/qt/CSGEView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/CSGEDoc.h"
#include "draw/DeviceScale.h"
#include "gui/QtCanvas.h"
#include "view/DocumentPlotData.h"

namespace mrv {

namespace {

// A resize relays the view out once no further resize came for this long, so
// a window being dragged to a new size is not laid out at every step.
constexpr int kRelayoutSettleMilliseconds = 40;
// Wheel angle of one notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

constexpr struct {
    int key;
    ViewKey viewKey;
} kKeys[] = {
    {Qt::Key_Left, ViewKey::Left},     {Qt::Key_Right, ViewKey::Right},
    {Qt::Key_Home, ViewKey::Home},     {Qt::Key_End, ViewKey::End},
    {Qt::Key_PageUp, ViewKey::PageUp}, {Qt::Key_PageDown, ViewKey::PageDown},
    {Qt::Key_Plus, ViewKey::ZoomIn},   {Qt::Key_Minus, ViewKey::ZoomOut},
};

QColor BackgroundColor() {
    return QColor(kPlotBackgroundColor.r, kPlotBackgroundColor.g, kPlotBackgroundColor.b);
}

// Whole notches out of the angle gathered so far; the rest waits.
int TakeNotches(int& angle, int delta) {
    angle += delta;
    const int notches = angle / kWheelNotch;
    angle -= notches * kWheelNotch;
    return notches;
}

} // namespace

CSGEView::CSGEView(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the back buffer or the grey fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    relayoutTimer_.setSingleShot(true);
    relayoutTimer_.setInterval(kRelayoutSettleMilliseconds);
    connect(&relayoutTimer_, &QTimer::timeout, this, &CSGEView::RelayoutToClientSize);
    dragTimer_.setInterval(kDragTimerMilliseconds);
    connect(&dragTimer_, &QTimer::timeout, this, [this] {
        navigator_.DragTimerTick();
        emit NavigationChanged();
    });
}

PlotData CSGEView::Data() const {
    return HasWaveform() ? PlotDataOf(*doc_) : PlotData{};
}

PlotData CSGEView::DrawnData() const {
    return emittedLevels_ ? emitted_.Of(*doc_) : PlotDataOf(*doc_);
}

void CSGEView::SetEmittedLevels(bool on) {
    if (on == emittedLevels_) {
        return;
    }
    emittedLevels_ = on;
    if (HasWaveform()) {
        RebuildView(navigator_.State());
    }
}

bool CSGEView::HasWaveform() const {
    return doc_ != nullptr && doc_->HasWaveform();
}

double CSGEView::BufferRatio() const {
    return DeviceScale::Usable(devicePixelRatioF());
}

QImage CSGEView::NewBuffer() const {
    return NewBackBuffer(storedSize_.width(), storedSize_.height(), kPlotBackgroundColor,
                         BufferRatio());
}

void CSGEView::AdoptDeviceRatio() {
    if (backBuffer_.isNull() || backBuffer_.devicePixelRatio() == BufferRatio()) {
        return;
    }
    backBuffer_ = NewBuffer();
    navigator_.Redraw();
}

bool CSGEView::event(QEvent* event) {
    // A move to a screen of another scale; the paint checks again, for
    // platforms that change the ratio without telling.
    if (event->type() == QEvent::ScreenChangeInternal) {
        QMetaObject::invokeMethod(this, &CSGEView::AdoptDeviceRatio, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void CSGEView::EnsureBackBuffer() {
    if (!backBuffer_.isNull()) {
        return;
    }
    storedSize_ = size();
    backBuffer_ = NewBuffer();
    renderer_.SetLayout(
        ComputePlotLayout(storedSize_.width(), storedSize_.height(), overviewShown_));
}

void CSGEView::RecomputeLayout() {
    // Before the first show the layout comes from the size the widget has.
    EnsureBackBuffer();
    renderer_.SetLayout(
        ComputePlotLayout(storedSize_.width(), storedSize_.height(), overviewShown_));
}

void CSGEView::SetOverviewShown(bool shown) {
    if (shown == overviewShown_) {
        return;
    }
    overviewShown_ = shown;
    if (backBuffer_.isNull()) {
        return; // the first show lays the view out
    }
    navigator_.Relayout();
    // The strip's rows belong to the plot again, or to the strip.
    update();
    emit NavigationChanged();
}

void CSGEView::RelayoutToClientSize() {
    relayoutTimer_.stop();
    if (width() <= 0 || height() <= 0 || (size() == storedSize_ && !backBuffer_.isNull())) {
        return;
    }
    storedSize_ = size();
    backBuffer_ = NewBuffer();
    navigator_.Relayout();
    emit NavigationChanged();
}

void CSGEView::RebuildView(const PlotState& state) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.RebuildView(canvas, DrawnData(), state);
        renderer_.TakeDamage();
    }
    update();
}

void CSGEView::RedrawCursorMove(const PlotState& state, int32_t oldCursorX) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.RedrawCursorMove(canvas, DrawnData(), state, oldCursorX);
    }
    UpdateDamage();
}

void CSGEView::DrawTimeMarkAndCursor(const PlotState& state) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.DrawTimeMarkAndCursor(canvas, DrawnData(), state);
    }
    UpdateDamage();
}

void CSGEView::EraseTimeMark(const PlotState& state, int32_t markX) {
    EnsureBackBuffer();
    if (HasWaveform()) {
        QtCanvas canvas(backBuffer_);
        renderer_.EraseTimeMark(canvas, DrawnData(), state, markX);
    }
    UpdateDamage();
}

void CSGEView::UpdateDamage() {
    // Without a waveform nothing was drawn and the grey area stays.
    for (const Rect& r : renderer_.TakeDamage()) {
        update(r.left, r.top, r.Width(), r.Height());
    }
}

void CSGEView::WriteMouseReadout(const PlotState& state, int32_t mouseX) {
    if (HasWaveform()) {
        renderer_.WriteMouseReadout(DrawnData(), state, mouseX);
    }
}

void CSGEView::ClearMouseReadout() {
    renderer_.ClearMouseReadout();
}

void CSGEView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const bool withPlot = HasWaveform() && !backBuffer_.isNull();
    if (withPlot && backBuffer_.devicePixelRatio() != BufferRatio()) {
        QMetaObject::invokeMethod(this, &CSGEView::AdoptDeviceRatio, Qt::QueuedConnection);
    }
    if (withPlot && backBuffer_.devicePixelRatio() != 1.0) {
        PaintScaled(painter, event->region());
        return;
    }
    const QRect buffer = withPlot ? backBuffer_.rect() : QRect();
    // Only the asked-for rectangles are copied: a cursor move asks for a few
    // columns, not the whole buffer. Outside the back buffer (after the
    // window grew) the view is grey.
    for (const QRect& r : event->region()) {
        const QRect copied = r & buffer;
        if (copied != r) {
            painter.fillRect(r, BackgroundColor());
        }
        if (!copied.isEmpty()) {
            painter.drawImage(copied.topLeft(), backBuffer_, copied);
        }
    }
}

void CSGEView::PaintScaled(QPainter& painter, const QRegion& region) {
    // The buffer's pixels are the screen's: drawn whole at the origin, they
    // land one to one, and the clip keeps the copy to what was asked for.
    const QRect buffer(QPoint(0, 0), storedSize_);
    painter.setClipRegion(region);
    for (const QRect& r : region) {
        if ((r & buffer) != r) {
            painter.fillRect(r, BackgroundColor());
        }
    }
    painter.setClipRegion(region & buffer);
    painter.drawImage(QPointF(0, 0), backBuffer_);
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
    const uint32_t cursor = navigator_.CursorIndex();
    navigator_.MouseMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0);
    if (!navigator_.Dragging()) {
        dragTimer_.stop();
    }
    if (navigator_.CursorIndex() != cursor) {
        emit NavigationChanged();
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

void CSGEView::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    if ((event->modifiers() & Qt::ControlModifier) != 0 && angle.y() != 0) {
        // Ctrl+wheel zooms the voltage axis about the pointer's level.
        const int steps = TakeNotches(wheelVoltsAngle_, angle.y());
        if (steps != 0) {
            navigator_.WheelVoltageZoom(static_cast<int32_t>(event->position().y()), steps);
            emit NavigationChanged();
        }
        event->accept();
        return;
    }
    const bool scroll = angle.x() != 0 || (event->modifiers() & Qt::ShiftModifier) != 0;
    if (scroll) {
        // Turning away from the user (or to the left) goes towards the start.
        QueueWheel(true, -TakeNotches(wheelScrollAngle_, angle.x() != 0 ? angle.x() : angle.y()),
                   0);
    } else {
        QueueWheel(false, TakeNotches(wheelZoomAngle_, angle.y()),
                   static_cast<int32_t>(event->position().x()));
    }
    event->accept();
}

void CSGEView::QueueWheel(bool scroll, int steps, int32_t x) {
    if (steps == 0) {
        return;
    }
    // A burst of notches is drawn once: they gather until the events already
    // waiting have been handled. A change of kind or of the zoom's pointer
    // column applies what has gathered first.
    if (pendingWheel_ && (pendingWheel_->scroll != scroll || (!scroll && pendingWheel_->x != x))) {
        ApplyWheel();
    }
    if (!pendingWheel_) {
        pendingWheel_ = PendingWheel{scroll, 0, x};
        QMetaObject::invokeMethod(this, &CSGEView::ApplyWheel, Qt::QueuedConnection);
    }
    pendingWheel_->steps += steps;
}

void CSGEView::ApplyWheel() {
    if (!pendingWheel_) {
        return;
    }
    const PendingWheel wheel = *pendingWheel_;
    pendingWheel_.reset();
    if (wheel.steps == 0) {
        return;
    }
    if (wheel.scroll) {
        navigator_.WheelScroll(wheel.steps);
    } else {
        navigator_.WheelZoom(wheel.x, wheel.steps);
    }
    emit NavigationChanged();
}

void CSGEView::keyPressEvent(QKeyEvent* event) {
    // Shift stays allowed: "+" needs it on many keyboards.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
        for (const auto& k : kKeys) {
            if (k.key == event->key()) {
                navigator_.KeyPress(k.viewKey);
                emit NavigationChanged();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void CSGEView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first show the size is taken when the buffer is made.
    if (!backBuffer_.isNull()) {
        relayoutTimer_.start();
    }
}

} // namespace mrv
