// Settings lines left in code page 932 by the earlier program become UTF-8;
// UTF-8 lines stay byte for byte.
#include <gtest/gtest.h>

#include "app/LegacySettingsText.h"

namespace mrv {
namespace {

TEST(LegacySettingsText, TellsUtf8FromOtherBytes) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII", true},
        {"\xE8\xA9\xA6\xE9\xA8\x93", true},  // 試験
        {"\xF0\x9F\x98\x80", true},          // U+1F600
        {"\x83\x5C\x81\x5B\x83\x58", false}, // ソース in code page 932
        {"\xC0\xAF", false},                 // overlong '/'
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xF4\x90\x80\x80", false},         // above U+10FFFF
        {"\xE8\xA9", false},                 // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

TEST(LegacySettingsText, RecodesOnlyTheLegacyLines) {
    // "ソース装置" in code page 932: the second byte of ソ is a backslash.
    const std::string legacy = "Description=\x83\x5C\x81\x5B\x83\x58\x91\x95\x92\x75\r\n";
    const std::string utf8 = "[MORAV-72.Device1]\r\nSerialNo=MV72A001\r\nName=試験台\r\n";
    std::string out;
    ASSERT_TRUE(RecodeLegacyLines(utf8 + legacy + "Last=\xFF\n", out));
    EXPECT_EQ(out, utf8 + "Description=ソース装置\r\nLast=\xEF\xBF\xBD\n");
    EXPECT_TRUE(IsValidUtf8(out));

    EXPECT_FALSE(RecodeLegacyLines(utf8, out));
    EXPECT_EQ(out, utf8);
}

} // namespace
} // namespace mrv
