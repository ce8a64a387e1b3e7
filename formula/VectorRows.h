#pragma once
#include <cstdint>

namespace mrv {

// The vector primitives of one instruction set, each over a row of n values
// (in and out may be the same row).
struct VectorRows {
    using Row = void (*)(const double* in, double* out, uint32_t n);
    Row sin, cos, tan, asin, acos, atan, tanh, exp, log, log10, sqrt;
    void (*pow)(const double* a, const double* b, double* out, uint32_t n);
};

#if defined(__x86_64__)
extern const VectorRows kAvx2Rows; // only where the processor has AVX2 and FMA
extern const VectorRows kSse2Rows;
#endif

} // namespace mrv
