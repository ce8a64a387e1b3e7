/*
 * Runs formula text through GenerateFormula and CheckFormula and compares the samples, the error
 * details and the flags that come back. Most tests go through Make, which supplies the present
 * samples and a buffer filled with -123, so that a test can tell written samples from untouched
 * ones. Expected values come from the same formula written in C++, from closed forms or from known
 * points. The failure tests also check which kind of failure is reported, and where. The last test
 * feeds the examples in the README's function table to CheckFormula.
 */
#include "formula/FormulaGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace mrv {
namespace {

// A 2 ms span at 1 us: 2000 samples in a 4 ms waveform. The waveform's
// present samples end 500 samples into the span, as at the waveform's end.
constexpr uint32_t kDt = 1'000;
constexpr TimeValue kPeriod = 2'000'000;
constexpr TimeValue kTotal = 4'000'000;
// Has to stay kPeriod / kDt, here 2,000,000 / 1,000. The buffer's length and the loops rest on it,
// and the expected value of N is written out below as 2000.0.
constexpr uint32_t kCount = 2'000;
constexpr uint32_t kPresent = 1'500;

double Present(uint32_t k) {
    return 3.0 * std::cos(0.01 * k) - 0.25;
}

struct Span {
    std::vector<double> samples;
    FormulaOutcome outcome;
    bool ok = false;
};

// The period changes only what is asked for; the buffer keeps kCount samples. A caller may
// therefore pass a longer period only if it expects the span to be refused before anything is
// written.
Span Make(const std::string& expression, TimeValue period = kPeriod) {
    std::vector<double> present(kPresent);
    for (uint32_t k = 0; k < kPresent; ++k) {
        present[k] = Present(k);
    }
    Span span;
    // No formula here gives -123, so a failed call that wrote even one sample shows up when the
    // buffer is compared.
    span.samples.assign(kCount, -123.0);
    FormulaParams params;
    params.period = period;
    params.expression = expression;
    span.ok = GenerateFormula(span.samples.data(), kTotal, kDt, params, present.data(), kPresent,
                              span.outcome);
    return span;
}

TEST(GenerateFormula, MatchesTheSameFormulaInCpp) {
    using std::numbers::pi;
    // The span's length and the sample interval once more, in seconds, because that is how
    // expressions see them. They have to change together with kPeriod and kDt.
    const double T = 2e-3;
    const double dt = 1e-6;
    // What the expression sees at sample k, written out here once more.
    auto t = [](uint32_t k) { return static_cast<double>(k * kDt) / 1e9; };
    auto x = [&](uint32_t k) { return t(k) / T; };
    // Past the last present sample v reads as 0, so from sample 1500 on "v*0.5" is expected to
    // give 0.
    auto v = [](uint32_t k) { return k < kPresent ? Present(k) : 0.0; };
    auto chirp = [](double s, double f0, double f1, double t1) {
        // Counts cycles, the integral of a frequency that rises linearly from f0 to f1. Both
        // branches give (f0 + f1) * t1 / 2 at s = t1, so the phase does not jump there: 1 kHz to 5
        // kHz over 1.2 ms reaches 3.6 cycles and goes on at 5 kHz.
        const double cycles =
            s <= t1 ? f0 * s + (f1 - f0) * s * s / (2 * t1) : (f0 + f1) * t1 / 2 + f1 * (s - t1);
        return std::sin(2 * pi * cycles);
    };
    struct Case {
        const char* expression;
        std::function<double(uint32_t)> expected;
    };
    const Case cases[] = {
        {"2*sin(2*pi*1k*t)*exp(-t/2m)",
         [&](uint32_t k) { return 2 * std::sin(2 * pi * 1e3 * t(k)) * std::exp(-t(k) / 2e-3); }},
        {"t + T + x + i + N + dt", [&](uint32_t k) { return t(k) + T + x(k) + k + 2000.0 + dt; }},
        {"v*0.5", [&](uint32_t k) { return v(k) * 0.5; }},
        {"v + 0.1*sin(2*pi*x)", [&](uint32_t k) { return v(k) + 0.1 * std::sin(2 * pi * x(k)); }},
        {"1p + 2n + 3u + 4m + 5k + 6M + 1.5e-3k + .5u",
         [](uint32_t) { return 1e-12 + 2e-9 + 3e-6 + 4e-3 + 5e3 + 6e6 + 1.5 + 0.5e-6; }},
        {"pi*e", [](uint32_t) { return pi * std::numbers::e; }},
        {"t < 1m ? ln(1+t) : log10(t) - sqrt(t)",
         [&](uint32_t k) {
             // Sample 1000 has t equal to 1m exactly and takes the second branch. The logarithm of
             // t is thus not needed at t = 0, where it would be infinite.
             return t(k) < 1e-3 ? std::log(1 + t(k)) : std::log10(t(k)) - std::sqrt(t(k));
         }},
        {"min(x, 0.3) + max(x, 0.7) + abs(x - 0.5) + sign(x - 0.5) + rint(10*x)",
         [&](uint32_t k) {
             const double s = x(k) - 0.5;
             // sign is 0 at sample 1000, where x is exactly 0.5. The floor form of rint sends
             // halves upwards, so 0.5 becomes 1, where rounding to even would give 0.
             return std::min(x(k), 0.3) + std::max(x(k), 0.7) + std::abs(s) +
                    (s > 0   ? 1.0
                     : s < 0 ? -1.0
                             : 0.0) +
                    std::floor(10 * x(k) + 0.5);
         }},
        {"tanh(4*x-2) + cosh(x) - sinh(x) + tan(x) + atan(x) + 2^x",
         [&](uint32_t k) {
             return std::tanh(4 * x(k) - 2) + std::cosh(x(k)) - std::sinh(x(k)) + std::tan(x(k)) +
                    std::atan(x(k)) + std::pow(2, x(k));
         }},
        {"step(x - 0.5)", [&](uint32_t k) { return x(k) >= 0.5 ? 1.0 : 0.0; }},
        {"floor(5*x) + ceil(5*x - 0.5) + atan2(x - 0.5, 0.25)",
         [&](uint32_t k) {
             return std::floor(5 * x(k)) + std::ceil(5 * x(k) - 0.5) + std::atan2(x(k) - 0.5, 0.25);
         }},
        // Against fmod moved into the period, away from its ends, where the
        // two may round to either end.
        {"mod(t + 1.7u, 300u) - mod(-t - 1.7u, 300u)",
         [&](uint32_t k) {
             const auto periodic = [](double a) {
                 // fmod keeps the sign of its first argument, so a negative remainder is moved up
                 // by one period. At sample 0 the second call gets -1.7u and gives 298.3u.
                 const double r = std::fmod(a, 300e-6);
                 return r < 0 ? r + 300e-6 : r;
             };
             return periodic(t(k) + 1.7e-6) - periodic(-t(k) - 1.7e-6);
         }},
        // The periodic shapes against their classic closed forms.
        {"tri(3.1*x)",
         [&](uint32_t k) { return std::asin(std::sin(2 * pi * 3.1 * x(k))) * 2 / pi; }},
        {"saw(3.1*x)",
         [&](uint32_t k) { return std::atan(std::tan(pi * (3.1 * x(k) - 0.5))) * 2 / pi; }},
        {"sinc(10*x - 5)",
         [&](uint32_t k) {
             const double a = pi * (10 * x(k) - 5);
             // At sample 1000 the argument is exactly 0 and the quotient would be 0/0, so the
             // limit 1 stands in for it.
             return a == 0 ? 1.0 : std::sin(a) / a;
         }},
        {"gauss(8*x - 4)",
         [&](uint32_t k) { return std::exp(-(8 * x(k) - 4) * (8 * x(k) - 4) / 2); }},
        {"chirp(t, 1k, 5k, 1.2m)", [&](uint32_t k) { return chirp(t(k), 1e3, 5e3, 1.2e-3); }},
    };
    for (const Case& c : cases) {
        const Span span = Make(c.expression);
        ASSERT_TRUE(span.ok) << c.expression << ": " << span.outcome.syntax.reason;
        for (uint32_t k = 0; k < kCount; ++k) {
            const double expected = c.expected(k);
            // The tolerance is absolute up to a magnitude of 1 and relative above it: a value of
            // 4000 may be off by 4e-6.
            ASSERT_NEAR(span.samples[k], expected, 1e-9 * std::max(1.0, std::abs(expected)))
                << c.expression << " at sample " << k;
        }
    }
}

TEST(GenerateFormula, ShapesTakeTheirValuesAtKnownPoints) {
    struct Case {
        const char* expression;
        double expected;
    };
    // The arguments sit on the edges where a shape could go either way. mod takes the sign of its
    // divisor, so 0.25 against -1 gives -0.75. The chirp adds 5 kHz * 0.25 ms = 1.25 cycles to the
    // 3 of its sweep, and the sine of 4.25 cycles is 1.
    const Case cases[] = {
        {"step(0)", 1},
        {"step(-1n)", 0},
        {"rect(0.25)", 1},
        {"rect(0.75)", -1},
        {"rect(-0.25)", -1},
        {"tri(0)", 0},
        {"tri(0.25)", 1},
        {"tri(0.5)", 0},
        {"tri(0.75)", -1},
        {"saw(0)", -1},
        {"saw(0.5)", 0},
        {"saw(2.75)", 0.5},
        {"square(0.1, 0.25)", 1},
        {"square(0.3, 0.25)", -1},
        {"square(0.5, 0)", -1},
        {"square(0.5, 1)", 1},
        {"sinc(0)", 1},
        {"sinc(0.5)", 2 / std::numbers::pi},
        {"gauss(0)", 1},
        {"gauss(1)", std::exp(-0.5)},
        // Steady at f1 after the sweep: 1 kHz to 5 kHz over 1 ms is 3 cycles.
        {"chirp(1.25m, 1k, 5k, 1m)", 1},
        {"floor(-0.5)", -1},
        {"ceil(-0.5)", 0},
        {"mod(-0.25, 1)", 0.75},
        {"mod(0.25, -1)", -0.75},
        // A remainder that rounds up to a whole period belongs at 0.
        {"mod(-1e-20, 1)", 0},
        {"mod(7, 2.5)", 2},
        {"mod(900u, 300u)", 0},
        {"atan2(1, -1)", 0.75 * std::numbers::pi},
    };
    for (const Case& c : cases) {
        const Span span = Make(c.expression);
        ASSERT_TRUE(span.ok) << c.expression;
        // The expressions are constants, so the first sample stands for the whole span.
        EXPECT_NEAR(span.samples[0], c.expected, 1e-12) << c.expression;
    }
}

TEST(GenerateFormula, NoiseIsUniformAndTheSameForTheSameSeed) {
    const Span a = Make("noise(7)");
    const Span again = Make("noise(7)");
    const Span other = Make("noise(8)");
    ASSERT_TRUE(a.ok && again.ok && other.ok);
    EXPECT_EQ(a.samples, again.samples);
    double sum = 0;
    double squares = 0;
    int same = 0;
    for (uint32_t k = 0; k < kCount; ++k) {
        ASSERT_GE(a.samples[k], -1.0);
        ASSERT_LT(a.samples[k], 1.0);
        sum += a.samples[k];
        squares += a.samples[k] * a.samples[k];
        same += a.samples[k] == other.samples[k];
    }
    // The mean of 2000 uniform values scatters by about 0.013 and the mean of their squares by
    // about 0.007, so both limits leave roughly four times that. The seed is fixed, so the outcome
    // does not change from run to run.
    EXPECT_NEAR(sum / kCount, 0.0, 0.05);
    EXPECT_NEAR(squares / kCount, 1.0 / 3.0, 0.03); // the variance of uniform -1..1
    EXPECT_EQ(same, 0);
    // A shorter span holds the start of the same sequence.
    const Span shorter = Make("noise(7)", 10 * kDt);
    ASSERT_TRUE(shorter.ok);
    // Ten sample intervals make ten samples, and only those are compared, since the buffer itself
    // still has kCount elements.
    EXPECT_TRUE(
        std::equal(shorter.samples.begin(), shorter.samples.begin() + 10, a.samples.begin()));
}

TEST(GenerateFormula, SyntaxErrorsSayWhereAndWhy) {
    struct Case {
        std::string expression;
        int32_t position;
        const char* reason;
    };
    // Positions count characters from 1, a line break included, so the unknown "f" in the third
    // case is at 12. An expression that ends too early is reported one past its last character: 6
    // for the five of "sin(t". A 0 here means that the position is not compared.
    const Case cases[] = {
        {"sin(t", 6, "閉じ括弧 \")\" が足りません"},
        {"2*", 3, "式が途中で終わっています"},
        {"2*sin(2*pi*f*t)", 12, "\"f\" という名前はありません"},
        {"1ms", 2, "\"ms\" という名前はありません"},
        {"2 t", 3, "変数 \"t\" の前に演算子がありません"},
        {"(t))", 4, "括弧の位置が正しくありません"},
        {"sin(1, 2)", 0, "関数 \"sin\" の引数が多すぎます"},
        {"square(x)", 0, "関数 \"square\" の引数が足りません"},
        {"t = 1", 3, "\"=\" は使えません（等しいかどうかは \"==\"）"},
        {"sin(t), 2", 7, "\",\" で区切った複数の式は使えません"},
        {"v\n＊2", 3, "使えない文字 \"＊\" があります（半角で入力してください）"},
        {" \n ", 0, "数式がありません"},
        {std::string(1025, '1'), 1025, "1024 文字を超えています"},
        {"\"a\"", 0, "文字列は使えません"},
    };
    for (const Case& c : cases) {
        const Span span = Make(c.expression);
        EXPECT_FALSE(span.ok) << c.expression;
        EXPECT_EQ(span.outcome.failure, FormulaFailure::Syntax) << c.expression;
        EXPECT_EQ(span.outcome.syntax.reason, c.reason) << c.expression;
        if (c.position != 0) {
            EXPECT_EQ(span.outcome.syntax.position, c.position) << c.expression;
        }
        // A rejected expression has to leave the caller's samples as they were.
        EXPECT_EQ(span.samples, std::vector<double>(kCount, -123.0)) << c.expression;
    }
    // Comparisons keep their "=".
    EXPECT_TRUE(CheckFormula("(t <= 1) + (t >= 1) + (t != 1) + (t == 1)").valid);
    // 1024 characters are the longest text accepted. The number they spell is far beyond the range
    // of a double, but the check is about syntax and not about values.
    EXPECT_TRUE(CheckFormula(std::string(1024, '1')).valid);
}

TEST(GenerateFormula, ReportsTheFirstSampleThatIsNotANumber) {
    struct Case {
        const char* expression;
        uint32_t sampleIndex;
    };
    // Each index is the first sample with an infinity or a NaN. sqrt(0.5 - x) is still 0 at sample
    // 1000 and fails at 1001. 1e400 counts only from sample 5, where the conditional picks it. v
    // is already 0 at sample 1600, which makes 0/0.
    const Case cases[] = {
        {"1/(t - 1m)", 1000},         {"sqrt(0.5 - x)", 1001},  {"ln(i - 3)", 0},
        {"chirp(t, 1, 2, 0)", 0},     {"i < 5 ? i : 1e400", 5}, {"v/(i - 1600)", 1600},
        {"i < 3 ? 1 : mod(1, 0)", 3},
    };
    for (const Case& c : cases) {
        const Span span = Make(c.expression);
        EXPECT_FALSE(span.ok) << c.expression;
        EXPECT_EQ(span.outcome.failure, FormulaFailure::NotFinite) << c.expression;
        EXPECT_EQ(span.outcome.sampleIndex, c.sampleIndex) << c.expression;
        // The samples before the failing one were finite, yet they must not reach the buffer
        // either.
        EXPECT_EQ(span.samples, std::vector<double>(kCount, -123.0)) << c.expression;
    }
}

TEST(GenerateFormula, RefusesASpanThatDoesNotFit) {
    // 999 ns is shorter than one sample interval, and the second span is one interval longer than
    // the waveform. That one would need 4001 samples where Make's buffer has 2000, so it must be
    // refused before any write.
    EXPECT_EQ(Make("1", kDt - 1).outcome.failure, FormulaFailure::Span);
    EXPECT_EQ(Make("1", kTotal + kDt).outcome.failure, FormulaFailure::Span);
}

TEST(CheckFormula, TellsWhichSampleVariablesAreRead) {
    // These names have one value for the whole span, so reading them sets none of the flags.
    const FormulaSyntax none = CheckFormula("T*N*dt + pi");
    EXPECT_TRUE(none.valid);
    EXPECT_FALSE(none.usesT || none.usesX || none.usesI || none.usesV);
    const FormulaSyntax all = CheckFormula("t + x + i + v");
    EXPECT_TRUE(all.usesT && all.usesX && all.usesI && all.usesV);
}

TEST(CheckFormula, EveryExampleInTheReadmeParses) {
    std::ifstream file(MRV_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const size_t begin = readme.find("## Formulas");
    const size_t end = readme.find("\n## ", begin + 1);
    // A README that could not be read leaves the text empty and stops here, before substr would
    // throw on npos. An end of npos is fine: substr then runs to the end of the text.
    ASSERT_NE(begin, std::string::npos);
    std::istringstream section(readme.substr(begin, end - begin));
    int examples = 0;
    for (std::string line; std::getline(section, line);) {
        // The function table's last column: "| name | gives | `example`, ... |".
        if (line.rfind("| `", 0) != 0 || std::count(line.begin(), line.end(), '|') != 4) {
            continue;
        }
        // The search starts one character before the row's closing bar, so it finds the bar that
        // opens the last column.
        const std::string column = line.substr(line.rfind('|', line.size() - 2));
        // Goes from one opening backtick to the next by stepping over the closing one, so
        // backticks have to come in pairs. In "| `a`, `b` |" it visits positions 2 and 7.
        for (size_t open = column.find('`'); open != std::string::npos;
             open = column.find('`', column.find('`', open + 1) + 1)) {
            const std::string example =
                column.substr(open + 1, column.find('`', open + 1) - open - 1);
            const FormulaSyntax syntax = CheckFormula(example);
            EXPECT_TRUE(syntax.valid) << example << ": " << syntax.reason;
            ++examples;
        }
    }
    // Without a lower limit the test would pass with nothing checked if the table's layout changed
    // and no row matched.
    EXPECT_GE(examples, 13);
}

} // namespace
} // namespace mrv
