/*
 * Keeps the noise table and its index together with the sigma they were built for, and rebuilds
 * both when another is asked for.
 */
#include "synth/NoiseTableCache.h"

#include "synth/NoiseTable.h"
#include "synth/NoiseTableIndex.h"

#include <bit>
#include <new>

namespace mrv {

bool NoiseTableCache::Holds(double sigma) const {
    // Compared bit for bit: a table is only reused for the very same double.
    return valid_ && sigmaBits_ == std::bit_cast<uint64_t>(sigma);
}

bool NoiseTableCache::Prepare(double sigma) {
    if (Holds(sigma)) {
        return true;
    }
    if (!table_) {
        table_.reset(new (std::nothrow) double[kNoiseTableSize]);
    }
    if (!index_) {
        index_.reset(new (std::nothrow) uint32_t[kNoiseIndexBuckets + 1]);
    }
    // A buffer that was obtained is kept, so a later call only allocates the other.
    if (!table_ || !index_) {
        valid_ = false;
        return false;
    }
    BuildNoiseTable(table_.get(), sigma);
    // The index is computed from the table's entries, so the table must be complete first.
    BuildNoiseTableIndex(table_.get(), index_.get());
    sigmaBits_ = std::bit_cast<uint64_t>(sigma);
    valid_ = true;
    return true;
}

} // namespace mrv
