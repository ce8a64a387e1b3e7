#pragma once
#include <span>
#include <string>

#include "file/FileLayer.h"
#include "file/SafeSave.h"

namespace mrv {

// Samples as text, one a line with 17 significant digits, so that they read back exactly.
std::string SampleCsvText(std::span<const double> samples);

// Writes SampleCsvText(samples) to path through the safe save: on any failure (a full disk
// included) the file that was there stays as it was.
SaveStatus WriteSampleCsv(FileLayer& layer, const std::string& path,
                          std::span<const double> samples);

} // namespace mrv
