#pragma once
#include <cstdint>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFileLayout.h"

namespace mrv {

// The 1024 header bytes from the record, checksum and format version included.
void EncodeHeader(const FileHeaderInfo& info, uint8_t* header);

// The checks a header must pass before anything else of the file is trusted: sampling ticks
// and sample count in range, total time consistent with them, checksum right.
bool HeaderIsValid(const uint8_t* header);

// The record from 1024 header bytes (texts trimmed, flags and output settings narrowed).
FileHeaderInfo DecodeHeader(const uint8_t* header);

// The 4096 footer bytes: the dialog settings, zeros, checksum.
void EncodeFooter(const DialogSettings& dialogs, uint8_t* footer);
bool FooterIsValid(const uint8_t* footer);

// Little-endian field access; this program only runs on little-endian machines.
uint32_t LoadU32(const uint8_t* at);
void StoreU32(uint8_t* at, uint32_t value);

} // namespace mrv
