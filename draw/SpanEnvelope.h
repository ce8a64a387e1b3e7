#pragma once
#include "draw/Canvas.h"
#include "draw/EnvelopeSummary.h"
#include "draw/VoltageScale.h"

#include <cstdint>
#include <vector>

namespace mrv {

// Per-pixel-column trace of a run of samples over a +-11 V scale: +11 V on
// the area's top row, -11 V on its bottom row. Drawing costs one vertical
// line per column however many samples there are.
class SpanEnvelope {
public:
    enum ClipFlag : uint8_t {
        kNotClipped = 0,
        kClippedBelow = 1, // a sample under -11 V was drawn on the bottom row
        kClippedAbove = 2, // a sample over +11 V was drawn on the top row
    };

    static constexpr double kFullScaleVolts = 11.0;

    // Reduces n samples to the columns of area (one pass; the column arrays
    // are reused, so repeated calls with the same width do not allocate).
    // NaN counts as 0 V, +-infinity as clipped. With n == 0 or an empty area
    // the envelope is empty and draws nothing.
    //
    // Over a zoomed span the rows run from span.high on the top row to
    // span.low on the bottom one, and samples beyond it lie on those rows;
    // the clip flags still mean beyond +-11 V.
    void Compute(const double* samples, uint32_t n, const Rect& area, const VoltageSpan& span = {});
    // The same envelope of samples[first .. first + n) from a summary of the
    // whole array: a few blocks per column instead of every sample, with
    // exactly the values of the pass above. Falls back to that pass when the
    // summary does not cover the samples.
    void Compute(const EnvelopeSummary& summary, const double* samples, uint32_t first, uint32_t n,
                 const Rect& area, const VoltageSpan& span = {});
    void Clear();

    // One vertical line per column in trace colour; a marker pixel on the
    // area's top or bottom row where the column was clipped.
    void Draw(Canvas& canvas, Color trace, Color marker) const;
    // Only the columns fromX..toX (pixel columns, clamped to the area).
    void Draw(Canvas& canvas, Color trace, Color marker, int32_t fromX, int32_t toX) const;
    // The vertical lines alone, without clip markers.
    void DrawTrace(Canvas& canvas, Color trace) const;
    // For an envelope computed over an area in the canvas's device pixels:
    // the device columns fromX..toX through the Device... calls, each line
    // lineWidth device pixels wide and tall (kept inside the area), clip
    // markers lineWidth square; marker may be null.
    void DrawDevice(Canvas& canvas, Color trace, const Color* marker, int32_t fromX, int32_t toX,
                    int32_t lineWidth) const;

    bool IsEmpty() const { return columns_ == 0; }
    const Rect& Area() const { return area_; }
    const VoltageSpan& Span() const { return span_; }
    int32_t ColumnCount() const { return columns_; }
    // Column c counts from the area's left edge (0 .. ColumnCount() - 1).
    int32_t Last(int32_t c) const { return last_[c]; }
    int32_t Smallest(int32_t c) const { return smallest_[c]; }
    int32_t Largest(int32_t c) const { return largest_[c]; }
    uint8_t Flag(int32_t c) const { return flag_[c]; }

private:
    // Sizes the columns for area (and with markEmpty marks them all empty);
    // false (envelope empty) when there is nothing to compute.
    bool Prepare(const double* samples, uint32_t n, const Rect& area, bool markEmpty);
    // Marks columns from .. to - 1 as holding no sample.
    void MarkEmpty(int32_t from, int32_t to);
    // Empty columns repeat their left neighbour; every column reaches back to
    // where the previous one ended.
    void JoinColumns();
    // Marks a column no sample fell into (below every row a sample can reach).
    int32_t EmptySmallest() const { return area_.bottom + 1000; }
    // ends_[c]: one past the last sample of column c, counted from the
    // first sample shown, for n samples over w columns.
    void ColumnEnds(uint32_t n, int32_t w);
    // Limits fromX..toX to the area's columns; false when none are left.
    bool ClampColumns(int32_t& fromX, int32_t& toX) const;
    void DrawColumns(Canvas& canvas, Color trace, const Color* marker, int32_t fromX,
                     int32_t toX) const;

    Rect area_{};
    VoltageSpan span_{};
    int32_t columns_ = 0;
    std::vector<int32_t> last_;
    std::vector<int32_t> smallest_;
    std::vector<int32_t> largest_;
    std::vector<uint8_t> flag_;
    // Scratch of the summary pass, kept to be reused.
    std::vector<uint32_t> ends_;
    uint32_t endsSamples_ = 0;
    bool emptyColumns_ = false; // some column of ends_ holds no sample
    std::vector<double> lowest_;
    std::vector<double> highest_;
    std::vector<double> lastVolts_;
};

} // namespace mrv
