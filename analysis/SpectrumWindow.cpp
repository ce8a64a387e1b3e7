/*
 * Keeps the window functions in one table, from which names, lobe widths and coefficients are all
 * looked up. A new window needs an enumerator and a row here, and no change to the functions.
 */
#include "analysis/SpectrumWindow.h"

#include <cmath>
#include <numbers>

namespace mrv {
namespace {

struct WindowInfo {
    SpectrumWindow window;
    std::string_view name;
    // A lobe covers this many bins on each side of the peak, so 3 means 7 bins in all.
    size_t lobeHalfWidth;
    // Cosine-sum terms a0 − a1·cos(x) + a2·cos(2x) − …
    double terms[5];
};

constexpr WindowInfo kWindows[] = {
    {SpectrumWindow::None, "none", 0, {1.0, 0.0, 0.0, 0.0, 0.0}},
    {SpectrumWindow::Hann, "hann", 3, {0.5, 0.5, 0.0, 0.0, 0.0}},
    {SpectrumWindow::FlatTop,
     "flattop",
     6,
     {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
    {SpectrumWindow::BlackmanHarris,
     "blackmanharris",
     5,
     {0.35875, 0.48829, 0.14128, 0.01168, 0.0}},
};

const WindowInfo& Info(SpectrumWindow window) {
    for (const auto& info : kWindows) {
        if (info.window == window) {
            return info;
        }
    }
    // A value without a row is treated as no window.
    return kWindows[0];
}

} // namespace

bool ParseSpectrumWindow(std::string_view name, SpectrumWindow& window) {
    for (const auto& info : kWindows) {
        if (info.name == name) {
            window = info.window;
            return true;
        }
    }
    return false;
}

std::string_view SpectrumWindowName(SpectrumWindow window) {
    return Info(window).name;
}

size_t WindowLobeHalfWidth(SpectrumWindow window) {
    return Info(window).lobeHalfWidth;
}

void WindowCoefficients(SpectrumWindow window, std::span<double> w) {
    const WindowInfo& info = Info(window);
    // Dividing by n rather than n - 1 makes the window periodic: Hann over 4 samples is 0, 0.5, 1,
    // 0.5.
    const double step = 2.0 * std::numbers::pi / static_cast<double>(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        const double x = step * static_cast<double>(i);
        double sum = 0.0;
        double sign = 1.0;
        for (size_t t = 0; t < 5; ++t) {
            sum += sign * info.terms[t] * std::cos(static_cast<double>(t) * x);
            // The table holds the terms as positive numbers, and the alternating sign is applied
            // here.
            sign = -sign;
        }
        w[i] = sum;
    }
}

} // namespace mrv
