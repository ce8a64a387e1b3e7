/*
 * Checks the text message that carries one file path: EncodeHandOver builds it, and ParseHandOver
 * reads it back as Accepted, Incomplete or Refused. The first test encodes a path, feeds growing
 * prefixes to the parser and then compares the decoded path. The second gives both functions input
 * they must turn down.
 */
#include "app/HandOverMessage.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

TEST(HandOverMessage, APathGoesThroughWholeAndInPieces) {
    const std::string path = "/home/engineer/波形/burst 1.mrv";
    std::string message;
    ASSERT_TRUE(EncodeHandOver(path, message));
    std::string received;
    // A short prefix must read as Incomplete, not Refused, or a reader that gets the bytes in
    // pieces would give up too early.
    for (size_t i = 0; i + 1 < message.size(); ++i) {
        std::string parsed;
        EXPECT_EQ(ParseHandOver(message.substr(0, i), parsed), HandOverParse::Incomplete) << i;
    }
    std::string parsed;
    EXPECT_EQ(ParseHandOver(message, parsed), HandOverParse::Accepted);
    EXPECT_EQ(parsed, path);

    // The slash counts towards the limit: 1 + (limit - 1) bytes is the longest path that still
    // encodes.
    const std::string longest = "/" + std::string(kHandOverPathLimit - 1, 'a');
    ASSERT_TRUE(EncodeHandOver(longest, message));
    EXPECT_LE(message.size(), kHandOverMessageLimit);
    EXPECT_EQ(ParseHandOver(message, parsed), HandOverParse::Accepted);
}

TEST(HandOverMessage, RefusesWhatIsMalformedOrTooLong) {
    const std::string tooLong = "/" + std::string(kHandOverPathLimit, 'a');
    std::string unused;
    for (const std::string& path : {std::string(), std::string("relative.mrv"), tooLong,
                                    std::string("/a\nb.mrv"), std::string("/a\0b.mrv", 8)})
        EXPECT_FALSE(EncodeHandOver(path, unused)) << path.size();

    // The NUL case needs its explicit size, 9 + 1 + 1 bytes of header and 6 of path, or the string
    // would end at the NUL.
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"another greeting", "HELLO 5\n/a.mrv"},
        {"no length", "MRV-OPEN \n/a.mrv"},
        {"length with a sign", "MRV-OPEN +6\n/a.mrv"},
        {"leading zero", "MRV-OPEN 06\n/a.mrv"},
        {"length beyond the limit", "MRV-OPEN 4097\n/" + std::string(4096, 'a')},
        {"a length that never ends", "MRV-OPEN 123456789"},
        {"more bytes than said", "MRV-OPEN 6\n/a.mrvX"},
        {"relative path", "MRV-OPEN 5\na.mrv"},
        {"NUL inside", std::string("MRV-OPEN 6\n/a\0mrv", 17)},
        {"line break inside", "MRV-OPEN 6\n/a\nmrv"},
    };
    for (const auto& c : refused) {
        std::string path = "unchanged";
        EXPECT_EQ(ParseHandOver(c.bytes, path), HandOverParse::Refused) << c.name;
        EXPECT_EQ(path, "unchanged") << c.name;
    }
}

} // namespace
} // namespace mrv
