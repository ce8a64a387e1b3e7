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
};

// The table for n samples on a plot of plotColumns columns, at level 0.
ZoomTable BuildZoomTable(uint32_t sampleCount, int32_t plotColumns);

} // namespace mrv
