#pragma once
#include <QImage>
#include <QWidget>

#include "view/PlotRenderer.h"

class QPainter;

namespace mrv {

class CSGEDoc;

// The main window's plot. Draws into a back buffer of the client size made
// when the view is first shown (resizing does not re-lay it out) and paints
// by copying it; without a waveform it shows a plain grey area.
class CSGEView : public QWidget {
    Q_OBJECT
public:
    explicit CSGEView(QWidget* parent = nullptr);

    void SetDocument(const CSGEDoc* doc) { doc_ = doc; }
    void SetReadoutSink(ReadoutSink* sink) { renderer_.SetReadoutSink(sink); }

    // Makes the layout and the back buffer from the present client size if
    // that has not happened yet; the first show calls it.
    void EnsureBackBuffer();
    // Lays the rectangles out again from the stored client size.
    void RecomputeLayout();

    void RebuildView(const PlotState& state);
    void RedrawCursorMove(const PlotState& state, int32_t oldCursorX);
    void DrawTimeMarkAndCursor(const PlotState& state);
    void EraseTimeMark(const PlotState& state, int32_t markX);
    void WriteMouseReadout(const PlotState& state, int32_t mouseX);

    const PlotRenderer& Renderer() const { return renderer_; }
    const QImage& BackBuffer() const { return backBuffer_; }
    QSize StoredClientSize() const { return storedSize_; }

    // What the window shows, at the painter's top-left corner and unscaled.
    void PaintContent(QPainter& painter) const;

public slots:
    // The print dialog, then the same picture on the printer's page.
    void Print();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool HasWaveform() const;

    const CSGEDoc* doc_ = nullptr;
    PlotRenderer renderer_;
    QImage backBuffer_;
    QSize storedSize_;
};

} // namespace mrv
