/*
 * Turns one recipe line into a timebase by driving the dialog's model as a user would.
 * ParseRequest fills a TimebaseRequest, TypeRequest passes its texts and units to the dialog, and
 * CheckExact compares the dialog's first setting with the parsed numbers before OK is clicked. The
 * request keeps each value as text and as a number, since the dialog takes the text and the
 * comparison needs the number. The first step to fail puts its reason in why and ends the run with
 * choice unassigned.
 */
#include "recipe/RecipeTimebase.h"

#include <cstdint>
#include <string>

#include "app/FrameController.h"
#include "core/NumericText.h"
#include "dialogs/WaveTimeText.h"
#include "recipe/RecipeHost.h"
#include "recipe/RecipeValues.h"

namespace mrv {

namespace {

std::string Describe(const TimebaseCandidate& c) {
    return FormatTimeField(c.totalTime) + " (" + std::to_string(c.count) + " x " +
           FormatTimeField(c.samplingTime) + ")";
}

// The settings the dialog offers in place of an exact one, for the message.
std::string Offered(const CandidateSet& set) {
    std::string text;
    // Starts at 1 because row 0 is the exact setting, as CheckExact reads it; a row without a
    // setting is left out.
    for (int row = 1; row < CandidateSet::kRows; ++row) {
        if (set.settings[row]) {
            text += (text.empty() ? "" : " or ") + Describe(*set.settings[row]);
        }
    }
    return text.empty() ? "" : "; the dialog offers " + text;
}

std::string Range(TimeValue lo, TimeValue hi) {
    return "from " + FormatTimeField(lo) + " to " + FormatTimeField(hi);
}

// The words of a timebase step and what they asked for, as typed into the dialog.
struct TimebaseRequest {
    // These three point into the RecipeLine's words, so the line must outlive the request. Null
    // means the word was not given.
    const RecipeWord* total = nullptr;
    const RecipeWord* sampling = nullptr;
    const RecipeWord* count = nullptr;
    TimeValue totalTime = 0;
    std::string totalNumber;
    TimeUnit totalUnit = kUnitNone;
    TimeValue samplingTime = 0;
    std::string samplingNumber;
    TimeUnit samplingUnit = kUnitNone;
    int64_t sampleCount = 0;
    std::string countText;
};

// Ties a key to the request member that receives its word. A new key also needs the message and
// the combination test in FindWords.
struct TimebaseWord {
    const char* key;
    const RecipeWord* TimebaseRequest::*slot;
};
constexpr TimebaseWord kTimebaseWords[] = {
    {"total", &TimebaseRequest::total},
    {"sampling", &TimebaseRequest::sampling},
    {"count", &TimebaseRequest::count},
};

bool FindWords(const RecipeLine& line, TimebaseRequest& r, std::string& why) {
    for (const RecipeWord& word : line.words) {
        const TimebaseWord* known = nullptr;
        for (const TimebaseWord& w : kTimebaseWords) {
            known = word.key == w.key ? &w : known;
        }
        if (known == nullptr) {
            why = "unknown word '" + word.key + "'; its words are total, sampling, count";
            return false;
        }
        if (!word.hasValue || word.value.empty()) {
            why = word.key + " needs a value (" + word.key + "=...)";
            return false;
        }
        // If a key comes twice, the later word takes the slot.
        r.*(known->slot) = &word;
    }
    // Accepts total alone, total with sampling, or sampling with count. Count alone, total with
    // count, and all three together are refused, as is a value on the verb itself.
    if (line.verbHasValue || !((r.total && !r.count) || (r.sampling && r.count && !r.total))) {
        why = "give total=, total= with sampling=, or sampling= with count=";
        return false;
    }
    return true;
}

bool ParseTotal(TimebaseRequest& r, std::string& why) {
    std::string reason;
    // A total may be given in units up to hours, a sampling time only up to ms.
    if (!SplitTimeValue(r.total->value, kUnitHour, r.totalNumber, r.totalUnit, reason)) {
        why = "total=" + r.total->value + " " + reason;
        return false;
    }
    if (!ParseTotalTimeText(r.totalNumber, r.totalUnit, r.totalTime)) {
        why = "total=" + r.total->value + " is not a time";
        return false;
    }
    return true;
}

bool ParseSampling(TimebaseRequest& r, std::string& why) {
    std::string reason;
    if (!SplitTimeValue(r.sampling->value, kUnitMs, r.samplingNumber, r.samplingUnit, reason)) {
        why = "sampling=" + r.sampling->value + " " + reason;
        return false;
    }
    // Zero must be refused here because ParseCount divides by the sampling time.
    if (!ParseTimeText(r.samplingNumber, r.samplingUnit, r.samplingTime) || r.samplingTime <= 0) {
        why = "sampling=" + r.sampling->value + " is not a time above 0";
        return false;
    }
    return true;
}

// count=, or the count total= and sampling= give together.
bool ParseCount(TimebaseRequest& r, std::string& why) {
    if (r.count) {
        r.countText = r.count->value;
        uint32_t n = 0;
        if (!ParseCountText(r.countText, n)) {
            why = "count=" + r.count->value + " is not a whole count";
            return false;
        }
        r.sampleCount = n;
        return true;
    }
    // With total=1ms and sampling=3us, 1000000 % 3000 leaves 1000, so the pair is refused; with
    // sampling=10us nothing is left and the count is 100.
    if (r.totalTime <= 0 || r.totalTime % r.samplingTime != 0) {
        why = "total=" + r.total->value + " is not a whole number of sampling=" + r.sampling->value;
        return false;
    }
    r.sampleCount = r.totalTime / r.samplingTime;
    // The derived count also needs its text, which TypeRequest enters just like a typed one.
    r.countText = std::to_string(r.sampleCount);
    return true;
}

// The order matters: ParseCount may need both the total and the sampling time already parsed.
// FindWords has made sure that count never comes without sampling.
bool ParseRequest(const RecipeLine& line, TimebaseRequest& r, std::string& why) {
    return FindWords(line, r, why) && (!r.total || ParseTotal(r, why)) &&
           (!r.sampling || (ParseSampling(r, why) && ParseCount(r, why)));
}

void TypeRequest(WaveTimeDialog& dialog, const TimebaseRequest& r) {
    if (r.sampling) {
        // Both button states are passed on before the click, so they are in place when the dialog
        // handles it.
        dialog.ReadChecked(WaveTimeDialog::kIdTimeInput, false);
        dialog.ReadChecked(WaveTimeDialog::kIdSamplingInput, true);
        dialog.Clicked(WaveTimeDialog::kIdSamplingInput);
        // The unit goes in before the number, so the text arrives with the requested unit already
        // chosen.
        dialog.SelectionChanged(WaveTimeDialog::kIdSamplingUnit, r.samplingUnit);
        dialog.TextChanged(WaveTimeDialog::kIdSamplingTime, r.samplingNumber);
        dialog.TextChanged(WaveTimeDialog::kIdCount, r.countText);
    } else {
        // No button is touched here: the total is typed in whatever input mode the dialog opened
        // with.
        dialog.SelectionChanged(WaveTimeDialog::kIdTotalUnit, r.totalUnit);
        dialog.TextChanged(WaveTimeDialog::kIdTotalTime, r.totalNumber);
    }
}

// The dialog's first setting must be exactly what was asked: nothing rounded or clamped.
bool CheckExact(const WaveTimeDialog& dialog, const TimebaseRequest& r, std::string& why) {
    const CandidateSet& set = dialog.Candidates();
    if (!dialog.InputValid()) {
        why = "these values are not valid";
        return false;
    }
    // Row 0 must be both present and selected; otherwise the dialog has only alternatives, which
    // go into the message.
    if (set.selected != 0 || !set.settings[0]) {
        why = r.sampling
                  ? "sampling=" + r.sampling->value + " is not a multiple of 100 ns" + Offered(set)
                  : "total=" + r.total->value +
                        " has no exact sampling time (a multiple of 100 ns giving 20 to "
                        "262144 samples)" +
                        Offered(set);
        return false;
    }
    const TimebaseCandidate exact = *set.settings[0];
    // An exact setting can still differ from the request when the dialog moved a value to a limit,
    // so the numbers are compared too. Sampling is compared before count, so it is the one named
    // when both differ.
    if (!r.sampling && exact.totalTime != r.totalTime) {
        why = "total=" + r.total->value + " is outside the limits, " +
              Range(kMinTotalTime, kMaxTotalTime);
    } else if (r.sampling && exact.samplingTime != r.samplingTime) {
        why = "sampling=" + r.sampling->value + " is outside the limits, " +
              Range(kMinSamplingTime, kMaxSamplingTime);
    } else if (r.sampling && exact.count != r.sampleCount) {
        // A count derived from total and sampling was never typed, so the message gives it as "100
        // samples", not as "count=100".
        const std::string what = r.count ? "count=" + r.count->value : r.countText + " samples";
        why = what + " is outside the limits, from " + std::to_string(kMinSampleCount) + " to " +
              std::to_string(kMaxSampleCount) + " samples";
    }
    return why.empty();
}

} // namespace

bool RunTimebaseStep(const RecipeLine& line, TimebaseChoice& choice, RecipeMessage& error) {
    auto fail = [&](const std::string& text) {
        error = {line.number, false, "timebase: " + text};
        return false;
    };
    TimebaseRequest request;
    std::string why;
    if (!ParseRequest(line, request, why)) {
        return fail(why);
    }
    RecipeHost host;
    // The dialog starts from the new-waveform defaults, so the result does not depend on a
    // waveform already open. The host is declared first and so outlives the dialog.
    WaveTimeDialog dialog(host,
                          {kNewWaveformTotalTime, kNewWaveformSamplingTime, kNewWaveformCount});
    dialog.Open();
    TypeRequest(dialog, request);
    if (!CheckExact(dialog, request, why)) {
        return fail(why);
    }
    dialog.Clicked(WaveTimeDialog::kIdOk);
    if (host.Result() != DialogResult::Ok) {
        return fail("the dialog did not accept these values");
    }
    choice = dialog.Result();
    return true;
}

} // namespace mrv
