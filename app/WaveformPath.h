#pragma once
#include <string>

namespace mrv {

// What follows the last separator of a path: the name the title shows.
std::string FileNameOfPath(const std::string& path);

// Whether a chosen or dropped file is read as a waveform: its last three
// characters are "mrq" or "mrv" in any case.
bool HasWaveformExtension(const std::string& path);

} // namespace mrv
