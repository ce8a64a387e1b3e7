#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "view/EmittedPlotData.h"
#include "view/PlotRenderer.h"
#include "view/PlotSurface.h"
#include "view/ViewNavigator.h"

class QMouseEvent;
class QPainter;

namespace mrv {

class CSGEDoc;

// The main window's plot. Draws into a back buffer of the client size and
// paints by copying it; without a waveform it shows a plain grey area. When
// the size changes (the window manager maximising it, the user resizing),
// the view is laid out again once the size has settled. Its navigation
// (zoom, cursor, time mark, history, mouse, wheel, keys) lives in
// Navigator(); the widget turns events and timers into navigator calls.
class CSGEView : public QWidget, public PlotSurface {
    Q_OBJECT
public:
    explicit CSGEView(QWidget* parent = nullptr);

    ViewNavigator& Navigator() { return navigator_; }
    const ViewNavigator& Navigator() const { return navigator_; }
    // The main window's runner of the time entry dialog.
    void SetTimeEntryPort(TimeEntryPort* port) { navigator_.SetTimeEntryPort(port); }

    void SetDocument(const CSGEDoc* doc) { doc_ = doc; }
    void SetReadoutSink(ReadoutSink* sink) { renderer_.SetReadoutSink(sink); }
    // Draws what the unit emits (quantised, clamped levels, clamped samples
    // in a colour of their own) instead of the samples; off at first.
    void SetEmittedLevels(bool on);
    bool ShowsEmittedLevels() const { return emittedLevels_; }

    // Makes the layout and the back buffer from the present client size if
    // that has not happened yet; the first show calls it.
    void EnsureBackBuffer();
    // Lays the rectangles out again from the stored client size.
    void RecomputeLayout() override;
    // A resize is waiting for the size to settle.
    bool RelayoutPending() const { return relayoutTimer_.isActive(); }
    // Lays the view out for the present client size now, if it differs from
    // the stored one.
    void RelayoutToClientSize();

    // The drawing side of navigation.
    PlotData Data() const override;
    const PlotLayout& Layout() const override { return renderer_.Layout(); }
    void RebuildView(const PlotState& state) override;
    void SetVoltageAxis(const VoltageSpan& span) override { renderer_.SetVolts(span); }
    void RedrawCursorMove(const PlotState& state, int32_t oldCursorX) override;
    void DrawTimeMarkAndCursor(const PlotState& state) override;
    void EraseTimeMark(const PlotState& state, int32_t markX) override;
    void WriteMouseReadout(const PlotState& state, int32_t mouseX) override;
    void ClearMouseReadout() override;

    const PlotRenderer& Renderer() const { return renderer_; }
    const QImage& BackBuffer() const { return backBuffer_; }
    // The overview strip below the plot (off at first).
    void SetOverviewShown(bool shown);
    bool OverviewShown() const { return overviewShown_; }
    // The device pixel ratio the back buffer is drawn at: the screen's.
    double BufferRatio() const;
    QSize StoredClientSize() const { return storedSize_; }

    bool DragTimerActive() const { return dragTimer_.isActive(); }

signals:
    // The mouse moved the cursor, the time mark or the zoom: command states
    // may have changed.
    void NavigationChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What the renderer draws: the samples, or what the unit emits.
    PlotData DrawnData() const;
    bool HasWaveform() const;
    // Wheel steps (zoom levels, or tenths of the window when scrolling)
    // gathered from the events of one burst.
    void QueueWheel(bool scroll, int steps, int32_t x);
    void ApplyWheel();
    // Asks for a repaint of what the last partial redraw changed.
    void UpdateDamage();
    QImage NewBuffer() const;
    // After the widget moved to a screen of another ratio: a new buffer at
    // that ratio, drawn afresh. Nothing happens when the ratio is the same.
    void AdoptDeviceRatio();
    // The copy from a buffer whose pixels are not the logical ones.
    void PaintScaled(QPainter& painter, const QRegion& region);

    const CSGEDoc* doc_ = nullptr;
    bool emittedLevels_ = false;
    mutable EmittedPlotData emitted_; // a cache, filled while drawing
    PlotRenderer renderer_;
    QImage backBuffer_;
    QSize storedSize_;
    bool overviewShown_ = false;
    ViewNavigator navigator_{*this};
    QTimer dragTimer_;
    QTimer relayoutTimer_;
    // Wheel angle not yet turned into a step (fine-grained wheels and pads).
    int wheelZoomAngle_ = 0;
    int wheelScrollAngle_ = 0;
    int wheelVoltsAngle_ = 0;
    struct PendingWheel {
        bool scroll = false;
        int steps = 0;
        int32_t x = 0;
    };
    std::optional<PendingWheel> pendingWheel_;
};

} // namespace mrv
