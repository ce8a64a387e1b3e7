#pragma once
#include <string>

#include "analysis/Spectrum.h"

namespace mrv {

// "frequency_hz,volts_rms,dbv" and one line per bin from DC to half the
// sampling rate; numbers in their shortest exact form, whatever the locale.
std::string SpectrumCsvText(const Spectrum& spectrum);

// The shortest text that reads back as value, in plain decimals for values
// of everyday size; "nan", "inf", "-inf" as they are. Ignores the locale.
std::string ExactNumberText(double value);

// Writes the text to path by a safe save (all or nothing); false with the
// reason when the file could not be written.
bool SaveSpectrumCsv(const std::string& path, const Spectrum& spectrum, std::string& error);

} // namespace mrv
