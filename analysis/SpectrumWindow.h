#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace mrv {

// None is for the whole loop, which the unit repeats: its lines are exact.
// The others taper a stretch that is not a whole number of periods.
enum class SpectrumWindow { None, Hann, FlatTop, BlackmanHarris };

// "hann", "flattop", "blackmanharris" (and "none"); false for anything else.
bool ParseSpectrumWindow(std::string_view name, SpectrumWindow& window);
std::string_view SpectrumWindowName(SpectrumWindow window);

// How many bins either side of a line's peak hold its power: the main lobe
// and the first side lobes.
size_t WindowLobeHalfWidth(SpectrumWindow window);

// The window's periodic coefficients for n samples into w (n entries).
void WindowCoefficients(SpectrumWindow window, std::span<double> w);

} // namespace mrv
