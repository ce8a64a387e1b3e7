// The token conversion against the C library's strtod in the C locale, the reference it must
// match bit for bit ("D"/"d" read as "E"/"e"; every character used; finite results only).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "file/TextDataReader.h"
#include "tests/SanitizerScale.h"

namespace mrv::test {
namespace {

struct Reference {
    bool ok = false;
    double value = 0.0;
};

Reference Strtod(std::string token) {
    for (char& c : token) {
        if (c == 'D' || c == 'd') {
            c = static_cast<char>(c + 1);
        }
    }
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    char* stop = nullptr;
    const double v = ::strtod_l(token.c_str(), &stop, c);
    Reference r;
    r.ok = !token.empty() && stop == token.c_str() + token.size() && std::isfinite(v);
    r.value = v;
    return r;
}

uint64_t Bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Checks one token against strtod and returns whether it converted.
bool MatchesStrtod(const std::string& token) {
    const Reference want = Strtod(token);
    double got = 12345.0;
    const bool ok = ConvertTextToken(token.data(), token.data() + token.size(), got);
    EXPECT_EQ(ok, want.ok) << '"' << token << '"';
    if (ok && want.ok) {
        EXPECT_EQ(Bits(got), Bits(want.value)) << '"' << token << '"';
    }
    return ok;
}

struct TokenCase {
    const char* token;
    bool valid;
};

// The grammar's hard places, each with the verdict strtod gives it.
const TokenCase kTokens[] = {
    {"0", true},
    {"-0", true},
    {"+0", true},
    {"1", true},
    {"+1", true},
    {"-1", true},
    {"1.5", true},
    {".5", true},
    {"5.", true},
    {"-.5", true},
    {"+.5", true},
    {"1e3", true},
    {"1E3", true},
    {"1D3", true},
    {"1d3", true},
    {"1e+3", true},
    {"1D-3", true},
    {"1.e5", true},
    {".5e-1", true},
    {"00001.2500", true},
    {"1e0000000000000000000000003", true},
    {"0.1", true},
    {"0.3", true},
    {"2.2250738585072014e-308", true}, // smallest normal
    {"2.2250738585072011e-308", true},
    {"4.9406564584124654e-324", true}, // subnormals
    {"2.4703282292062327e-324", true},
    {"2.4703282292062328e-324", true}, // halfway to 0
    {"1e-400", true},
    {"-1e-400", true},
    {"0e999999", true},
    {"1e-99999999999999999999", true},
    {"1.7976931348623157e308", true},
    {"1.7976931348623158e308", true}, // rounds to max
    {"9007199254740993", true},
    {"9007199254740992.5", true}, // ties to even
    {"123456789012345678901234567890", true},
    // Where a short number stops being exact: 2^53, 19 and 20 digits, powers of ten 22 and 23,
    // exponents of four and five digits.
    {"9007199254740992e22", true},
    {"9007199254740993e-5", true},
    {"1234567890123456789", true},
    {"12345678901234567890", true},
    {".0000000000000000001", true},
    {"1e22", true},
    {"1e23", true},
    {"1e-22", true},
    {"1e-23", true},
    {"123.456e-20", true},
    {"123.456e-19", true},
    {"8.5e0021", true},
    {"8.5D00021", true},
    {"-0.0e-0", true},
    {"0.000000000000000000000000000000001", true},
    {"1.7976931348623159e308", false},
    {"1e309", false},
    {"1e999", false},
    {"-1e999", false},
    {"1e99999999999999999999", false},
    {"", false},
    {"+", false},
    {"-", false},
    {".", false},
    {"+.", false},
    {"-.", false},
    {"e5", false},
    {"D5", false},
    {".e5", false},
    {"1e", false},
    {"1e+", false},
    {"1E-", false},
    {"1D", false},
    {"+-1", false},
    {"-+1", false},
    {"++1", false},
    {"--1", false},
    {"1-", false},
    {"1+1", false},
    {"1..2", false},
    {"1.2.3", false},
    {"1e5.5", false},
    {"1ee5", false},
    {"1DD5", false},
    {"1e5e5", false},
    {"1e--5", false},
};

TEST(TextToken, HardCasesGiveTheirVerdictAndStrtodsBits) {
    for (const auto& c : kTokens) {
        EXPECT_EQ(MatchesStrtod(c.token), c.valid) << '"' << c.token << '"';
    }
}

TEST(TextToken, ExponentLettersAndSignsGiveTheExpectedValues) {
    double v = 0.0;
    for (const char* t : {"1D3", "1e3", "1d+3", "+1E3", "1000"}) {
        ASSERT_TRUE(ConvertTextToken(t, t + std::strlen(t), v)) << t;
        EXPECT_EQ(v, 1000.0) << t;
    }
    const std::string negZero = "-0";
    ASSERT_TRUE(ConvertTextToken(negZero.data(), negZero.data() + 2, v));
    EXPECT_TRUE(v == 0.0 && std::signbit(v));
}

TEST(TextToken, CharactersOutsideTheGrammarAreRefused) {
    // strtod would take these, but none of them can be a token of a text data file.
    for (const char* t : {"inf", "nan", "0x10", " 1", "1 ", "1,5", "1f"}) {
        double v = 0.0;
        EXPECT_FALSE(ConvertTextToken(t, t + std::strlen(t), v)) << t;
    }
}

// Random printed doubles of every magnitude, in the forms files use.
TEST(TextToken, RandomDoublesInEveryFormMatchStrtod) {
    std::mt19937_64 random(20260416);
    char text[64];
    for (int i = 0; i < RandomRounds(100000); ++i) {
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        const char* formats[] = {"%.17g", "%.6e", "%.3f", "%.20g", "%.9G"};
        std::snprintf(text, sizeof text, formats[i % 5], v);
        std::string token = text;
        if (i % 7 == 0) {
            for (char& c : token) {
                c = c == 'e' ? 'D' : c == 'E' ? 'd' : c;
            }
        }
        if (i % 11 == 0 && token[0] != '-') {
            token.insert(token.begin(), '+');
        }
        MatchesStrtod(token);
    }
}

// Random strings over the number characters: mostly invalid, and wherever strtod accepts one,
// the same bits.
TEST(TextToken, RandomStringsOfNumberCharactersMatchStrtod) {
    std::mt19937 random(16);
    const char alphabet[] = "+-.0123456789DEde00000111599.";
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    std::uniform_int_distribution<int> length(1, 40);
    int valid = 0;
    for (int i = 0; i < RandomRounds(200000); ++i) {
        std::string token(length(random), ' ');
        for (char& c : token) {
            c = alphabet[pick(random)];
        }
        valid += MatchesStrtod(token);
    }
    EXPECT_GT(valid, RandomRounds(1000)); // the sample reaches the valid side too
}

TEST(TextToken, LongMantissasMatchStrtod) {
    std::mt19937 random(2);
    int valid = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string token = (i % 2 ? "0." : "") + std::string(random() % 400, '0');
        const int digits = 1 + random() % 800;
        for (int d = 0; d < digits; ++d) {
            token += static_cast<char>('0' + random() % 10);
        }
        if (i % 3 == 0) {
            token += "e-" + std::to_string(random() % 400);
        }
        valid += MatchesStrtod(token);
    }
    EXPECT_GT(valid, 1000);
}

} // namespace
} // namespace mrv::test
