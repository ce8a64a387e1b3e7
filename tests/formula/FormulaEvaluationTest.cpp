#include "formula/FormulaSyntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace mrv {
namespace {

// Long enough to be shared among threads, with a last block cut short.
constexpr uint32_t kCount = 40'000 + 37;

// A span at 1 us whose waveform ends 300 samples before the span does.
struct Span {
    std::vector<double> present;
    FormulaInputs inputs;

    Span() : present(kCount - 300) {
        for (uint32_t k = 0; k < present.size(); ++k) {
            // Exact zeros and a NaN, for the comparisons and the conditionals.
            present[k] = k % 7 == 0 ? 0.0 : std::sin(0.001 * k) * 3;
        }
        present[kCount / 2] = std::nan("");
        inputs.count = kCount;
        inputs.dt = 1'000;
        inputs.period = TimeValue{kCount} * 1'000;
        inputs.present = present.data();
        inputs.presentCount = static_cast<uint32_t>(present.size());
    }
};

// With the C library's functions the block evaluation must give the parser's
// bulk mode's values exactly, for every kind of instruction the parser's
// compiler makes; with their vector forms, values that differ from those
// only by the functions' last bits.
TEST(EvaluateFormula, GivesTheParserBulkModeValues) {
    const char* const expressions[] = {
        "2*sin(2*pi*1k*t)*exp(-t/2m)",
        "t",
        "3.5",
        "-x",
        "3*x + 1",
        "x^2 + t^3 - v^4 + x^5 + (x+1)^0.5",
        "v < 0 ? -v : v > 1 ? 1 : v",
        "(x < 0.3 ? (v != 0 ? sin(v) : 2) : cos(x)) + (i > 100 ? 1 : -1) * (x >= 0.5)",
        "v <= 0 || x > 0.9 && i >= 3 || v == 1",
        "sum(x, v, t, 1) - avg(v, x, 2) * min(x, v, 0.5) + max(v, x, t, 0.2)",
        "noise(7) + noise(8)*v + x*noise(7)",
        "chirp(t, 1k, 30k, T/2) + square(5*x, 0.2) + tri(3*x) + saw(2*x) + rect(x)",
        "sinc(20*x - 10) * gauss(6*x - 3) + step(x - 0.5) + abs(v) + sign(v) + rint(v)",
        "atan(v)/tanh(x+0.1) + ln(1+x) + log10(2+v) + log2(3+x) + sqrt(x) + asinh(v)",
        "x / (x - 0.5)",
        "floor(7*v) + ceil(x*3) + mod(t, 7u) + mod(v, -0.3) + atan2(v, x - 0.5)",
        "N*dt + i/N + T",
    };
    Span span;
    for (const char* expression : expressions) {
        std::vector<double> blocks(kCount, -1.0);
        std::vector<double> vector(kCount, -1.0);
        std::vector<double> bulk(kCount, -2.0);
        FormulaSyntax syntax;
        ASSERT_TRUE(EvaluateFormula(expression, span.inputs, vector.data(), syntax))
            << expression << ": " << syntax.reason;
        span.inputs.scalarMaths = true;
        ASSERT_TRUE(EvaluateFormula(expression, span.inputs, blocks.data(), syntax))
            << expression << ": " << syntax.reason;
        span.inputs.scalarMaths = false;
        ASSERT_TRUE(EvaluateFormulaInBulkMode(expression, span.inputs, bulk.data(), syntax))
            << expression;
        for (uint32_t k = 0; k < kCount; ++k) {
            // Compares the bits, so 0 does not meet -0. A NaN meets any NaN:
            // which operand's sign and payload it carries is the compiler's
            // choice, and a NaN never reaches a waveform.
            const bool same = std::isnan(blocks[k])
                                  ? std::isnan(bulk[k])
                                  : std::memcmp(&blocks[k], &bulk[k], sizeof(double)) == 0;
            ASSERT_TRUE(same) << expression << " at sample " << k << ": " << blocks[k]
                              << " against " << bulk[k];
            const bool near = std::isnan(bulk[k]) ? std::isnan(vector[k])
                                                  : std::abs(vector[k] - bulk[k]) <=
                                                        1e-13 * std::max(1.0, std::abs(bulk[k]));
            ASSERT_TRUE(near) << expression << " at sample " << k << ": " << vector[k]
                              << " with vector maths against " << bulk[k];
        }
    }
}

TEST(EvaluateFormula, ShortSpansAndOneSample) {
    const Span span;
    for (const uint32_t count : {1u, 255u, 256u, 257u, 16383u}) {
        FormulaInputs inputs = span.inputs;
        inputs.count = count;
        std::vector<double> out(count + 1, -5.0);
        FormulaSyntax syntax;
        ASSERT_TRUE(EvaluateFormula("i*2 + noise(1)", inputs, out.data(), syntax)) << count;
        std::vector<double> bulk(count + 1, -5.0);
        ASSERT_TRUE(EvaluateFormulaInBulkMode("i*2 + noise(1)", inputs, bulk.data(), syntax));
        for (uint32_t k = 0; k < count; ++k) {
            ASSERT_EQ(out[k], bulk[k]) << count << " samples, at " << k;
        }
        EXPECT_EQ(out[count], -5.0) << "written past the span of " << count;
    }
}

} // namespace
} // namespace mrv
