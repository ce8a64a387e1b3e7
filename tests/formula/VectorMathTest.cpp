/*
 * Measures the row functions, which work on whole arrays, against their scalar counterparts in
 * units in the last place. The table from VectorFunctions is run as the program would use it,
 * while the x86-64 test calls the rows of each instruction set directly. pow and chirp take
 * several input arrays and have a test of their own. Another test compares bits, to show that
 * cutting a row into pieces changes nothing. UlpDistance, on which the limits rest, is checked at
 * the end.
 */
#include "formula/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "formula/FormulaFunctions.h"
#include "formula/VectorRows.h"

namespace mrv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
// For a double, min() is the smallest positive normal number and not the most negative one; below
// it the subnormals begin, down to kTiny.
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();

// Where the functions change behaviour: zeros, subnormals, the edges of the
// domains, of overflow and of the argument reduction, and the non-finite.
std::vector<double> Inputs() {
    // exp is still finite at 709.7 and overflows at 709.79; at -745 it gives a subnormal and at
    // -746 zero. 1.5 lies outside the domain of asin and acos, and 1e22 needs a careful reduction
    // for sin and cos.
    std::vector<double> values = {
        0.0,   -0.0, kTiny,    -kTiny, kMin,  -kMin,  1e-300, 1e-20,  1e-8,   0.5,      -0.5,
        1.0,   -1.0, 0.999999, 1.5,    2.0,   3.0,    M_PI,   -M_PI,  M_PI_2, 2 * M_PI, 10.0,
        -10.0, 20.0, 100.0,    700.0,  709.7, 709.79, 710.0,  -708.0, -745.0, -746.0,   1e5,
        1e6,   1e15, 1e22,     -1e22,  1e300, kMax,   -kMax,  kInf,   -kInf,  kNaN};
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int k = 0; k < 4000; ++k) {
        values.push_back(unit(random) * 8.0);
        // Spreads the magnitudes evenly over the powers of two up to 2^30, which a plain uniform
        // draw would hardly do for small values. With the 43 fixed values the row has 8043, no
        // multiple of four, so its end is a tail.
        values.push_back(unit(random) * std::pow(2.0, exponent(random)));
    }
    return values;
}

struct Worst {
    uint64_t ulps = 0;
    double at = 0.0;
};

// Every row form is held to its scalar function, the C library's, within
// 2 ulp at every input; NaN for NaN and the same infinity for an infinity.
TEST(VectorMath, EveryRowFormIsWithinTwoUlpOfTheCLibrary) {
    const std::vector<double> in = Inputs();
    const auto n = static_cast<uint32_t>(in.size());
    int count = 0;
    const VectorFunction* functions = VectorFunctions(count);
    // An empty table would let the loop below pass without testing anything.
    ASSERT_GT(count, 0);
    for (int f = 0; f < count; ++f) {
        std::vector<double> out(n);
        functions[f].row(in.data(), out.data(), n);
        Worst worst;
        for (uint32_t k = 0; k < n; ++k) {
            // A NaN against a number counts as the largest uint64_t, so it cannot slip under the
            // limit.
            const uint64_t ulps = UlpDistance(out[k], functions[f].scalar(in[k]));
            if (ulps > worst.ulps) {
                worst = {ulps, in[k]};
            }
        }
        EXPECT_LE(worst.ulps, 2u) << functions[f].name << " at " << worst.at << ": "
                                  << functions[f].scalar(worst.at) << " ("
                                  << VectorMathInstructions() << ")";
    }
}

#if defined(__x86_64__)
// Both instruction sets, whichever this processor runs the formula with.
TEST(VectorMath, BothInstructionSetsAreWithinTwoUlpOfTheCLibrary) {
    struct Primitive {
        const char* name;
        // A pointer to a member of VectorRows, so the same list of functions can be applied to
        // either set of rows.
        VectorRows::Row VectorRows::*row;
        double (*scalar)(double);
    };
    const Primitive primitives[] = {
        {"sin", &VectorRows::sin, [](double v) { return std::sin(v); }},
        {"cos", &VectorRows::cos, [](double v) { return std::cos(v); }},
        {"tan", &VectorRows::tan, [](double v) { return std::tan(v); }},
        {"asin", &VectorRows::asin, [](double v) { return std::asin(v); }},
        {"acos", &VectorRows::acos, [](double v) { return std::acos(v); }},
        {"atan", &VectorRows::atan, [](double v) { return std::atan(v); }},
        {"tanh", &VectorRows::tanh, [](double v) { return std::tanh(v); }},
        {"exp", &VectorRows::exp, [](double v) { return std::exp(v); }},
        {"log", &VectorRows::log, [](double v) { return std::log(v); }},
        {"log10", &VectorRows::log10, [](double v) { return std::log10(v); }},
        {"sqrt", &VectorRows::sqrt, [](double v) { return std::sqrt(v); }},
    };
    // SSE2 belongs to every x86-64 processor. The AVX2 rows are added only if the processor has
    // both AVX2 and FMA, since running an instruction it lacks would end the test program.
    std::vector<const VectorRows*> sets = {&kSse2Rows};
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        sets.push_back(&kAvx2Rows);
    }
    const std::vector<double> in = Inputs();
    const auto n = static_cast<uint32_t>(in.size());
    for (const VectorRows* set : sets) {
        for (const Primitive& p : primitives) {
            std::vector<double> out(n);
            (set->*p.row)(in.data(), out.data(), n);
            for (uint32_t k = 0; k < n; ++k) {
                ASSERT_LE(UlpDistance(out[k], p.scalar(in[k])), 2u)
                    << p.name << (set == &kSse2Rows ? " sse2" : " avx2") << " at " << in[k];
            }
        }
    }
}
#endif

TEST(VectorMath, PowAndChirpRowsAreWithinTwoUlp) {
    const std::vector<double> bases = {0.0,   -0.0, 0.5,   1.0,  2.0,   -2.0,  10.0, 1e-300,
                                       1e300, kInf, -kInf, kNaN, 0.999, 1.001, 3.7,  -3.0};
    const std::vector<double> powers = {0.0, -0.0,  0.5,    1.0,  2.0,  3.0,   -1.0, -2.5,
                                        0.1, 100.0, -100.0, 1e10, kInf, -kInf, kNaN, 1023.9};
    std::vector<double> a, b;
    // Pairs each base with each power, 256 in all. That includes the special cases of the C
    // library's pow, such as 1 for any base to the power 0, even NaN, and NaN for -2 to the power
    // 0.5.
    for (double x : bases) {
        for (double y : powers) {
            a.push_back(x);
            b.push_back(y);
        }
    }
    std::vector<double> out(a.size());
    PowRows(a.data(), b.data(), out.data(), static_cast<uint32_t>(a.size()));
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_LE(UlpDistance(out[k], std::pow(a[k], b[k])), 2u)
            << "pow(" << a[k] << ", " << b[k] << ") = " << out[k];
    }

    // A chirp over a second and beyond its end, and a t1 that is no length.
    const uint32_t n = 5001;
    std::vector<double> t(n), f0(n, 10.0), f1(n, 3000.0), t1(n, 0.8), chirp(n);
    for (uint32_t k = 0; k < n; ++k) {
        // Runs from -0.1 s to 0.9 s, so it covers times before 0, the sweep up to 0.8 s and the
        // steady part after it.
        t[k] = (static_cast<double>(k) - 500.0) * 2e-4;
    }
    t1[7] = 0.0;
    t1[8] = kNaN;
    ChirpRows(t.data(), f0.data(), f1.data(), t1.data(), chirp.data(), n);
    for (uint32_t k = 0; k < n; ++k) {
        ASSERT_LE(UlpDistance(chirp[k], ChirpFunction(t[k], f0[k], f1[k], t1[k])), 2u) << k;
    }
    // The loop above counts two NaNs as equal but would also accept any other value both sides
    // agree on, so the NaN is asked for here by itself.
    EXPECT_TRUE(std::isnan(chirp[7]) && std::isnan(chirp[8]));
}

// The dialog, the tool and every thread must give the same bits for a sample
// however the span is cut: a value may not depend on its place in the row,
// on the row's length (the tail) or on sharing the row with its input.
TEST(VectorMath, AValueDoesNotDependOnWhereItStandsInTheRow) {
    // 37 is one more than a multiple of four, so the whole row has a tail too.
    std::vector<double> in(37);
    for (size_t k = 0; k < in.size(); ++k) {
        in[k] = 0.37 * static_cast<double>(k) - 3.1;
    }
    int count = 0;
    const VectorFunction* functions = VectorFunctions(count);
    for (int f = 0; f < count; ++f) {
        std::vector<double> whole(in.size());
        functions[f].row(in.data(), whole.data(), static_cast<uint32_t>(in.size()));
        // Shifting the start and varying the length moves a value between vector places and into
        // the tail. With offset 1 and length 4, the value at index 4 of the whole row is at index
        // 3 of the part.
        for (uint32_t offset = 0; offset < 5; ++offset) {
            for (uint32_t length = 1; offset + length <= in.size(); length += 3) {
                std::vector<double> part(in.begin() + offset, in.begin() + offset + length);
                functions[f].row(part.data(), part.data(), length); // in place
                // Compares bytes because == would take 0 for -0 and would fail on equal NaNs,
                // which functions with a limited domain give for the negative inputs.
                ASSERT_EQ(std::memcmp(part.data(), whole.data() + offset, length * sizeof(double)),
                          0)
                    << functions[f].name << " from " << offset << ", " << length << " values";
            }
        }
    }
}

TEST(VectorMath, UlpDistanceCountsTheDoublesBetween) {
    struct Case {
        double a, b;
        uint64_t ulps;
    };
    // The two zeros count as one number, so the smallest subnormals on either side of them are 2
    // apart. Infinity follows directly after the largest finite double.
    const Case cases[] = {
        {1.0, 1.0, 0},
        {0.0, -0.0, 0},
        {1.0, std::nextafter(1.0, 2.0), 1},
        {kTiny, -kTiny, 2},
        {kMax, kInf, 1},
        {kNaN, kNaN, 0},
        {kNaN, 1.0, std::numeric_limits<uint64_t>::max()},
        {-1.0, std::nextafter(std::nextafter(-1.0, 0.0), 0.0), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UlpDistance(c.a, c.b), c.ulps) << c.a << " " << c.b;
        // The distance has to be the same with its arguments swapped.
        EXPECT_EQ(UlpDistance(c.b, c.a), c.ulps) << c.b << " " << c.a;
    }
}

} // namespace
} // namespace mrv
