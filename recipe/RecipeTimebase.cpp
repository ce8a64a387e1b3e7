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

} // namespace

bool RunTimebaseStep(const RecipeLine& line, TimebaseChoice& choice, RecipeMessage& error) {
    auto fail = [&](const std::string& text) {
        error = {line.number, false, "timebase: " + text};
        return false;
    };
    const RecipeWord* total = nullptr;
    const RecipeWord* sampling = nullptr;
    const RecipeWord* count = nullptr;
    for (const RecipeWord& word : line.words) {
        const RecipeWord** slot = word.key == "total"      ? &total
                                  : word.key == "sampling" ? &sampling
                                  : word.key == "count"    ? &count
                                                           : nullptr;
        if (slot == nullptr) {
            return fail("unknown word '" + word.key + "'; its words are total, sampling, count");
        }
        if (!word.hasValue || word.value.empty()) {
            return fail(word.key + " needs a value (" + word.key + "=...)");
        }
        *slot = &word;
    }
    if (line.verbHasValue || !((total && !count) || (sampling && count && !total))) {
        return fail("give total=, total= with sampling=, or sampling= with count=");
    }

    std::string number;
    TimeUnit unit = kUnitNone;
    std::string reason;
    TimeValue requestedTotal = 0;
    std::string totalNumber;
    TimeUnit totalUnit = kUnitNone;
    if (total) {
        if (!SplitTimeValue(total->value, kUnitHour, totalNumber, totalUnit, reason)) {
            return fail("total=" + total->value + " " + reason);
        }
        if (!ParseTotalTimeText(totalNumber, totalUnit, requestedTotal)) {
            return fail("total=" + total->value + " is not a time");
        }
    }
    TimeValue requestedSampling = 0;
    if (sampling) {
        if (!SplitTimeValue(sampling->value, kUnitMs, number, unit, reason)) {
            return fail("sampling=" + sampling->value + " " + reason);
        }
        if (!ParseTimeText(number, unit, requestedSampling) || requestedSampling <= 0) {
            return fail("sampling=" + sampling->value + " is not a time above 0");
        }
    }
    std::string countText;
    int64_t requestedCount = 0;
    if (count) {
        countText = count->value;
        uint32_t n = 0;
        if (!ParseCountText(countText, n)) {
            return fail("count=" + count->value + " is not a whole count");
        }
        requestedCount = n;
    } else if (sampling) {
        if (requestedTotal <= 0 || requestedTotal % requestedSampling != 0) {
            return fail("total=" + total->value +
                        " is not a whole number of sampling=" + sampling->value);
        }
        requestedCount = requestedTotal / requestedSampling;
        countText = std::to_string(requestedCount);
    }

    RecipeHost host;
    WaveTimeDialog dialog(host,
                          {kNewWaveformTotalTime, kNewWaveformSamplingTime, kNewWaveformCount});
    dialog.Open();
    if (sampling) {
        dialog.ReadChecked(WaveTimeDialog::kIdTimeInput, false);
        dialog.ReadChecked(WaveTimeDialog::kIdSamplingInput, true);
        dialog.Clicked(WaveTimeDialog::kIdSamplingInput);
        dialog.SelectionChanged(WaveTimeDialog::kIdSamplingUnit, unit);
        dialog.TextChanged(WaveTimeDialog::kIdSamplingTime, number);
        dialog.TextChanged(WaveTimeDialog::kIdCount, countText);
    } else {
        dialog.SelectionChanged(WaveTimeDialog::kIdTotalUnit, totalUnit);
        dialog.TextChanged(WaveTimeDialog::kIdTotalTime, totalNumber);
    }
    const CandidateSet& set = dialog.Candidates();
    if (!dialog.InputValid()) {
        return fail("these values are not valid");
    }
    if (set.selected != 0 || !set.settings[0]) {
        if (sampling) {
            return fail("sampling=" + sampling->value + " is not a multiple of 100 ns" +
                        Offered(set));
        }
        return fail("total=" + total->value +
                    " has no exact sampling time (a multiple of 100 ns giving 20 to 262144 "
                    "samples)" +
                    Offered(set));
    }
    const TimebaseCandidate exact = *set.settings[0];
    if (!sampling && exact.totalTime != requestedTotal) {
        return fail("total=" + total->value + " is outside the limits, " +
                    Range(kMinTotalTime, kMaxTotalTime));
    }
    if (sampling && exact.samplingTime != requestedSampling) {
        return fail("sampling=" + sampling->value + " is outside the limits, " +
                    Range(kMinSamplingTime, kMaxSamplingTime));
    }
    if (sampling && exact.count != requestedCount) {
        const std::string what = count ? "count=" + count->value : countText + " samples";
        return fail(what + " is outside the limits, from " + std::to_string(kMinSampleCount) +
                    " to " + std::to_string(kMaxSampleCount) + " samples");
    }
    dialog.Clicked(WaveTimeDialog::kIdOk);
    if (host.Result() != DialogResult::Ok) {
        return fail("the dialog did not accept these values");
    }
    choice = dialog.Result();
    return true;
}

} // namespace mrv
