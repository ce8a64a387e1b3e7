// mrv-analyse.so: mrv-tool analyse FILE, loaded by mrv-tool only for that command, so that the
// other commands never load FFTW. Levels, fundamental and distortion of a waveform file's
// samples and of the levels the unit emits for them, as "key = value" lines; optionally the
// spectrum as CSV.
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/SpectrumCsv.h"
#include "analysis/WaveformAnalysis.h"
#include "core/NumericText.h"
#include "recipe/RecipeValues.h"
#include "tools/mrv-tool/ToolCommand.h"
#include "tools/mrv-tool/module/AnalyseModule.h"

namespace mrv::tool {
namespace {

constexpr const char* kUsage =
    "usage: mrv-tool analyse FILE [--spectrum OUT.csv] [--from T --to T] "
    "[--window hann|flattop|blackmanharris]";

// The times stay text here, because turning them into sample indices needs the file's header,
// which is read after parsing. An empty string means the option was not given.
struct AnalyseOptions {
    std::string file;
    std::string spectrumPath;
    std::string from;
    std::string to;
    // Tells an explicit "--window hann" from the default: only a given window is applied to the
    // whole waveform too.
    bool windowGiven = false;
    SpectrumWindow window = SpectrumWindow::Hann;
};

bool ParseOptions(const std::vector<std::string>& args, AnalyseOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--spectrum" || a == "--from" || a == "--to" || a == "--window") {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, so a value may begin with '-'.
            const std::string& v = args[++i];
            if (a == "--spectrum") {
                o.spectrumPath = v;
            } else if (a == "--from") {
                o.from = v;
            } else if (a == "--to") {
                o.to = v;
            } else if (!ParseSpectrumWindow(v, o.window) || v == "none") {
                // "none" is refused even if the parser knows it, as windowGiven has to mean a real
                // window.
                error = "unknown window '" + v + "' (hann, flattop or blackmanharris)";
                return false;
            } else {
                o.windowGiven = true;
            }
        } else if (o.file.empty() && (a.empty() || a[0] != '-')) {
            // An empty word lands here too and leaves the file unset, so a later word can still
            // fill it; if none does, the usage text is the error.
            o.file = a;
        } else {
            error = "unexpected argument '" + a + "'";
            return false;
        }
    }
    if (o.file.empty()) {
        error = kUsage;
        return false;
    }
    // True when exactly one of the two is set.
    if (o.from.empty() != o.to.empty()) {
        error = "--from and --to go together";
        return false;
    }
    return true;
}

// A time such as "1.5ms" as a sample index of the waveform, truncated like the cursor's.
bool TimeIndex(const std::string& text, const FileHeaderInfo& header, uint32_t& index,
               std::string& error) {
    std::string number;
    TimeUnit unit = kUnitNone;
    TimeValue time = 0;
    std::string reason;
    if (!SplitTimeValue(text, kUnitS, number, unit, reason) || !ParseTimeText(number, unit, time)) {
        // The reason comes from SplitTimeValue; it may be empty when only ParseTimeText refused
        // the number.
        error = "bad time '" + text + "'" + (reason.empty() ? "" : ": " + reason);
        return false;
    }
    // Nanoseconds between samples: 10 ticks of 100 ns give 1000. The cast comes first so that the
    // product is formed as a TimeValue.
    const TimeValue dt = static_cast<TimeValue>(header.samplingTicks) * header.nsPerTick;
    const TimeValue total = dt * header.sampleCount;
    // The total time itself is allowed, so that --to can include the last sample: with 1000
    // samples 1 µs apart, 1 ms becomes index 1000, one past the end.
    if (time < 0 || time > total) {
        error = "time '" + text + "' lies outside the waveform (0 to its total time)";
        return false;
    }
    index = static_cast<uint32_t>(TimeToIndex(time, dt));
    return true;
}

void Print(const std::string& prefix, const char* key, double value) {
    std::printf("%s%s = %s\n", prefix.c_str(), key, ExactNumberText(value).c_str());
}

// Both signals get the same keys in the same order; only the prefix tells their lines apart.
void PrintAnalysis(const std::string& prefix, const SignalAnalysis& a) {
    const Measurements& m = a.levels;
    const SpectrumReadouts& r = a.readouts;
    const std::pair<const char*, double> lines[] = {
        {"minimum", m.minimum},
        {"maximum", m.maximum},
        {"vpp", m.vpp},
        {"mean", m.mean},
        {"rms", m.rms},
        {"ac_rms", m.acRms},
        {"crest_factor", m.crestFactor},
        {"fundamental_hz", r.fundamentalHz},
        {"fundamental_dbv", r.fundamentalDbv},
        {"thd_percent", r.thdPercent},
        {"thd_db", r.thdDb},
        {"sinad_db", r.sinadDb},
        {"sfdr_db", r.sfdrDb},
        {"enob", r.enob},
        {"snr_db", r.snrDb},
        {"noise_floor_dbv", r.noiseFloorDbv},
    };
    for (const auto& [key, value] : lines) {
        Print(prefix, key, value);
    }
}

// Parses the options, reads the file, resolves the stretch against its header, then analyses once
// for both the stored samples and the emitted levels. Each failure up to the CSV save returns
// before any figure is printed, so standard output holds no partial result then.
int RunAnalyse(const std::vector<std::string>& args) {
    AnalyseOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        return ToolFail(error);
    }
    ToolWaveform file;
    if (!ReadToolWaveform(options.file, file, error)) {
        return ToolFail(error);
    }
    WaveformAnalysisRequest request;
    // The buffer was sized for kMaxSamples and is undefined past the header's count, so only the
    // counted part is passed on. The span refers to file's memory, which must outlive the
    // analysis.
    request.samples = std::span<const double>(file.samples).first(file.header.sampleCount);
    // Divided by an exact power of ten: 1 µs is then the double nearest to 1e-6.
    request.samplingSeconds =
        static_cast<double>(file.header.samplingTicks) * file.header.nsPerTick / 1e9;
    // Without --from and --to the stretch is the whole waveform, marked by the true flag.
    request.stretch = {0, file.header.sampleCount, true};
    if (!options.from.empty()) {
        uint32_t from = 0;
        uint32_t to = 0;
        if (!TimeIndex(options.from, file.header, from, error) ||
            !TimeIndex(options.to, file.header, to, error)) {
            return ToolFail(error);
        }
        // Also keeps the unsigned to - from below from wrapping round. Two different times can
        // fail here: at 1 µs per sample, 1200 ns and 1800 ns both truncate to index 1.
        if (to <= from) {
            return ToolFail("--to must come after --from by at least one sample");
        }
        // The end is excluded: indices 100 and 300 give 200 samples, 100 to 299.
        request.stretch = {from, to - from, false};
    }
    request.stretchWindow = options.window;
    // With no --window the stretch still gets Hann, while the whole waveform gets None.
    request.wholeWindow = options.windowGiven ? options.window : SpectrumWindow::None;
    WaveformAnalyser analyser;
    const WaveformAnalysis result = analyser.Analyse(request);
    // A warning, not a failure: it goes to stderr so that the "key = value" lines stay parseable,
    // and the exit code is unaffected.
    if (result.samples.levels.nonFinite > 0) {
        std::fprintf(stderr,
                     "mrv-tool: %s: %u samples are not finite numbers; their figures are nan\n",
                     options.file.c_str(), result.samples.levels.nonFinite);
    }
    if (!options.spectrumPath.empty() &&
        !SaveSpectrumCsv(options.spectrumPath, result.samples.spectrum, error)) {
        return ToolFail(error);
    }
    PrintAnalysis("", result.samples);
    PrintAnalysis("emitted_", result.emitted);
    // printf may only fill a buffer, so a full disk can first show at the flush; ferror also
    // catches a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return ToolFail("cannot write standard output");
    }
    return 0;
}

} // namespace
} // namespace mrv::tool

// C linkage keeps the name unmangled, so that dlsym finds it as kRunAnalyseSymbol spells it. args
// is dereferenced unchecked and must not be null.
extern "C" __attribute__((visibility("default"))) int
MrvRunAnalyse(const std::vector<std::string>* args) {
    return mrv::tool::RunAnalyse(*args);
}
