#pragma once
#include <functional>
#include <vector>

#include <QRect>
#include <QWidget>

#include "dialogs/DialogModel.h"

namespace mrv {

// The drawing surface of a dialog: a widget behind all controls, covering
// the client area, that paints the model through QtCanvas on a back buffer
// and hands it the mouse.
class ModelCanvas : public QWidget {
public:
    ModelCanvas(DialogModel& model, QWidget* parent);

    // Runs after every mouse event the model handled (the binder's write-back).
    void SetAfterEvent(std::function<void()> afterEvent) { afterEvent_ = std::move(afterEvent); }
    // The client area as the model paints it, at the widget's size; at a
    // device pixel ratio, drawn at that resolution.
    QImage Render(const QRect& clip, double ratio = 1.0) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event, MouseAction action);

    DialogModel& model_;
    std::function<void()> afterEvent_;
};

} // namespace mrv
