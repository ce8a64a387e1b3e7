/*
 * Writes a spectrum as CSV text, one row per line, and saves it through the file layer. Append
 * formats the numbers with std::to_chars, so the decimal sign is a point in every locale and
 * cannot clash with the comma between fields. The whole text is built in memory before
 * SaveReplacing is called.
 */
#include "analysis/SpectrumCsv.h"

#include <array>
#include <charconv>
#include <cmath>

#include "file/FileLayer.h"
#include "file/SafeSave.h"

namespace mrv {
namespace {

// Shortest exact text; plain decimals where the shortest would be an
// exponent of a value of everyday size ("1000", not "1e+03").
void Append(std::string& text, double value) {
    std::array<char, 64> buffer{};
    const double size = std::fabs(value);
    // 1000 is written in full, while 0.00005 becomes "5e-05". Zero and infinities fail the range
    // test and go through the general format. The limits also keep the fixed text far shorter than
    // the buffer.
    const auto format =
        size >= 1e-4 && size < 1e15 ? std::chars_format::fixed : std::chars_format::general;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    text.append(buffer.data(), result.ptr);
}

} // namespace

std::string ExactNumberText(double value) {
    std::string text;
    Append(text, value);
    return text;
}

std::string SpectrumCsvText(const Spectrum& spectrum) {
    std::string text = "frequency_hz,volts_rms,dbv\n";
    text.reserve(text.size() + spectrum.voltsRms.size() * 64);
    for (size_t k = 0; k < spectrum.voltsRms.size(); ++k) {
        Append(text, spectrum.FrequencyHz(k));
        text += ',';
        Append(text, spectrum.voltsRms[k]);
        text += ',';
        // A line of exactly 0 V has no finite level and is written as "-inf".
        Append(text, VoltsToDbv(spectrum.voltsRms[k]));
        text += '\n';
    }
    return text;
}

bool SaveSpectrumCsv(const std::string& path, const Spectrum& spectrum, std::string& error) {
    const std::string text = SpectrumCsvText(spectrum);
    // The piece only points into text, which must therefore outlive the save.
    const SavePiece piece{text.data(), text.size()};
    switch (SaveReplacing(FileLayer::Default(), path, {&piece, 1})) {
    case SaveStatus::Saved:
        return true;
    case SaveStatus::OpenFailed:
        error = "cannot create " + path;
        return false;
    // Leaves the switch for the message at the end, which also covers a status without a case
    // here; error is left untouched on success.
    case SaveStatus::WriteFailed:
        break;
    }
    error = "cannot write " + path + " (is the disk full?)";
    return false;
}

} // namespace mrv
