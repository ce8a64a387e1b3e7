#pragma once
#include <cstdint>
#include <memory>

namespace mrv {

// The noise table and its index for one sigma, kept between generations.
// Building them (2.4 million exponentials over 9.6 MB of fresh memory) was
// most of a generation's cost, while a user asks for the same sigma again and
// again. The memory stays once allocated; the contents are rebuilt only when
// sigma changes, so a lookup sees exactly the table a fresh build would give.
class NoiseTableCache {
public:
    // Makes the table hold sigma's values (sigma > 0 with 6 sigma finite).
    // False, with nothing held, when the memory cannot be had.
    bool Prepare(double sigma);

    // Whether the table holds sigma's values now (no rebuild needed).
    bool Holds(double sigma) const;
    const double* Table() const { return table_.get(); }
    const uint32_t* Index() const { return index_.get(); }

private:
    std::unique_ptr<double[]> table_;
    std::unique_ptr<uint32_t[]> index_;
    uint64_t sigmaBits_ = 0;
    bool valid_ = false;
};

} // namespace mrv
