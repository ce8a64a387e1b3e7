/*
 * Builds and checks the message that hands a file path to the running instance. Both directions
 * apply the same path test, so the sender never emits what the parser would refuse. The parser is
 * given everything received so far on each call and keeps no state in between.
 */
#include "app/HandOverMessage.h"

#include <algorithm>
#include <charconv>

namespace mrv {

namespace {

constexpr char kPrefix[] = "MRV-OPEN ";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;
// Digits of the longest allowed length.
constexpr size_t kLengthDigits = 4;

bool AcceptablePath(const std::string& path) {
    return !path.empty() && path.size() <= kHandOverPathLimit && path.front() == '/' &&
           path.find('\0') == std::string::npos && path.find('\n') == std::string::npos;
}

} // namespace

bool EncodeHandOver(const std::string& path, std::string& message) {
    if (!AcceptablePath(path))
        return false;
    message = kPrefix + std::to_string(path.size()) + "\n" + path;
    return true;
}

HandOverParse ParseHandOver(const std::string& received, std::string& path) {
    // Compares only what has arrived: "MRV" may still become whole, "MRX" is refused at once.
    const size_t prefixSeen = std::min(received.size(), kPrefixLength);
    if (received.compare(0, prefixSeen, kPrefix, prefixSeen) != 0)
        return HandOverParse::Refused;
    const size_t newline = received.find('\n', kPrefixLength);
    if (newline == std::string::npos) {
        // The prefix takes 9 bytes, so 14 bytes without a line break already hold too many digits.
        const bool tooLong = received.size() > kPrefixLength + kLengthDigits;
        return tooLong ? HandOverParse::Refused : HandOverParse::Incomplete;
    }
    const char* first = received.data() + kPrefixLength;
    const char* last = received.data() + newline;
    size_t length = 0;
    const auto [stop, error] = std::from_chars(first, last, length);
    // The digits must fill the field exactly, so "12x", "012" and "0" are refused.
    if (first == last || error != std::errc() || stop != last || *first == '0' ||
        length > kHandOverPathLimit)
        return HandOverParse::Refused;
    const size_t have = received.size() - newline - 1;
    if (have < length)
        return HandOverParse::Incomplete;
    if (have > length)
        return HandOverParse::Refused;
    std::string candidate = received.substr(newline + 1);
    if (!AcceptablePath(candidate))
        return HandOverParse::Refused;
    path = std::move(candidate);
    return HandOverParse::Accepted;
}

} // namespace mrv
