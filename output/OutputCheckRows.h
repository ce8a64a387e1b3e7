#pragma once
// What the window "出力の確認" shows of a check, as texts: the figures in
// rows of a label and a value, the clamped stretches, and the emitted levels
// across the seam. The window only lays these out.
#include "output/OutputCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mrv {

struct CheckRow {
    std::string label;
    std::string value;
};

std::vector<CheckRow> OutputCheckRows(const OutputCheckResult& result);

struct StretchRow {
    std::string text;
    uint32_t first = 0; // where a double click moves the cursor
};

std::vector<StretchRow> StretchRows(const OutputCheckResult& result);

// The last k and then the first k emitted levels, as the unit plays them
// round the seam (fewer when the waveform is shorter than 2k); the seam lies
// before element `seamAt`.
struct SeamLevels {
    std::vector<double> levels;
    size_t seamAt = 0;
};

SeamLevels LevelsAcrossSeam(const OutputCheckResult& result, size_t k);

} // namespace mrv
