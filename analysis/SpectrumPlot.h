#pragma once
// The spectrum plot: frequency across (linear or logarithmic, zoomable),
// level up (dBV or volts RMS), grid and labels, the spectrum, the
// fundamental's and harmonics' markers, the noise floor and a cursor with its
// frequency and level. Layout and hit-testing are plain functions of the
// plot's rectangle, the spectrum and the view, so the window, a saved figure
// and the tests agree on every pixel column.
#include <cstddef>
#include <optional>

#include "analysis/Spectrum.h"
#include "analysis/SpectrumReadouts.h"
#include "draw/Canvas.h"

namespace mrv {

struct SpectrumView {
    bool logFrequency = false;
    bool volts = false; // levels in volts RMS rather than dBV
    // The frequencies in view; both 0 for the whole spectrum.
    double fromHz = 0.0;
    double toHz = 0.0;
    std::optional<size_t> cursorBin;
};

// The frequencies in view, limited to what the spectrum holds (a logarithmic
// axis starts at its first line above DC).
struct FrequencyRange {
    double from = 0.0;
    double to = 0.0;
};
FrequencyRange VisibleRange(const Spectrum& spectrum, const SpectrumView& view);

// The plot's frame inside a canvas area (room for the labels left and below).
Rect SpectrumPlotFrame(const Rect& area);

// The bin drawn highest in the pixel column x, for the cursor; nullopt
// outside the frame or where the column holds no line.
std::optional<size_t> BinAtColumn(const Spectrum& spectrum, const SpectrumView& view,
                                  const Rect& frame, int32_t x);

// The view zoomed by factor (< 1 narrows) about the frequency at column x,
// kept within the spectrum.
SpectrumView ZoomedAbout(const Spectrum& spectrum, const SpectrumView& view, const Rect& frame,
                         int32_t x, double factor);

// Paints the plot into area of canvas.
void PaintSpectrumPlot(Canvas& canvas, const Rect& area, const Spectrum& spectrum,
                       const SpectrumReadouts& readouts, const SpectrumView& view);

} // namespace mrv
