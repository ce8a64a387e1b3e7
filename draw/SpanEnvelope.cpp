#include "draw/SpanEnvelope.h"

#include "draw/ColumnEnds.h"
#include "draw/EnvelopeSummary.h"
#include "draw/VoltageScale.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mrv {

void SpanEnvelope::Clear() {
    columns_ = 0;
    area_ = Rect{};
}

namespace {

// The row of a sample as the envelope takes it (finite, within +-11 V). Both
// passes go through here, so they round alike.
int32_t RowOf(const VoltageScale& scale, double v) {
    return static_cast<int32_t>(scale.yMid + v * scale.kY);
}

// A sample that is not NaN, clamped to the scale (as minsd/maxsd: a branch
// here would follow the data).
double Clamped(double v, const VoltageSpan& span) {
    return std::min(std::max(v, span.low), span.high);
}

} // namespace

bool SpanEnvelope::Prepare(const double* samples, uint32_t n, const Rect& area, bool markEmpty) {
    area_ = area;
    if (samples == nullptr || n == 0 || area.IsEmpty()) {
        columns_ = 0;
        return false;
    }
    const int32_t w = area.Width();
    const std::size_t count = static_cast<std::size_t>(w);
    // resize() keeps the capacity, so a redraw at the same width allocates nothing.
    last_.resize(count);
    smallest_.resize(count);
    largest_.resize(count);
    flag_.resize(count);
    columns_ = w;
    if (markEmpty) {
        MarkEmpty(0, w);
    }
    return true;
}

void SpanEnvelope::MarkEmpty(int32_t from, int32_t to) {
    const double zero = std::min(std::max(0.0, span_.low), span_.high);
    std::fill(last_.begin() + from, last_.begin() + to, VoltageScale::Of(area_, span_).Row(zero));
    std::fill(smallest_.begin() + from, smallest_.begin() + to, EmptySmallest());
    std::fill(largest_.begin() + from, largest_.begin() + to, area_.top - 1000);
    std::fill(flag_.begin() + from, flag_.begin() + to, kNotClipped);
}

void SpanEnvelope::Compute(const double* samples, uint32_t n, const Rect& area,
                           const VoltageSpan& span) {
    span_ = span;
    if (!Prepare(samples, n, area, true)) {
        return;
    }
    const int32_t w = columns_;
    const VoltageScale scale = VoltageScale::Of(area, span);
    const double sx = static_cast<double>(w) / static_cast<double>(n);
    int32_t* last = last_.data();
    int32_t* smallest = smallest_.data();
    int32_t* largest = largest_.data();
    uint8_t* flag = flag_.data();
    for (uint32_t i = 0; i < n; ++i) {
        // Non-negative and below 2^32 * w / n + 1, so the conversion is defined.
        const int64_t c = SampleColumn(sx, i);
        if (c >= w) {
            continue;
        }
        double v = samples[i];
        uint8_t clipped = kNotClipped;
        if (std::isnan(v)) {
            // A file may hold NaN; it must not reach the integer conversion.
            v = 0.0;
        } else if (v < -kFullScaleVolts) {
            clipped = kClippedBelow;
        } else if (v > kFullScaleVolts) {
            clipped = kClippedAbove;
        }
        v = Clamped(v, span);
        if (clipped != kNotClipped) {
            flag[c] = clipped;
        }
        const int32_t y = RowOf(scale, v);
        last[c] = y;
        smallest[c] = std::min(smallest[c], y);
        largest[c] = std::max(largest[c], y);
    }
    JoinColumns();
}

void SpanEnvelope::Compute(const EnvelopeSummary& summary, const double* samples, uint32_t first,
                           uint32_t n, const Rect& area, const VoltageSpan& span) {
    if (samples == nullptr || first > summary.SampleCount() || n > summary.SampleCount() - first) {
        Compute(samples == nullptr ? nullptr : samples + first, n, area, span);
        return;
    }
    span_ = span;
    // Every column is written below, an empty one too.
    if (!Prepare(samples, n, area, false)) {
        return;
    }
    const int32_t w = columns_;
    ColumnEnds(n, w);
    const std::size_t count = ends_.size();
    lowest_.resize(count);
    highest_.resize(count);
    lastVolts_.resize(count);
    summary.ReduceRuns(samples, first, ends_.data(), static_cast<uint32_t>(count),
                       {lowest_.data(), highest_.data(), lastVolts_.data(), flag_.data()});
    const VoltageScale scale = VoltageScale::Of(area, span);
    // Local pointers: the flag bytes could alias the vectors' own, which
    // would have every store reload them.
    int32_t* last = last_.data();
    int32_t* smallest = smallest_.data();
    int32_t* largest = largest_.data();
    const double* lowest = lowest_.data();
    const double* highest = highest_.data();
    const double* lastVolts = lastVolts_.data();
    if (emptyColumns_) {
        const uint32_t* ends = ends_.data();
        uint32_t begin = 0;
        for (int32_t c = 0; c < w; ++c) {
            if (ends[c] == begin) {
                MarkEmpty(c, c + 1); // no sample here: joined below like the per-sample pass
                continue;
            }
            // Rows fall as volts rise: the highest sample gives the smallest row.
            smallest[c] = RowOf(scale, Clamped(highest[c], span_));
            largest[c] = RowOf(scale, Clamped(lowest[c], span_));
            last[c] = RowOf(scale, Clamped(lastVolts[c], span_));
            begin = ends[c];
        }
        JoinColumns();
        return;
    }
    // Every column has samples, so the join is each column reaching back to
    // its left neighbour's last sample. Rows only fall as volts rise, so
    // joining the volts first gives the rows a join of rows would, in the
    // same pass.
    smallest[0] = RowOf(scale, Clamped(highest[0], span_));
    largest[0] = RowOf(scale, Clamped(lowest[0], span_));
    last[0] = RowOf(scale, Clamped(lastVolts[0], span_));
    int32_t c = 1;
#if defined(__SSE2__)
    // Two columns at a time, in the same operations as RowOf and Clamped.
    const __m128d yMid = _mm_set1_pd(scale.yMid);
    const __m128d kY = _mm_set1_pd(scale.kY);
    const __m128d bottom = _mm_set1_pd(span_.low);
    const __m128d top = _mm_set1_pd(span_.high);
    const auto rows = [&](__m128d v) {
        v = _mm_min_pd(_mm_max_pd(v, bottom), top);
        return _mm_cvttpd_epi32(_mm_add_pd(yMid, _mm_mul_pd(v, kY)));
    };
    for (; c + 2 <= w; c += 2) {
        const __m128d before = _mm_loadu_pd(lastVolts + c - 1);
        const __m128d volts = _mm_loadu_pd(lastVolts + c);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(smallest + c),
                         rows(_mm_max_pd(_mm_loadu_pd(highest + c), before)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(largest + c),
                         rows(_mm_min_pd(_mm_loadu_pd(lowest + c), before)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(last + c), rows(volts));
    }
#endif
    for (; c < w; ++c) {
        const double before = lastVolts[c - 1];
        smallest[c] = RowOf(scale, Clamped(std::max(highest[c], before), span_));
        largest[c] = RowOf(scale, Clamped(std::min(lowest[c], before), span_));
        last[c] = RowOf(scale, Clamped(lastVolts[c], span_));
    }
}

void SpanEnvelope::ColumnEnds(uint32_t n, int32_t w) {
    // They depend on nothing else: a scroll or an edit at the same zoom
    // reuses them.
    if (n == endsSamples_ && ends_.size() == static_cast<std::size_t>(w)) {
        return;
    }
    endsSamples_ = n;
    ends_.resize(static_cast<std::size_t>(w));
    emptyColumns_ = FindColumnEnds(n, w, ends_.data());
}

void SpanEnvelope::JoinColumns() {
    const int32_t emptySmallest = EmptySmallest();
    int32_t* last = last_.data();
    int32_t* smallest = smallest_.data();
    int32_t* largest = largest_.data();
    uint8_t* flag = flag_.data();
    for (int32_t c = 1; c < columns_; ++c) {
        if (smallest[c] == emptySmallest) {
            last[c] = smallest[c] = largest[c] = last[c - 1];
            flag[c] = flag[c - 1];
        }
        smallest[c] = std::min(smallest[c], last[c - 1]);
        largest[c] = std::max(largest[c], last[c - 1]);
    }
}

bool SpanEnvelope::ClampColumns(int32_t& fromX, int32_t& toX) const {
    if (columns_ == 0) {
        return false;
    }
    fromX = std::max(fromX, area_.left);
    toX = std::min(toX, area_.right);
    return fromX <= toX;
}

void SpanEnvelope::DrawColumns(Canvas& canvas, Color trace, const Color* marker, int32_t fromX,
                               int32_t toX) const {
    if (!ClampColumns(fromX, toX)) {
        return;
    }
    // Every column spans smallest..largest (smallest <= largest always), so
    // the runs are the columns' lines; a marker pixel only ever covers its
    // own column's line, so drawing all lines first changes no pixel.
    const int32_t c0 = fromX - area_.left;
    canvas.VerticalRuns(fromX, smallest_.data() + c0, largest_.data() + c0, toX - fromX + 1, trace);
    if (marker == nullptr) {
        return;
    }
    for (int32_t x = fromX; x <= toX; ++x) {
        const int32_t c = x - area_.left;
        if (flag_[c] == kClippedBelow) {
            canvas.SetPixel(x, area_.bottom, *marker);
        } else if (flag_[c] == kClippedAbove) {
            canvas.SetPixel(x, area_.top, *marker);
        }
    }
}

void SpanEnvelope::Draw(Canvas& canvas, Color trace, Color marker) const {
    DrawColumns(canvas, trace, &marker, area_.left, area_.right);
}

void SpanEnvelope::Draw(Canvas& canvas, Color trace, Color marker, int32_t fromX,
                        int32_t toX) const {
    DrawColumns(canvas, trace, &marker, fromX, toX);
}

void SpanEnvelope::DrawTrace(Canvas& canvas, Color trace) const {
    DrawColumns(canvas, trace, nullptr, area_.left, area_.right);
}

void SpanEnvelope::DrawDevice(Canvas& canvas, Color trace, const Color* marker, int32_t fromX,
                              int32_t toX, int32_t lineWidth) const {
    if (!ClampColumns(fromX, toX)) {
        return;
    }
    const int32_t w = std::max(lineWidth, 1);
    const auto count = static_cast<std::size_t>(toX - fromX + 1);
    std::vector<int32_t> top(count);
    std::vector<int32_t> bottom(count);
    // A line w wide: each column takes in the w - 1 columns before it, and
    // reaches w - 1 rows further down, as a pen of that size would.
    for (int32_t x = fromX; x <= toX; ++x) {
        const int32_t c = x - area_.left;
        int32_t t = smallest_[c];
        int32_t b = largest_[c];
        for (int32_t k = std::max(0, c - w + 1); k < c; ++k) {
            t = std::min(t, smallest_[k]);
            b = std::max(b, largest_[k]);
        }
        top[x - fromX] = t;
        bottom[x - fromX] = std::min(b + w - 1, area_.bottom);
    }
    canvas.DeviceVerticalRuns(fromX, top.data(), bottom.data(), static_cast<int32_t>(count), trace);
    if (marker == nullptr) {
        return;
    }
    for (int32_t x = fromX; x <= toX; ++x) {
        const uint8_t f = flag_[x - area_.left];
        const int32_t right = std::min(x + w - 1, area_.right);
        if (f == kClippedBelow) {
            canvas.DeviceFillRect({x, area_.bottom - w + 1, right, area_.bottom}, *marker);
        } else if (f == kClippedAbove) {
            canvas.DeviceFillRect({x, area_.top, right, area_.top + w - 1}, *marker);
        }
    }
}

} // namespace mrv
