/*
 * Gives formula functions a row form that fills n results at a time beside the scalar form that
 * fills one. On x86-64 the primitive rows come from one of two instruction-set tables picked at
 * run time, and elsewhere they loop over the C library. Sinc, gauss and chirp are composed here on
 * top of the sine and exponential rows, so they follow the same choice. A caller holding a scalar
 * function pointer looks up its row form by address. The pointer to the chosen table is the only
 * state kept between calls.
 */
#include "formula/VectorMath.h"

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "formula/FormulaFunctions.h"
#include "formula/VectorRows.h"

namespace mrv {

namespace {

// Rows of the composed functions are worked through in pieces of this many.
constexpr uint32_t kPiece = 256;

const VectorRows* Chosen() {
#if defined(__x86_64__)
    // Initialised once, even when several threads arrive first together. Both features are tested
    // because the AVX2 rows also use FMA instructions, and a processor lacking either would fault
    // on them.
    static const VectorRows* const rows =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? &kAvx2Rows : &kSse2Rows;
    return rows;
#else
    return nullptr;
#endif
}

// Without vector code the row forms are the scalar functions, value for value.
template <double (*F)(double)> void ScalarRows(const double* in, double* out, uint32_t n) {
    for (uint32_t j = 0; j < n; ++j) {
        out[j] = F(in[j]);
    }
}

// The scalar wrapper gives each overloaded std function one plain double(double) address, which
// serves as template argument, table entry and lookup key.
#define MRV_ROW_FORM(name, scalar)                                                                 \
    double Scalar_##name(double v) {                                                               \
        return std::scalar(v);                                                                     \
    }                                                                                              \
    void Row_##name(const double* in, double* out, uint32_t n) {                                   \
        if (const VectorRows* rows = Chosen()) {                                                   \
            rows->name(in, out, n);                                                                \
        } else {                                                                                   \
            ScalarRows<Scalar_##name>(in, out, n);                                                 \
        }                                                                                          \
    }

MRV_ROW_FORM(sin, sin)
MRV_ROW_FORM(cos, cos)
MRV_ROW_FORM(tan, tan)
MRV_ROW_FORM(asin, asin)
MRV_ROW_FORM(acos, acos)
MRV_ROW_FORM(atan, atan)
MRV_ROW_FORM(tanh, tanh)
MRV_ROW_FORM(exp, exp)
MRV_ROW_FORM(log, log)
MRV_ROW_FORM(log10, log10)
MRV_ROW_FORM(sqrt, sqrt)

#undef MRV_ROW_FORM

// sin(pi x) / (pi x), 1 at 0, as SincFunction computes it.
void SincRows(const double* in, double* out, uint32_t n) {
    // The scratch rows keep the input intact until the final loop, which still tests it for zero,
    // so in and out may be the same row.
    double angle[kPiece];
    double sine[kPiece];
    for (uint32_t start = 0; start < n; start += kPiece) {
        // The last piece may be short: n = 600 is worked as 256, 256 and 88.
        const uint32_t m = n - start < kPiece ? n - start : kPiece;
        for (uint32_t j = 0; j < m; ++j) {
            angle[j] = std::numbers::pi * in[start + j];
        }
        Row_sin(angle, sine, m);
        for (uint32_t j = 0; j < m; ++j) {
            // At 0 the quotient would be 0/0, a NaN, so the limit 1 is chosen instead.
            out[start + j] = in[start + j] == 0.0 ? 1.0 : sine[j] / angle[j];
        }
    }
}

// exp(-x^2 / 2), as GaussFunction computes it.
void GaussRows(const double* in, double* out, uint32_t n) {
    for (uint32_t j = 0; j < n; ++j) {
        out[j] = -0.5 * in[j] * in[j];
    }
    // The exponents already sit in out, so this relies on the row form working in place. An input
    // of 2 gives -2 here, then exp(-2).
    Row_exp(out, out, n);
}

const VectorFunction kFunctions[] = {
    {"sin", Scalar_sin, Row_sin},       {"cos", Scalar_cos, Row_cos},
    {"tan", Scalar_tan, Row_tan},       {"asin", Scalar_asin, Row_asin},
    {"acos", Scalar_acos, Row_acos},    {"atan", Scalar_atan, Row_atan},
    {"tanh", Scalar_tanh, Row_tanh},    {"exp", Scalar_exp, Row_exp},
    {"log", Scalar_log, Row_log},       {"ln", Scalar_log, Row_log},
    {"log10", Scalar_log10, Row_log10}, {"sqrt", Scalar_sqrt, Row_sqrt},
    {"sinc", SincFunction, SincRows},   {"gauss", GaussFunction, GaussRows},
};

} // namespace

const VectorFunction* VectorFunctions(int& count) {
    count = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);
    return kFunctions;
}

RowFunction RowFormOf(double (*scalar)(double)) {
    for (const VectorFunction& f : kFunctions) {
        // Matches on address alone, so a pointer to another function with equal values finds
        // nothing. "log" and "ln" share one scalar, and the first match serves both.
        if (f.scalar == scalar) {
            return f.row;
        }
    }
    return nullptr;
}

void PowRows(const double* a, const double* b, double* out, uint32_t n) {
    if (const VectorRows* rows = Chosen()) {
        rows->pow(a, b, out, n);
        return;
    }
    for (uint32_t j = 0; j < n; ++j) {
        out[j] = std::pow(a[j], b[j]);
    }
}

void ChirpRows(const double* t, const double* f0, const double* f1, const double* t1, double* out,
               uint32_t n) {
    double angle[kPiece];
    for (uint32_t start = 0; start < n; start += kPiece) {
        const uint32_t m = n - start < kPiece ? n - start : kPiece;
        for (uint32_t j = 0; j < m; ++j) {
            const uint32_t k = start + j;
            angle[j] = 2.0 * std::numbers::pi * ChirpCycleFraction(t[k], f0[k], f1[k], t1[k]);
        }
        Row_sin(angle, angle, m);
        for (uint32_t j = 0; j < m; ++j) {
            const uint32_t k = start + j;
            // Written as a positive test so that a NaN t1, like zero or a negative one, gives NaN.
            out[k] = t1[k] > 0.0 ? angle[j] : std::nan("");
        }
    }
}

uint64_t UlpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) ? 0 : std::numeric_limits<uint64_t>::max();
    }
    // The doubles in order as integers: negative ones mirrored below zero.
    const auto ordered = [](double v) {
        const auto bits = std::bit_cast<int64_t>(v);
        // Maps -0 to 0 and the smallest negative double to -1, so the smallest doubles either side
        // of zero are 2 apart.
        return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
    };
    const int64_t x = ordered(a);
    const int64_t y = ordered(b);
    // Subtracted as unsigned because the distance between large values of opposite sign can exceed
    // the int64_t range.
    return x > y ? static_cast<uint64_t>(x) - static_cast<uint64_t>(y)
                 : static_cast<uint64_t>(y) - static_cast<uint64_t>(x);
}

const char* VectorMathInstructions() {
#if defined(__x86_64__)
    return Chosen() == &kAvx2Rows ? "avx2" : "sse2";
#else
    return "none";
#endif
}

} // namespace mrv
