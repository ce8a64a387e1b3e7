/*
 * Checks that ByteSum adds bytes as unsigned values into a 32-bit total, for any short length and
 * across overflow.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file/ByteSum.h"

namespace mrv {
namespace {

TEST(ByteSum, SumsByteValues) {
    const std::string abc = "abc";
    // 97 + 98 + 99 = 294.
    EXPECT_EQ(ByteSum(reinterpret_cast<const uint8_t*>(abc.data()), abc.size()), 294u);
    EXPECT_EQ(ByteSum(nullptr, 0), 0u);
}

TEST(ByteSum, AgreesWithPlainSumForEveryTailLength) {
    // Lengths 0 to 37 cover every remainder of blocks of up to 32 bytes.
    std::vector<uint8_t> bytes(37);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(0xF0 + i * 13);
    }
    for (size_t n = 0; n <= bytes.size(); ++n) {
        uint32_t plain = 0;
        for (size_t i = 0; i < n; ++i) {
            plain += bytes[i];
        }
        EXPECT_EQ(ByteSum(bytes.data(), n), plain) << n;
    }
}

TEST(ByteSum, WrapsModulo2To32) {
    // 0xFF x (2^32 / 255 + 1) bytes passes 2^32 once.
    const size_t n = (1ull << 32) / 255 + 1;
    std::vector<uint8_t> bytes(n, 0xFF);
    const uint64_t exact = 255ull * n;
    EXPECT_EQ(ByteSum(bytes.data(), n), static_cast<uint32_t>(exact));
    EXPECT_LT(ByteSum(bytes.data(), n), 255u);
}

} // namespace
} // namespace mrv
