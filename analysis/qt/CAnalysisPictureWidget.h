#pragma once
#include <QImage>
#include <QWidget>

#include <optional>

#include "analysis/AnalysisPicture.h"

namespace mrv {

// The analysis picture on screen: a back buffer painted by the engine's
// PaintAnalysisPicture. A click or drag in the plot sets the cursor on the
// highest line of that column, the wheel zooms the frequency axis about the
// pointer, a double click shows the whole spectrum again.
class CAnalysisPictureWidget : public QWidget {
    Q_OBJECT
public:
    explicit CAnalysisPictureWidget(QWidget* parent = nullptr);

    // Nothing shown until the first analysis arrives.
    void SetAnalysis(const WaveformAnalysis& analysis);
    const std::optional<WaveformAnalysis>& Analysis() const { return analysis_; }
    AnalysisPictureOptions& Options() { return options_; }
    // Draws again after Options() changed.
    void Refresh();
    // The picture at another size (a saved figure).
    QImage RenderImage(QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const Spectrum* ShownSpectrum() const;
    Rect PlotFrame() const;
    void SetCursorAt(int x);

    std::optional<WaveformAnalysis> analysis_;
    AnalysisPictureOptions options_;
    QImage buffer_;
};

} // namespace mrv
