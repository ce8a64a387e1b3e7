#include "view/ZoomTable.h"

#include <algorithm>

namespace mrv {

ZoomTable BuildZoomTable(uint32_t sampleCount, int32_t plotColumns) {
    ZoomTable t;
    t.counts[0] = sampleCount;
    // A plot narrower than 8 columns still keeps one sample in view at the
    // deepest level.
    const uint32_t c = static_cast<uint32_t>(std::max(plotColumns / 8, 1));
    if (c < sampleCount) {
        uint32_t i = 0;
        do {
            t.counts[i + 1] = t.counts[i] / 2;
            ++i;
        } while (t.counts[i] > c && i + 1 < kZoomLevels);
        t.maxLevel = i;
        t.enabled = true;
        t.standardLevel = t.maxLevel / 2;
    }
    return t;
}

} // namespace mrv
