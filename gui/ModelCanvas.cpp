/*
 * Shows a dialog model on screen and feeds it the mouse. Each paint request has the model draw
 * into a fresh back buffer, from which just the exposed rectangle is copied to the widget. The
 * four mouse handlers all pass through Forward, which translates the Qt event, gives it to the
 * model and then runs the callback, if one is set. The model is held by reference, so it must
 * outlive the widget.
 */
#include "gui/ModelCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/QtCanvas.h"

namespace mrv {

ModelCanvas::ModelCanvas(DialogModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // Qt skips erasing the background, which is sound because paintEvent covers the whole exposed
    // area with opaque pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QImage ModelCanvas::Render(const QRect& clip, double ratio) const {
    const Color face = SystemFaceColor();
    QImage image = NewBackBuffer(width(), height(), face, ratio);
    QtCanvas canvas(image, face);
    model_.Paint(canvas, Rect{clip.left(), clip.top(), clip.right(), clip.bottom()});
    canvas.End();
    return image;
}

void ModelCanvas::paintEvent(QPaintEvent* event) {
    const QImage image = Render(event->rect(), devicePixelRatioF());
    QPainter painter(this);
    if (image.devicePixelRatio() == 1.0) {
        painter.drawImage(event->rect(), image, event->rect());
        return;
    }
    // Drawn whole at the origin, the image's pixels land on the screen's one
    // to one; the clip keeps the copy to the asked-for area.
    painter.setClipRect(event->rect());
    painter.drawImage(QPointF(0, 0), image);
}

void ModelCanvas::Forward(QMouseEvent* event, MouseAction action) {
    MouseEvent e;
    e.action = action;
    const QPoint at = event->position().toPoint();
    e.x = at.x();
    e.y = at.y();
    // button() names the button that caused this event and is empty for moves, so a drag shows up
    // in leftHeld alone.
    e.leftButton = event->button() == Qt::LeftButton;
    e.leftHeld = (event->buttons() & Qt::LeftButton) != 0;
    model_.Mouse(e);
    if (afterEvent_) {
        afterEvent_();
    }
}

void ModelCanvas::mousePressEvent(QMouseEvent* event) {
    Forward(event, MouseAction::Down);
}

void ModelCanvas::mouseMoveEvent(QMouseEvent* event) {
    Forward(event, MouseAction::Move);
}

void ModelCanvas::mouseReleaseEvent(QMouseEvent* event) {
    Forward(event, MouseAction::Up);
}

void ModelCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    Forward(event, MouseAction::DoubleClick);
}

} // namespace mrv
