/*
 * Builds the series of halved sample counts, finds the level closest to a given count, and checks
 * a stored series against the same integer halving.
 */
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
        // With 1000 samples and 800 columns c is 100, so the counts run 500, 250, 125, 62 and
        // maxLevel is 4, if kZoomLevels allows. As c is at least 1, no count reaches 0.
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

uint32_t ZoomTable::LevelNearest(uint32_t count) const {
    uint32_t best = 0;
    uint64_t bestDistance = UINT64_MAX;
    for (uint32_t i = 0; i <= maxLevel && i < kZoomLevels; ++i) {
        // Signed 64-bit, since an unsigned difference would wrap when count is the larger.
        const int64_t d = int64_t{counts[i]} - int64_t{count};
        const auto distance = static_cast<uint64_t>(d < 0 ? -d : d);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsUsableZoomTable(const ViewState& stored, uint32_t sampleCount) {
    // Copies, not references: the record's fields are unaligned.
    const uint32_t maxLevel = stored.zoomMax;
    if (sampleCount == 0 || maxLevel >= kZoomLevels || stored.zoomTable[0] != sampleCount) {
        return false;
    }
    for (uint32_t i = 1; i <= maxLevel; ++i) {
        const uint32_t count = stored.zoomTable[i];
        // The zero test is needed because 1 / 2 is 0 and would pass as a halving.
        if (count == 0 || count != stored.zoomTable[i - 1] / 2) {
            return false;
        }
    }
    return (stored.zoomEnabled != 0) == (maxLevel > 0);
}

} // namespace mrv
