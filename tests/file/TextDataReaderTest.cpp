/*
 * Checks how a text data file becomes one sequence of numbers, from the accepted grammar through
 * block reading, the value limit and progress to open and read failures. Most tests write a file
 * into a temporary folder and pass it to ReadText, which calls ReadTextData and gathers the return
 * value, status, values and progress in a TextRead. One test drives TextDataParser directly with
 * pieces of a few bytes, and another hands the reader a FileLayer that fails on request. The
 * messages for the user are compared beside the status they belong to.
 */
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file/FileLayer.h"
#include "file/TextDataParser.h"
#include "file/TextDataReader.h"
#include "tests/file/WaveformFileTestSupport.h"

namespace mrv::test {
namespace {

constexpr size_t kMib = 1 << 20;
constexpr uint32_t kLimit = 262144;

struct TextRead {
    bool ok = false;
    TextDataStatus status = TextDataStatus::Ok;
    std::vector<double> values;
    std::vector<int> progress;
};

TextRead ReadText(const fs::path& path, size_t capacity = kLimit,
                  FileLayer& layer = FileLayer::Default()) {
    TextRead r;
    // The filler -99 makes a slot that the reader counts but never writes show up in the
    // comparisons.
    std::vector<double> values(capacity, -99.0);
    // Starts at a wrong value on purpose: if a failing read left count alone, the result would
    // hold 12345 fillers and the checks for empty values would fail.
    uint32_t count = 12345;
    r.ok = ReadTextData(layer, path.string(), values, count, r.status,
                        [&r](int percent) { r.progress.push_back(percent); });
    values.resize(count);
    r.values = values;
    return r;
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

struct GrammarCase {
    const char* name;
    std::string text;
    std::vector<double> values; // expected when valid
    bool valid;
};

class TextGrammar : public TempFolderTest, public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(TextGrammar, ReadsTheFileAsOneSequenceOfNumbers) {
    const auto& c = GetParam();
    WriteText(Path("data.csv"), c.text);
    const auto r = ReadText(Path("data.csv"));
    if (c.valid) {
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, TextDataStatus::Ok);
        EXPECT_EQ(r.values, c.values);
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, TextDataStatus::Invalid);
        EXPECT_TRUE(r.values.empty()) << "an invalid file loads nothing";
    }
}

// The NulByte case passes the length 3 because a string built from the bare literal would end at
// the nul and hold just a valid "1". The byte order mark is a literal of its own because a hex
// escape takes in every hex digit after it, so "\xBF1" would be read as one escape. The lambda at
// the end turns each case name into the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextGrammar,
    ::testing::Values(
        GrammarCase{"AllSeparatorsAndTrailingToken",
                    "1.5,2.5\r\n3.5;4.5\t5.5 6.5",
                    {1.5, 2.5, 3.5, 4.5, 5.5, 6.5},
                    true},
        GrammarCase{"RepeatedSeparatorsGiveNoValue", ",,1,,2;;\r\n\r\n 3\t\t", {1, 2, 3}, true},
        GrammarCase{"ExponentLetters", "1D3\n1e3\n1d3\n-2.5E-1", {1000, 1000, 1000, -0.25}, true},
        GrammarCase{"UnderflowIsZero", "1e-400 -1e-400", {0.0, -0.0}, true},
        GrammarCase{"Empty", "", {}, true}, GrammarCase{"OnlySeparators", " \r\n\t,;", {}, true},
        GrammarCase{"HeaderLine", "time,value\n0,1\n", {}, false},
        GrammarCase{"ByteOrderMark",
                    "\xEF\xBB\xBF"
                    "1,2\n",
                    {},
                    false},
        GrammarCase{"JapaneseText", "1,2\n\xE9\x9B\xBB\xE5\x9C\xA7\n", {}, false},
        GrammarCase{"VerticalTab", "1\v2", {}, false},
        GrammarCase{"NulByte",
                    std::string("1\0"
                                "2",
                                3),
                    {},
                    false},
        GrammarCase{"QuotedNumber", "\"1\"", {}, false},
        GrammarCase{"Overflow", "1,1e999", {}, false},
        GrammarCase{"TwoSigns", "1\n+-1\n", {}, false},
        GrammarCase{"ExponentWithoutDigits", "1e\n", {}, false},
        GrammarCase{"LoneDotAtTheEnd", "1 .", {}, false},
        GrammarCase{"InvalidTrailingToken", "1 2 3-", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TextDataRead : public TempFolderTest {};

// Numbers 1, 2, 3, ... each followed by sep.
std::string Counting(uint32_t n, const std::string& sep) {
    // The separator follows the last number too: Counting(3, ",") gives "1,2,3,". A text that must
    // end in a bare number appends it afterwards.
    std::string text;
    for (uint32_t i = 1; i <= n; ++i) {
        text += std::to_string(i) + sep;
    }
    return text;
}

TEST_F(TextDataRead, StopsAtTheLimitOnlyWhenSomethingIsLeftUnread) {
    struct Case {
        std::string text;
        TextDataStatus status;
        size_t count;
    };
    const Case cases[] = {
        {Counting(kLimit, "\r\n"), TextDataStatus::Ok, kLimit}, // nothing lost: no message
        {Counting(kLimit - 1, "\n") + std::to_string(kLimit), TextDataStatus::Ok, kLimit},
        {Counting(kLimit + 1, "\n"), TextDataStatus::TooMany, kLimit},
        {Counting(kLimit, ",") + "x", TextDataStatus::TooMany, kLimit}, // not read any more
    };
    for (const auto& c : cases) {
        WriteText(Path("many.txt"), c.text);
        const auto r = ReadText(Path("many.txt"));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.status, c.status);
        // Must stop the test on a mismatch, since front() and back() below need a vector that is
        // not empty.
        ASSERT_EQ(r.values.size(), c.count);
        EXPECT_EQ(r.values.front(), 1.0);
        EXPECT_EQ(r.values.back(), static_cast<double>(kLimit));
    }
    EXPECT_STREQ(TextDataMessage(TextDataStatus::TooMany),
                 "処理可能な最大データ数を超えています。\n\n"
                 "すべてのデータを読み込むことができませんでした。");
}

TEST_F(TextDataRead, NumbersCutByTheBlockEndReadWhole) {
    // Each number straddles the 1 MiB block boundary at a different place.
    for (const std::string number : {"1.25D+2", "123456789", "-7e-1"}) {
        // before is how many characters of the number fall into the first block. It runs from 1 to
        // size - 1 so that both blocks get at least one: with "1.25D+2" and before = 3 the first
        // block ends in "1.2" and the second starts with "5D+2". The 5 on the next line shows that
        // reading goes on correctly after the join.
        for (size_t before = 1; before < number.size(); ++before) {
            std::string text(kMib - before, ' ');
            text += number + "\n5";
            WriteText(Path("cut.txt"), text);
            const auto r = ReadText(Path("cut.txt"));
            double want = 0.0;
            // The expected value comes from converting the uncut token, so a difference can only
            // come from how the two parts were joined.
            ASSERT_TRUE(ConvertTextToken(number.data(), number.data() + number.size(), want));
            EXPECT_EQ(r.values, (std::vector<double>{want, 5.0})) << number << " " << before;
        }
    }
    // A bad character in the second block still makes the file invalid.
    WriteText(Path("cut.txt"), std::string(kMib - 2, ' ') + "12x4");
    EXPECT_EQ(ReadText(Path("cut.txt")).status, TextDataStatus::Invalid);
}

TEST_F(TextDataRead, ParsedValuesDoNotDependOnWhereBlocksEnd) {
    const std::string text = "1.5,-2D3\r\n+.25e1;;7\t1e-400 3.";
    std::vector<double> whole(16);
    std::vector<double> pieces(16);
    std::string copy = text;
    TextDataParser one(whole);
    size_t consumed = 0;
    ASSERT_EQ(one.Feed(copy.data(), copy.size(), copy.size(), consumed),
              TextDataParser::Result::More);
    // The text ends in "3." with no separator after it, so the last number is complete only once
    // Finish() says that nothing follows.
    ASSERT_EQ(one.Finish(), TextDataParser::Result::More);
    for (size_t step = 1; step <= 5; ++step) {
        TextDataParser parser(pieces);
        // Each piece size starts from a fresh copy, so it can't see bytes that an earlier pass may
        // have changed in the buffer.
        copy = text;
        for (size_t at = 0; at < copy.size(); at += step) {
            const size_t n = std::min(step, copy.size() - at);
            ASSERT_EQ(parser.Feed(copy.data() + at, n, 1, consumed), TextDataParser::Result::More);
            // A pause may end the call early; feed the rest of this piece.
            for (size_t done = consumed; done < n; done += consumed) {
                ASSERT_EQ(parser.Feed(copy.data() + at + done, n - done, 1, consumed),
                          TextDataParser::Result::More);
            }
        }
        ASSERT_EQ(parser.Finish(), TextDataParser::Result::More);
        ASSERT_EQ(parser.count(), one.count());
        EXPECT_EQ(std::vector<double>(pieces.begin(), pieces.begin() + parser.count()),
                  std::vector<double>(whole.begin(), whole.begin() + one.count()))
            << "pieces of " << step;
    }
    // The six are 1.5, -2000, 2.5, 7, 0 (from 1e-400) and 3; the doubled semicolon adds none.
    EXPECT_EQ(one.count(), 6u);
}

// What a check after every byte would report: each new whole per cent of the size, in order.
std::vector<int> PerByteProgress(size_t size) {
    std::vector<int> steps;
    int shown = 0;
    for (size_t i = 1; i <= size; ++i) {
        // Integer division rounds down, so a step counts only once it is fully reached. The
        // 36-byte first text below gives 2, 5, 8 for its first three bytes, skipping the per cents
        // between. An empty text never enters the loop, so there is no division by zero.
        const int percent = static_cast<int>(i * 100 / size);
        if (percent != shown) {
            steps.push_back(percent);
            shown = percent;
        }
    }
    return steps;
}

TEST_F(TextDataRead, ReportsEachWholePerCentOnceAsAPerByteCheckWould) {
    // Shorter than 100 bytes (per cents are skipped), long numbers (several per cents within
    // one number), and several blocks.
    const std::string texts[] = {
        "1,2,3\n4,5,6\n7.25,8\r\n9 10 11 12 13 14",
        "1.00000000000000000000000000000000000000000000000001 2\n" + Counting(300, "\r\n"),
        Counting(200000, ",") + std::string(kMib, ' ') + "7",
    };
    for (const auto& text : texts) {
        WriteText(Path("p.txt"), text);
        const auto r = ReadText(Path("p.txt"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.progress, PerByteProgress(text.size())) << text.size() << " bytes";
    }
}

TEST_F(TextDataRead, OpensOnlyRegularFilesAndNeverWaits) {
    // A FIFO without a writer would block an ordinary open for reading, and /dev/zero would never
    // reach its end. A folder can be opened read-only on Linux, so refusing it takes more than a
    // failed open.
    const auto fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(Path("folder"));
    const auto started = std::chrono::steady_clock::now();
    for (const auto& path : {fifo, Path("folder"), Path("missing.csv"), fs::path("/dev/zero")}) {
        const auto r = ReadText(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.status, TextDataStatus::OpenError) << path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_STREQ(TextDataMessage(TextDataStatus::OpenError), "ファイルオープンエラーです。");
}

TEST_F(TextDataRead, AFileLockedForWritingIsNotOpened) {
    WriteText(Path("locked.csv"), "1,2");
    const int writer = ::open(Path("locked.csv").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // flock locks belong to the open file description, so this one conflicts with the reader's own
    // open even within one process. LOCK_NB keeps the test from waiting if the lock can't be had.
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(ReadText(Path("locked.csv")).status, TextDataStatus::OpenError);
    ::close(writer);
    // Closing the only descriptor released the lock, so the same file must now load.
    EXPECT_EQ(ReadText(Path("locked.csv")).values, (std::vector<double>{1, 2}));
}

// Fails the read call number failOnRead (1-based), or the size query.
class FailingLayer : public FileLayer {
public:
    int failOnRead = 0;
    bool failSize = false;
    int reads = 0;
    bool Size(int fd, uint64_t& size) override { return !failSize && FileLayer::Size(fd, size); }
    int64_t Read(int fd, void* data, size_t size) override {
        // The counter goes up before the comparison, so the first call is number 1 and the default
        // failOnRead of 0 never matches.
        return ++reads == failOnRead ? -1 : FileLayer::Read(fd, data, size);
    }
};

TEST_F(TextDataRead, AReadErrorLoadsNothing) {
    // The text has 1288895 bytes, more than one 1 MiB block, so a second read is needed. When that
    // one fails, values from the first block have already been read and must still not be
    // reported.
    WriteText(Path("big.txt"), Counting(200000, "\n"));
    for (int failOn : {1, 2}) {
        FailingLayer layer;
        layer.failOnRead = failOn;
        const auto r = ReadText(Path("big.txt"), kLimit, layer);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, TextDataStatus::ReadError);
        EXPECT_TRUE(r.values.empty());
    }
    // A failed size query happens after the file was opened, so it counts as a read error and not
    // as an open error.
    FailingLayer noSize;
    noSize.failSize = true;
    EXPECT_EQ(ReadText(Path("big.txt"), kLimit, noSize).status, TextDataStatus::ReadError);
    EXPECT_STREQ(TextDataMessage(TextDataStatus::ReadError), "ファイル読み込みエラーです。");
    EXPECT_STREQ(TextDataMessage(TextDataStatus::Invalid),
                 "無効なデータが含まれています。\n\n読み込みを中止しました。");
}

} // namespace
} // namespace mrv::test
