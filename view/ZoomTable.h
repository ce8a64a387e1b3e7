#pragma once
#include <array>
#include <cstdint>

#include "core/ViewState.h"

namespace mrv {

// Visible sample counts of the zoom levels: level 0 shows all n samples and
// each deeper level half of the one before. The deepest level Zmax is the
// first that leaves at least 8 columns per sample; a waveform that already
// has that at level 0 cannot be zoomed.
struct ZoomTable {
    std::array<uint32_t, kZoomLevels> counts{};
    uint32_t maxLevel = 0;      // Zmax
    uint32_t standardLevel = 0; // Zstd
    uint32_t level = 0;         // Z
    bool enabled = false;

    uint32_t VisibleCount() const { return counts[level]; }
    // Zmax / 2, what "既定標準拡大に戻す" restores.
    uint32_t DefaultStandardLevel() const { return maxLevel / 2; }
    // The level whose count is nearest to count; of two equally near, the
    // wider one, so that what was in view tends to stay in view.
    uint32_t LevelNearest(uint32_t count) const;
};

// The table for n samples on a plot of plotColumns columns, at level 0.
ZoomTable BuildZoomTable(uint32_t sampleCount, int32_t plotColumns);

// Whether a stored table can be the table of n samples on some plot: entry 0
// is n, each level down to the deepest halves the one before and keeps at
// least one sample, and zoom is enabled exactly when there is a deeper level.
// Other writers leave it all zero; such a table shows nothing.
bool IsUsableZoomTable(const ViewState& stored, uint32_t sampleCount);

} // namespace mrv
