#include "file/ByteSum.h"

namespace mrv {

uint32_t ByteSum(const uint8_t* data, size_t size) {
    // Four independent accumulators let the compiler keep several additions in flight; the
    // result is the same plain sum modulo 2^32.
    uint32_t a = 0, b = 0, c = 0, d = 0;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        a += data[i];
        b += data[i + 1];
        c += data[i + 2];
        d += data[i + 3];
    }
    for (; i < size; ++i) {
        a += data[i];
    }
    return a + b + c + d;
}

} // namespace mrv
