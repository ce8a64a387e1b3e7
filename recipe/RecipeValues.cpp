/*
 * Reads the values of recipe words: a time is split into number text and unit index, and a seed
 * becomes a 32-bit number. Failed splits name the units on offer through OfferedUnits.
 */
#include "recipe/RecipeValues.h"

#include <cctype>

namespace mrv {

namespace {

// Index = unit index of the dialogs' lists; minutes also answer to "min".
const char* const kUnitWords[] = {"ns", "us", "ms", "s", "m", "h"};

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// True for "0" or "-0.00", false for "" or "." since at least one 0 is required.
bool IsZeroText(const std::string& text) {
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '0') {
            digit = true;
        } else if (!(c == '.' || (c == '-' && i == 0))) {
            return false;
        }
    }
    return digit;
}

} // namespace

std::string OfferedUnits(TimeUnit maxUnit) {
    std::string text;
    for (TimeUnit u = kUnitNs; u <= maxUnit; ++u) {
        if (!text.empty()) {
            text += u == maxUnit ? " or " : ", ";
        }
        text += kUnitWords[u];
    }
    return text;
}

bool SplitTimeValue(const std::string& value, TimeUnit maxUnit, std::string& number, TimeUnit& unit,
                    std::string& reason) {
    size_t split = value.size();
    // Walks back over the trailing letters: "1.5us" stops at 3, giving "1.5" and "us".
    while (split > 0 && std::isalpha(static_cast<unsigned char>(value[split - 1]))) {
        --split;
    }
    number = value.substr(0, split);
    const std::string word = Lower(value.substr(split));
    if (word.empty()) {
        if (IsZeroText(number)) {
            unit = kUnitNs;
            return true;
        }
        reason = "needs a unit: " + OfferedUnits(maxUnit);
        return false;
    }
    unit = kUnitNone;
    // Searches the whole list; units beyond maxUnit are refused below.
    for (TimeUnit u = kUnitNs; u <= kUnitHour; ++u) {
        if (word == kUnitWords[u]) {
            unit = u;
        }
    }
    if (word == "min") {
        unit = kUnitMin;
    }
    if (unit == kUnitNone || unit > maxUnit) {
        reason = "'" + value.substr(split) + "' is not a unit here: " + OfferedUnits(maxUnit);
        return false;
    }
    return true;
}

bool ParseSeedText(const std::string& text, uint32_t& seed) {
    // Ten digits cannot overflow the 64-bit value, so the range test below sees the true number:
    // 4294967296 is refused there. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) {
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

} // namespace mrv
