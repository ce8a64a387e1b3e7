/*
 * Turns samples into text in memory and hands the whole of it to the safe save as a single piece.
 */
#include "file/SampleCsv.h"

#include <cstdio>

namespace mrv {

std::string SampleCsvText(std::span<const double> samples) {
    std::string text;
    text.reserve(samples.size() * 24);
    // The longest number has 24 characters, as in -1.2345678901234567e-100, so with its line break
    // and terminator it needs 26 and is never cut.
    char line[40];
    for (const double v : samples) {
        const int n = std::snprintf(line, sizeof line, "%.17g\n", v);
        text.append(line, static_cast<size_t>(n));
    }
    return text;
}

SaveStatus WriteSampleCsv(FileLayer& layer, const std::string& path,
                          std::span<const double> samples) {
    const std::string text = SampleCsvText(samples);
    const SavePiece piece{text.data(), text.size()};
    return SaveReplacing(layer, path, std::span<const SavePiece>(&piece, 1));
}

} // namespace mrv
