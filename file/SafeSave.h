#pragma once
#include <span>
#include <string>

#include "file/FileLayer.h"

namespace mrv {

enum class SaveStatus {
    Saved,
    OpenFailed,  // the target or its temporary file could not be created
    WriteFailed, // a write, flush, close or the final rename failed
};

// One piece of the file's content.
struct SavePiece {
    const void* data;
    size_t size;
};

// Replaces the file at path with pieces, all or nothing: they go to a new temporary file in
// the same folder, which is flushed and then renamed over the target. On failure the
// temporary file is removed and the old file is untouched. A symbolic link is followed so
// that the file it names is replaced, and the old file's permission bits are kept.
SaveStatus SaveReplacing(FileLayer& layer, const std::string& path,
                         std::span<const SavePiece> pieces);

} // namespace mrv
