#pragma once
#include <cstdint>

namespace mrv {

// A function applied to each of n values: out[j] = f(in[j]). in and out may
// be the same row. Every value is the same whatever its place in the row and
// the row's length, so a span gives the same bits however it is cut into
// blocks and threads.
using RowFunction = void (*)(const double* in, double* out, uint32_t n);
using RowFunction2 = void (*)(const double* a, const double* b, double* out, uint32_t n);

// The formula's one-argument functions that have a vector form: the scalar
// function the parser calls (the C library's, value for value) and its row
// form, which computes with vector instructions to within 1 ulp of the exact
// value (2 ulp of the C library's). sqrt is exact in both.
struct VectorFunction {
    const char* name;
    double (*scalar)(double);
    RowFunction row;
};

// The table, in the order the names are defined; count in `count`.
const VectorFunction* VectorFunctions(int& count);

// The row form of a scalar function from that table, or null.
RowFunction RowFormOf(double (*scalar)(double));

// pow over two rows, and chirp (see ChirpFunction) over four.
void PowRows(const double* a, const double* b, double* out, uint32_t n);
void ChirpRows(const double* t, const double* f0, const double* f1, const double* t1, double* out,
               uint32_t n);

// How many doubles lie between a and b (0 when they are equal, +0 and -0
// included); the largest distance when one is NaN and the other is not. Two
// NaNs are 0 apart.
uint64_t UlpDistance(double a, double b);

// Which instructions the row forms use on this processor: "avx2" or "sse2",
// chosen once at the first call.
const char* VectorMathInstructions();

} // namespace mrv
