/*
 * Applies the two steps that change what is stored beside the samples: the output settings and the
 * note. Both first refuse a line of the wrong form, then check the values, and write to the
 * caller's object as their last act. A false return therefore means that the object is unchanged
 * and error holds the line number and the reason.
 */
#include "recipe/RecipeFileSteps.h"

#include <cstdint>

#include "core/NumericText.h"

namespace mrv {

namespace {

constexpr size_t kNoteBytes = 8;

// One word with its two allowed values; whether the value is first or second decides the constant
// that is stored.
struct Choice {
    const char* key;
    const char* first;
    const char* second;
};
const Choice kChoices[] = {
    {"trigger", "remote", "external"},
    {"edge", "rising", "falling"},
    {"mode", "continuous", "repeat"},
};

} // namespace

bool ApplyOutputStep(const RecipeLine& line, OutputSettings& output, RecipeMessage& error) {
    auto fail = [&](const std::string& text) {
        error = {line.number, false, "output: " + text};
        return false;
    };
    if (line.verbHasValue || line.words.empty()) {
        return fail("give one or more of trigger=, edge=, mode=, count=");
    }
    // Words are applied to a copy, so in \"mode=repeat count=0\" the bad count also leaves the
    // mode unchanged.
    OutputSettings changed = output;
    for (const RecipeWord& word : line.words) {
        if (word.key == "count") {
            uint32_t count = 0;
            // The range is tested on the 32-bit value before it is narrowed for the 16-bit field;
            // narrowing first could wrap a large count into the range.
            if (!ParseCountText(word.value, count) || count < kMinRepeatCount ||
                count > kMaxRepeatCount) {
                return fail("count=" + word.value + " is not a whole count from " +
                            std::to_string(kMinRepeatCount) + " to " +
                            std::to_string(kMaxRepeatCount));
            }
            changed.repeatCount = static_cast<uint16_t>(count);
            continue;
        }
        // Stays null for a key that is not in the table, which is then refused.
        const Choice* choice = nullptr;
        for (const Choice& c : kChoices) {
            if (word.key == c.key) {
                choice = &c;
            }
        }
        if (choice == nullptr) {
            return fail("unknown word '" + word.key +
                        "'; its words are trigger, edge, mode, count");
        }
        // For edge=falling, first is false and the value equals the second entry, so it passes and
        // selects the falling constant. A value equal to neither is refused.
        const bool first = word.value == choice->first;
        if (!first && word.value != choice->second) {
            return fail(word.key + "=" + word.value + " is not " + choice->first + " or " +
                        choice->second);
        }
        if (word.key == std::string("trigger")) {
            changed.triggerSource = first ? kTriggerSourceComputer : kTriggerSourceExternal;
        } else if (word.key == std::string("edge")) {
            changed.triggerEdge = first ? kTriggerEdgeRising : kTriggerEdgeFalling;
        } else {
            // With count handled above and unknown keys refused, mode is the one key left; a new
            // table row would need a branch of its own before this.
            changed.outputMode = first ? kOutputModeContinuous : kOutputModeRepeat;
        }
    }
    output = changed;
    return true;
}

bool ApplyNoteStep(const RecipeLine& line, std::string& note, RecipeMessage& error) {
    auto fail = [&](const std::string& text) {
        error = {line.number, false, "note: " + text};
        return false;
    };
    if (!line.verbHasValue || !line.words.empty()) {
        return fail("write note=TEXT (in double quotes when it holds blanks)");
    }
    const std::string& text = line.verbValue;
    // The size is in bytes: \"12345678\" just fits and a ninth byte is refused.
    if (text.size() > kNoteBytes) {
        return fail("'" + text + "' is longer than the file's " + std::to_string(kNoteBytes) +
                    " bytes");
    }
    for (const char c : text) {
        // Bytes from 0x80 up are negative where char is signed and above 0x7E where it is not, so
        // this test refuses them either way.
        if (c < 0x20 || c > 0x7E) {
            return fail("holds a character outside printable ASCII");
        }
    }
    // The empty test guards front and back, which need at least one character. An empty text is
    // accepted and clears the note.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        return fail("'" + text + "' has blanks at its ends, which the file does not keep");
    }
    note = text;
    return true;
}

} // namespace mrv
