#pragma once
#include <cstddef>
#include <string>

#include "file/TextDataReader.h"
#include "file/TextTable.h"

namespace mrv {

class FileLayer;

// Where the plain reader (ReadTextData) stops in a file it refuses: the line of the first run
// of bytes between separators that is no number, and that run's text. False when the file
// cannot be read or has no such run.
bool FindPlainStop(FileLayer& layer, const std::string& path, TextPlace& place,
                   size_t blockSize = kTextBlockSize);

} // namespace mrv
