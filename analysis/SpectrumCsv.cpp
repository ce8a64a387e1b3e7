#include "analysis/SpectrumCsv.h"

#include <array>
#include <charconv>

#include "file/FileLayer.h"
#include "file/SafeSave.h"

namespace mrv {
namespace {

void Append(std::string& text, double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

} // namespace

std::string SpectrumCsvText(const Spectrum& spectrum) {
    std::string text = "frequency_hz,volts_rms,dbv\n";
    text.reserve(text.size() + spectrum.voltsRms.size() * 64);
    for (size_t k = 0; k < spectrum.voltsRms.size(); ++k) {
        Append(text, spectrum.FrequencyHz(k));
        text += ',';
        Append(text, spectrum.voltsRms[k]);
        text += ',';
        Append(text, VoltsToDbv(spectrum.voltsRms[k]));
        text += '\n';
    }
    return text;
}

bool SaveSpectrumCsv(const std::string& path, const Spectrum& spectrum, std::string& error) {
    const std::string text = SpectrumCsvText(spectrum);
    const SavePiece piece{text.data(), text.size()};
    switch (SaveReplacing(FileLayer::Default(), path, {&piece, 1})) {
    case SaveStatus::Saved:
        return true;
    case SaveStatus::OpenFailed:
        error = "cannot create " + path;
        return false;
    case SaveStatus::WriteFailed:
        break;
    }
    error = "cannot write " + path + " (is the disk full?)";
    return false;
}

} // namespace mrv
