/*
 * Turns a spectrum and a view of it into pixels, and pixel columns back into bins and frequencies.
 * Painting, cursor picking and zooming each build the same short-lived scale from spectrum, view
 * and frame, so a column means the same bins in all three. The scale settles the visible range
 * first, then the level range, and does not change afterwards. Painting goes from back to front:
 * grid, noise floor, spectrum line and markers, then the border and the cursor.
 */
#include "analysis/SpectrumPlot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/AnalysisText.h"

namespace mrv {
namespace {

// The margins hold what is drawn outside the frame: level labels on the left, frequency labels
// from 4 pixels below it and the cursor's readout above it.
constexpr int32_t kLeftMargin = 64;
constexpr int32_t kBottomMargin = 32;
constexpr int32_t kTopMargin = 20;
constexpr int32_t kRightMargin = 16;
constexpr Color kTraceColor{0, 0, 170};
constexpr Color kFundamentalColor{200, 0, 0};
constexpr Color kHarmonicColor{220, 110, 0};
constexpr Color kNoiseColor{120, 120, 120};
constexpr Color kCursorColor{0, 140, 0};
// Below this the dB axis has nothing to show: about the rounding of a full-scale value.
constexpr double kLowestDbv = -320.0;

// Where frequencies and levels fall in the frame.
class PlotScale {
public:
    // Spectrum and view are kept by reference, so a scale must not outlive them.
    PlotScale(const Spectrum& s, const SpectrumView& view, const Rect& frame)
        : spectrum_(s), view_(view), frame_(frame), range_(VisibleRange(s, view)) {
        // The logarithm needs a start above 0; an unzoomed spectrum of at most one bin starts at 0
        // and gets the linear axis even if the view asks for the other.
        log_ = view.logFrequency && range_.from > 0.0;
        SetLevelRange();
    }

    // The range's ends fall on the first and last column. With 801 columns, 2000 Hz of a linear 0
    // to 8000 Hz lies at left + 200, and 100 Hz of a logarithmic 10 to 1000 Hz at left + 400.
    // VisibleRange keeps to above from, so neither division is by zero.
    double X(double hz) const {
        const double t = log_ ? std::log(hz / range_.from) / std::log(range_.to / range_.from)
                              : (hz - range_.from) / (range_.to - range_.from);
        return frame_.left + t * (frame_.Width() - 1);
    }
    // The inverse of X. It takes fractional columns, which BinsOfColumn uses for column edges; the
    // lower limit of 1 covers a frame one pixel wide.
    double Frequency(double x) const {
        const double t = (x - frame_.left) / std::max(1, frame_.Width() - 1);
        return log_ ? range_.from * std::pow(range_.to / range_.from, t)
                    : range_.from + t * (range_.to - range_.from);
    }
    // The floor keeps a bin of 0 V at a finite level, which Y can turn into a pixel.
    double Level(size_t bin) const {
        const double v = spectrum_.voltsRms[bin];
        return view_.volts ? v : std::max(kLowestDbv, VoltsToDbv(v));
    }
    // Levels beyond the axis are pinned to its nearer end. With top 20, bottom -180 and a height
    // of 401, a level of -80 lies 200 pixels below the frame's top.
    int32_t Y(double level) const {
        const double t = (top_ - level) / (top_ - bottom_);
        const double y = frame_.top + std::clamp(t, 0.0, 1.0) * (frame_.Height() - 1);
        return static_cast<int32_t>(std::lround(y));
    }
    // The bins whose frequency lies in [x, x + 1) of the frame.
    void BinsOfColumn(int32_t x, size_t& first, size_t& end) const {
        // A column reaches half a pixel either side of x, to match the rounding of X elsewhere.
        // With 10 Hz bins, a column from 95 to 125 Hz gives 9.5 and 12.5, so first is 10 and end
        // 13. Neighbouring columns share an edge value, so no bin between them is lost or taken
        // twice. The limit of 0 matters at DC, where the left edge is negative and could not be
        // cast to size_t.
        const double lo = std::max(0.0, Frequency(x - 0.5) / spectrum_.binHz);
        const double hi = Frequency(x + 0.5) / spectrum_.binHz;
        first = static_cast<size_t>(std::ceil(lo));
        end = std::min(spectrum_.voltsRms.size(), static_cast<size_t>(std::ceil(hi)));
    }
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    bool log() const { return log_; }
    const FrequencyRange& range() const { return range_; }

private:
    // dBV: from the highest line, rounded up to 20 dB, down to 40 dB below
    // the noise floor (at most 200 dB in all); volts: 0 to a tenth above the highest.
    void SetLevelRange() {
        // The peak is sought over the whole spectrum, not the visible range, so zooming does not
        // move the level axis.
        double highest = 0.0;
        for (const double v : spectrum_.voltsRms) {
            highest = std::max(highest, v);
        }
        if (view_.volts) {
            // A spectrum of zeros still gets an axis of some height, because Y divides by top_ -
            // bottom_.
            top_ = highest > 0.0 ? highest * 1.1 : 1.0;
            bottom_ = 0.0;
            return;
        }
        // A peak of 0.5 V, about -6 dBV, gives a top of 0. The small addition lifts a peak that
        // sits exactly on a multiple: 1 V, or 0 dBV, gives 20, so the line does not touch the
        // frame.
        top_ = highest > 0.0 ? 20.0 * std::ceil(VoltsToDbv(highest) / 20.0 + 1e-9) : 20.0;
        bottom_ = top_ - 200.0;
    }

    const Spectrum& spectrum_;
    const SpectrumView& view_;
    Rect frame_;
    FrequencyRange range_;
    bool log_ = false;
    double top_ = 0.0;
    double bottom_ = -1.0;
};

// 1, 2 or 5 times a power of ten, about span / count.
double NiceStep(double span, int count) {
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) {
            return m * power;
        }
    }
    return 10.0 * power;
}

void GridLine(Canvas& canvas, const Rect& frame, int32_t x) {
    canvas.Line(x, frame.top + 1, x, frame.bottom, kGridGray);
}

void FrequencyGrid(Canvas& canvas, const Rect& frame, const PlotScale& scale) {
    TextStyle label;
    label.align = TextAlign::Center;
    label.vAlign = TextVAlign::Top;
    const FrequencyRange& r = scale.range();
    if (scale.log()) {
        // Starts at the power of ten at or below the range, so the first decade may lie partly
        // outside. From 30 to 5000 Hz it starts at 10, skips 10 and 20, draws 30 to 90 and so on,
        // and labels only 100 and 1000.
        for (double decade = std::pow(10.0, std::floor(std::log10(r.from))); decade <= r.to;
             decade *= 10.0) {
            for (int m = 1; m < 10; ++m) {
                const double hz = decade * m;
                if (hz < r.from || hz > r.to) {
                    continue;
                }
                const int32_t x = static_cast<int32_t>(std::lround(scale.X(hz)));
                GridLine(canvas, frame, x);
                if (m == 1) {
                    canvas.Text(x, frame.bottom + 4, FormatFrequency(hz), label);
                }
            }
        }
        return;
    }
    const double step = NiceStep(r.to - r.from, 8);
    // Multiples of the step, not a running sum, so the labels stay round.
    for (double i = std::ceil(r.from / step); i * step <= r.to + step * 1e-9; i += 1.0) {
        const double hz = i * step;
        const int32_t x = static_cast<int32_t>(std::lround(scale.X(hz)));
        GridLine(canvas, frame, x);
        canvas.Text(x, frame.bottom + 4, FormatFrequency(hz), label);
    }
}

void LevelGrid(Canvas& canvas, const Rect& frame, const PlotScale& scale, bool volts) {
    TextStyle label;
    label.align = TextAlign::Right;
    label.vAlign = TextVAlign::Top;
    const double step = volts ? NiceStep(scale.top() - scale.bottom(), 6) : 20.0;
    for (double i = std::ceil(scale.bottom() / step); i * step <= scale.top() + 1e-9; i += 1.0) {
        const double level = i * step;
        const int32_t y = scale.Y(level);
        canvas.Line(frame.left + 1, y, frame.right, y, kGridGray);
        const std::string text = volts ? FormatQuantity(level, step < 0.01 ? 4 : 3, "V")
                                       : FormatQuantity(level, 0, "dBV");
        // The text hangs from its top edge, so half a cell upwards centres it on the grid line.
        canvas.Text(frame.left - 4, y - kFontCellHeight / 2, text, label);
    }
}

// Per column the run from the highest to the lowest line in it, joined to the
// next column's; zoomed in past one line a column, straight lines between lines.
void Trace(Canvas& canvas, const Rect& frame, const PlotScale& scale) {
    std::optional<int32_t> lastX;
    int32_t lastY = 0;
    for (int32_t x = frame.left; x <= frame.right; ++x) {
        size_t first = 0;
        size_t end = 0;
        scale.BinsOfColumn(x, first, end);
        // Columns without a bin are skipped, and lastX stays at the last column that had one; the
        // next join then spans the gap as one straight line.
        if (first >= end) {
            continue;
        }
        double hi = scale.Level(first);
        double lo = hi;
        for (size_t k = first + 1; k < end; ++k) {
            hi = std::max(hi, scale.Level(k));
            lo = std::min(lo, scale.Level(k));
        }
        const int32_t top = scale.Y(hi);
        const int32_t bottom = scale.Y(lo);
        if (lastX) {
            // Joins the last bin of the earlier column to the first bin of this one, following bin
            // order rather than the extremes.
            canvas.Line(*lastX, lastY, x, scale.Y(scale.Level(first)), kTraceColor);
        }
        // The extra pixel gives the run some length when the column's highest and lowest levels
        // fall on the same row.
        canvas.Line(x, top, x, bottom + 1, kTraceColor);
        lastX = x;
        lastY = scale.Y(scale.Level(end - 1));
    }
}

void Markers(Canvas& canvas, const Rect& frame, const Spectrum& s, const SpectrumReadouts& r,
             const PlotScale& scale) {
    if (!r.hasFundamental) {
        return;
    }
    const auto mark = [&](size_t bin, Color color, const std::string& text) {
        const double hz = s.FrequencyHz(bin);
        // Lines below the level axis carry no marker: they would pile up on its floor.
        if (hz < scale.range().from || hz > scale.range().to || scale.Level(bin) < scale.bottom()) {
            return;
        }
        const int32_t x = static_cast<int32_t>(std::lround(scale.X(hz)));
        // Near the top of the frame the marker stays 14 pixels down, leaving room for the triangle
        // and its number inside the clip.
        const int32_t y = std::max(frame.top + 14, scale.Y(scale.Level(bin)) - 3);
        // A small downward triangle over the line, its order above.
        for (int32_t row = 0; row < 4; ++row) {
            // Row 0 runs from x - 3 to x + 4 and row 3 from x to x + 1, which makes the tip.
            canvas.Line(x - 3 + row, y - 4 + row, x + 4 - row, y - 4 + row, color);
        }
        TextStyle style;
        style.align = TextAlign::Center;
        style.color = color;
        canvas.Text(x, y - 5, text, style);
    };
    for (const HarmonicLine& h : r.harmonics) {
        if (h.present) {
            mark(h.bin, kHarmonicColor, std::to_string(h.order));
        }
    }
    // Drawn last so that it lies over any harmonic's marker close by.
    mark(r.fundamentalBin, kFundamentalColor, "1");
}

void NoiseFloor(Canvas& canvas, const Rect& frame, const SpectrumReadouts& r,
                const PlotScale& scale, bool volts) {
    // The floor is a dBV figure and NaN when no fundamental was found or no bin was left over, so
    // it is drawn only on a dBV axis and when finite.
    if (volts || !std::isfinite(r.noiseFloorDbv) || r.noiseFloorDbv < scale.bottom()) {
        return;
    }
    const int32_t y = scale.Y(r.noiseFloorDbv);
    // Dashes of 4 pixels with gaps of 4, the last one cut at the frame.
    for (int32_t x = frame.left + 1; x < frame.right; x += 8) {
        canvas.Line(x, y, std::min(x + 4, frame.right), y, kNoiseColor);
    }
}

void Cursor(Canvas& canvas, const Rect& frame, const Spectrum& s, const SpectrumView& view,
            const PlotScale& scale) {
    // The cursor is a bin index kept in the view, so it can lie past the end of a spectrum shorter
    // than the one it was set on.
    if (!view.cursorBin || *view.cursorBin >= s.voltsRms.size()) {
        return;
    }
    const size_t bin = *view.cursorBin;
    const double hz = s.FrequencyHz(bin);
    // A cursor outside the zoomed range loses its line but keeps its readout.
    if (hz >= scale.range().from && hz <= scale.range().to) {
        const int32_t x = static_cast<int32_t>(std::lround(scale.X(hz)));
        canvas.Line(x, frame.top + 1, x, frame.bottom, kCursorColor);
    }
    const double v = s.voltsRms[bin];
    const std::string text = FormatFrequency(hz) + "  " + FormatQuantity(VoltsToDbv(v), 2, "dBV") +
                             "  " + FormatQuantity(v, 6, "Vrms");
    TextStyle style;
    style.align = TextAlign::Right;
    style.color = kCursorColor;
    canvas.Text(frame.right, frame.top - 4, text, style);
}

} // namespace

// Ensures that to is above from, which the divisions in PlotScale rely on, whatever the view
// holds. An empty spectrum gives 0 to 1 Hz.
FrequencyRange VisibleRange(const Spectrum& s, const SpectrumView& view) {
    const double nyquist = s.voltsRms.empty() ? 1.0 : s.FrequencyHz(s.voltsRms.size() - 1);
    const double lowest = view.logFrequency && s.voltsRms.size() > 1 ? s.binHz : 0.0;
    FrequencyRange r{lowest, std::max(nyquist, lowest + 1.0)};
    if (view.toHz > view.fromHz) {
        // Clamping from first gives to a valid lower limit.
        r.from = std::clamp(view.fromHz, lowest, r.to);
        r.to = std::clamp(view.toHz, r.from, r.to);
    }
    // Reached when both limits were clamped to the same end. With a last bin at 24000 Hz and 10 Hz
    // bins, a view of 30000 to 40000 Hz becomes 24000 to 24010.
    if (r.to <= r.from) {
        r.to = r.from + std::max(s.binHz, 1.0);
    }
    return r;
}

Rect SpectrumPlotFrame(const Rect& area) {
    return {area.left + kLeftMargin, area.top + kTopMargin, area.right - kRightMargin,
            area.bottom - kBottomMargin};
}

std::optional<size_t> BinAtColumn(const Spectrum& s, const SpectrumView& view, const Rect& frame,
                                  int32_t x) {
    if (s.voltsRms.empty() || x < frame.left || x > frame.right) {
        return std::nullopt;
    }
    const PlotScale scale(s, view, frame);
    size_t first = 0;
    size_t end = 0;
    scale.BinsOfColumn(x, first, end);
    if (first >= end) {
        // Zoomed in past one line a column: the nearest line.
        const double bin = scale.Frequency(x) / s.binHz;
        // The limit is needed because the visible range can reach past the last bin.
        return std::min(s.voltsRms.size() - 1, static_cast<size_t>(std::lround(bin)));
    }
    size_t best = first;
    for (size_t k = first + 1; k < end; ++k) {
        // Only a strictly higher bin replaces the best, so of equal ones the lowest frequency
        // wins.
        if (s.voltsRms[k] > s.voltsRms[best]) {
            best = k;
        }
    }
    return best;
}

SpectrumView ZoomedAbout(const Spectrum& s, const SpectrumView& view, const Rect& frame, int32_t x,
                         double factor) {
    const PlotScale scale(s, view, frame);
    SpectrumView wholeView;
    wholeView.logFrequency = view.logFrequency;
    const FrequencyRange whole = VisibleRange(s, wholeView);
    const FrequencyRange now = scale.range();
    const double at = scale.Frequency(x);
    SpectrumView zoomed = view;
    if (scale.log()) {
        // Scales the distances to both ends on the logarithmic axis. About 1000 Hz, a factor of
        // 0.5 turns 100 to 10000 Hz into roughly 316 to 3162 Hz.
        const double lo = at * std::pow(now.from / at, factor);
        const double hi = at * std::pow(now.to / at, factor);
        zoomed.fromHz = std::max(whole.from, lo);
        zoomed.toHz = std::min(whole.to, hi);
    } else {
        // At least a few lines stay in view.
        const double span = std::max((now.to - now.from) * factor, 4.0 * s.binHz);
        // Keeping this fraction holds the frequency under its column. At 5000 Hz in 4000 to 8000,
        // t is 0.25; a factor of 0.5 gives a span of 2000 and a view of 4500 to 6500.
        const double t = (at - now.from) / (now.to - now.from);
        zoomed.fromHz = std::max(whole.from, at - t * span);
        // Measured from the limited start, so the span survives at the low end of the spectrum; at
        // the high end it is cut short.
        zoomed.toHz = std::min(whole.to, zoomed.fromHz + span);
    }
    // Both 0 stands for the whole spectrum, so the view keeps fitting when a spectrum with another
    // range arrives.
    if (zoomed.fromHz <= whole.from && zoomed.toHz >= whole.to) {
        zoomed.fromHz = zoomed.toHz = 0.0;
    }
    return zoomed;
}

void PaintSpectrumPlot(Canvas& canvas, const Rect& area, const Spectrum& s,
                       const SpectrumReadouts& r, const SpectrumView& view) {
    canvas.FillRect(area, kWhite);
    const Rect frame = SpectrumPlotFrame(area);
    if (frame.IsEmpty() || s.voltsRms.empty()) {
        TextStyle style;
        style.align = TextAlign::Center;
        canvas.Text((area.left + area.right) / 2, (area.top + area.bottom) / 2,
                    "スペクトルはありません", style);
        return;
    }
    const PlotScale scale(s, view, frame);
    FrequencyGrid(canvas, frame, scale);
    LevelGrid(canvas, frame, scale, view.volts);
    // Keeps the spectrum line and markers off the border and the margins. The clip must be lifted
    // again before the cursor, whose readout stands above the frame.
    canvas.SetClip(frame.Inset(1));
    NoiseFloor(canvas, frame, r, scale, view.volts);
    Trace(canvas, frame, scale);
    Markers(canvas, frame, s, r, scale);
    canvas.SetClip(std::nullopt);
    canvas.FrameRect(frame, kBlack);
    Cursor(canvas, frame, s, view, scale);
}

} // namespace mrv
