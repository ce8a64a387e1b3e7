#pragma once
#include "draw/Canvas.h"

#include <cmath>
#include <cstdint>

namespace mrv {

// How logical pixels (the coordinates every layout and hit test uses) land
// on a surface's own pixels at a device pixel ratio. Logical pixel x covers
// the device columns Edge(x) .. Edge(x + 1) - 1, so fills tile without gaps;
// lines take LineWidth() device pixels from the start of their cell, the
// same width at every position, so a grid does not alternate between one
// and two pixels at a ratio of 1.5. At a ratio of 1 every mapping is the
// identity.
struct DeviceScale {
    double ratio = 1.0;

    static constexpr double kMinRatio = 1.0;
    static constexpr double kMaxRatio = 8.0;

    // A ratio the surfaces draw at: non-finite or out-of-range ones are
    // brought into [kMinRatio, kMaxRatio].
    static double Usable(double ratio) {
        if (!(ratio >= kMinRatio)) {
            return kMinRatio;
        }
        return ratio > kMaxRatio ? kMaxRatio : ratio;
    }

    bool IsIdentity() const { return ratio == 1.0; }

    // The first device pixel of logical pixel x. The small allowance keeps
    // products such as 3 * 1.1 from falling just short of a whole pixel;
    // far-off coordinates are held within the integer range.
    int32_t Edge(int64_t x) const {
        const double d = std::floor(static_cast<double>(x) * ratio + 1e-9);
        constexpr double kLimit = 1073741824.0; // 2^30: room for widths and + 1
        return static_cast<int32_t>(d < -kLimit ? -kLimit : (d > kLimit ? kLimit : d));
    }
    // The device size of a surface of logical size n.
    int32_t Size(int32_t n) const {
        return static_cast<int32_t>(std::ceil(static_cast<double>(n) * ratio - 1e-9));
    }
    // The logical size of a surface of device size n made by Size().
    int32_t LogicalSize(int32_t n) const {
        return static_cast<int32_t>(std::floor(static_cast<double>(n) / ratio + 1e-9));
    }
    // Device pixels across a 1-pixel line: never more than the narrowest cell.
    int32_t LineWidth() const {
        const int32_t w = static_cast<int32_t>(std::floor(ratio + 1e-9));
        return w < 1 ? 1 : w;
    }
    // The device pixels a logical rectangle covers.
    Rect Cells(const Rect& r) const {
        if (r.IsEmpty()) {
            return r;
        }
        return {Edge(r.left), Edge(r.top), Edge(int64_t{r.right} + 1) - 1,
                Edge(int64_t{r.bottom} + 1) - 1};
    }
    // The device pixels of a run of logical pixels drawn as a line: the
    // run's cells along it, LineWidth() across it.
    Rect LineCells(const Rect& run, bool horizontal) const {
        if (run.IsEmpty()) {
            return run;
        }
        const int32_t w = LineWidth();
        if (horizontal) {
            return {Edge(run.left), Edge(run.top), Edge(int64_t{run.right} + 1) - 1,
                    Edge(run.top) + w - 1};
        }
        return {Edge(run.left), Edge(run.top), Edge(run.left) + w - 1,
                Edge(int64_t{run.bottom} + 1) - 1};
    }
};

} // namespace mrv
