#pragma once
#include <cstdint>

namespace mrv {

// The samples' last change: which span it touched, and revisions that are
// unique across all documents of the process (never 0). A cache of the
// samples that saw `previous` needs to redo only [first, end); one that saw
// anything else starts afresh.
struct SampleChange {
    uint64_t revision = 0;
    uint64_t previous = 0;
    uint32_t first = 0;
    uint32_t end = 0;
};

} // namespace mrv
