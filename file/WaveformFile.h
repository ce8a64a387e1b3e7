#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"

namespace mrv {

class FileLayer;

// Writes header, header.sampleCount samples and the dialog settings as one waveform file. The
// file is written beside the target under a temporary name and renamed over it only once every
// byte is on disk, so a failed save leaves the previous file as it was. message gets
// "正常終了しました。" or the error text to show.
bool WriteWaveformFile(const std::string& path, const FileHeaderInfo& header,
                       std::span<const double> samples, const DialogSettings& dialogs,
                       std::string& message);

// Reads a waveform file. samples needs room for the file's sample count (callers pass
// 262144). When the file's format version differs from expectedVersion the footer is
// skipped and dialogs is left as it was. header and dialogs are assigned only on success;
// samples may have been overwritten on failure.
bool ReadWaveformFile(const std::string& path, uint32_t expectedVersion, FileHeaderInfo& header,
                      std::span<double> samples, DialogSettings& dialogs, std::string& message);

// The same, with the operating-system calls going through layer (tests inject failures).
bool WriteWaveformFile(FileLayer& layer, const std::string& path, const FileHeaderInfo& header,
                       std::span<const double> samples, const DialogSettings& dialogs,
                       std::string& message);
bool ReadWaveformFile(FileLayer& layer, const std::string& path, uint32_t expectedVersion,
                      FileHeaderInfo& header, std::span<double> samples, DialogSettings& dialogs,
                      std::string& message);

} // namespace mrv
