/*
 * Turns the figures of a WaveformAnalysis into the strings that are shown. Every number passes
 * through FormatQuantity, which settles rounding, NaN and infinity in one place; WithPrefix adds
 * the choice of unit for frequencies and times. AnalysisRows pairs the samples' figures with the
 * emitted levels' figures row by row, and AnalysisScopeText names the stretch and the window.
 * Nothing here keeps state between calls.
 */
#include "analysis/AnalysisText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace mrv {

// NaN returns before the unit is added, so it reads "—" alone, while an infinite value keeps its
// unit, as in "∞ dB".
std::string FormatQuantity(double value, int decimals, const char* unit) {
    std::string text;
    if (std::isnan(value)) {
        return "—";
    }
    if (std::isinf(value)) {
        text = value > 0 ? "∞" : "-∞";
    } else {
        // A value that rounds to zero reads "0.000", never "-0.000".
        if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) {
            // With 3 decimals the limit is 0.0005, so -0.0004 becomes plain zero and loses its
            // sign.
            value = 0.0;
        }
        std::array<char, 64> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
        text.assign(buffer.data(), result.ptr);
    }
    // An empty unit adds no blank either; WithPrefix relies on this, since it trims zeros from the
    // very end of the text.
    if (*unit != '\0') {
        text += ' ';
        text += unit;
    }
    return text;
}

namespace {

// Value in the largest of the units whose scale keeps a digit before the point.
std::string WithPrefix(double value, const char* const units[4], const double scales[4]) {
    // Infinity would climb to the largest unit and NaN would get a unit after its dash, so both
    // skip the scaling.
    if (!std::isfinite(value)) {
        return FormatQuantity(value, 0, units[0]);
    }
    size_t i = 0;
    // The scales must ascend. 12345.7 Hz passes 1e3 but not 1e6, so it is shown in kHz; anything
    // below scales[1], zero included, stays in the first unit. The unit is chosen before rounding,
    // so 999.99999 Hz reads "1000 Hz", not "1 kHz".
    while (i + 1 < 4 && std::fabs(value) >= scales[i + 1]) {
        ++i;
    }
    std::string text = FormatQuantity(value / scales[i], 4, "");
    // Trailing zeros say nothing.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        // Trimming ends with the point: "1.5000" becomes "1.5", and "1000.0000" becomes "1000"
        // with its whole-number zeros kept.
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) {
            break;
        }
    }
    return text + " " + units[i];
}

} // namespace

std::string FormatFrequency(double hz) {
    static const char* const units[4] = {"Hz", "kHz", "MHz", "GHz"};
    static const double scales[4] = {1.0, 1e3, 1e6, 1e9};
    return WithPrefix(hz, units, scales);
}

// 0.0015 s reaches 1e-3 but not 1.0, so it is divided by 1e-3 and reads "1.5 mS". Times under a
// nanosecond stay in the first unit as fractions.
std::string FormatSeconds(double seconds) {
    static const char* const units[4] = {"nS", "uS", "mS", "S"};
    static const double scales[4] = {1e-9, 1e-6, 1e-3, 1.0};
    return WithPrefix(seconds, units, scales);
}

namespace {

// None leaves the switch for the final return, which also serves a value outside the enumeration;
// with no default label, compilers can warn when a new window has no case.
const char* WindowLabel(SpectrumWindow window) {
    switch (window) {
    case SpectrumWindow::Hann:
        return "ハン窓";
    case SpectrumWindow::FlatTop:
        return "フラットトップ窓";
    case SpectrumWindow::BlackmanHarris:
        return "ブラックマン・ハリス窓";
    case SpectrumWindow::None:
        break;
    }
    return "窓なし";
}

std::string Volts(double v) {
    return FormatQuantity(v, 6, "V");
}
std::string Db(double v) {
    return FormatQuantity(v, 2, "dB");
}

} // namespace

std::vector<AnalysisRow> AnalysisRows(const WaveformAnalysis& a) {
    const Measurements& s = a.samples.levels;
    const Measurements& e = a.emitted.levels;
    const SpectrumReadouts& rs = a.samples.readouts;
    const SpectrumReadouts& re = a.emitted.readouts;
    // The fundamental's frequency is shown only if hasFundamental is set. The other figures go
    // straight to FormatQuantity and depend on being NaN when undefined to read "—".
    std::vector<AnalysisRow> rows{
        {"最小", Volts(s.minimum), Volts(e.minimum)},
        {"最大", Volts(s.maximum), Volts(e.maximum)},
        {"Vpp", Volts(s.vpp), Volts(e.vpp)},
        {"平均 (DC)", Volts(s.mean), Volts(e.mean)},
        {"RMS", Volts(s.rms), Volts(e.rms)},
        {"AC RMS", Volts(s.acRms), Volts(e.acRms)},
        {"クレストファクタ", FormatQuantity(s.crestFactor, 4, ""),
         FormatQuantity(e.crestFactor, 4, "")},
        {"基本波", rs.hasFundamental ? FormatFrequency(rs.fundamentalHz) : "—",
         re.hasFundamental ? FormatFrequency(re.fundamentalHz) : "—"},
        {"基本波レベル", FormatQuantity(rs.fundamentalDbv, 2, "dBV"),
         FormatQuantity(re.fundamentalDbv, 2, "dBV")},
        {"THD", FormatQuantity(rs.thdPercent, 4, "%"), FormatQuantity(re.thdPercent, 4, "%")},
        {"THD (dB)", Db(rs.thdDb), Db(re.thdDb)},
        {"SINAD", Db(rs.sinadDb), Db(re.sinadDb)},
        {"SNR", Db(rs.snrDb), Db(re.snrDb)},
        {"SFDR", Db(rs.sfdrDb), Db(re.sfdrDb)},
        {"ENOB", FormatQuantity(rs.enob, 2, "bit"), FormatQuantity(re.enob, 2, "bit")},
        {"ノイズフロア", FormatQuantity(rs.noiseFloorDbv, 1, "dBV/bin"),
         FormatQuantity(re.noiseFloorDbv, 1, "dBV/bin")},
    };
    // Entry 0 is the second harmonic, hence i + 2 in the label. The samples' count indexes both
    // sides, so the emitted read-outs must hold at least as many entries.
    for (size_t i = 0; i < rs.harmonics.size(); ++i) {
        const auto level = [i](const SpectrumReadouts& r) {
            const HarmonicLine& h = r.harmonics[i];
            return r.hasFundamental && h.present ? FormatQuantity(VoltsToDbv(h.voltsRms), 2, "dBV")
                                                 : std::string("—");
        };
        rows.push_back({"第" + std::to_string(i + 2) + "高調波", level(rs), level(re)});
    }
    return rows;
}

std::string AnalysisScopeText(const WaveformAnalysis& a, double samplingSeconds) {
    const std::string count = std::to_string(a.stretch.count) + " サンプル";
    if (a.stretch.whole) {
        return "全体  " + count + "  " + WindowLabel(a.samples.spectrum.window);
    }
    const double from = samplingSeconds * a.stretch.first;
    // The end is the instant after the last sample's interval: first 100 and count 50 at 1 µs read
    // "100 uS" to "150 uS". The sum is made in double, so it cannot wrap as an integer.
    const double to = samplingSeconds * (static_cast<double>(a.stretch.first) + a.stretch.count);
    return "区間 " + FormatSeconds(from) + " から " + FormatSeconds(to) + "  " + count + "  " +
           WindowLabel(a.samples.spectrum.window);
}

} // namespace mrv
