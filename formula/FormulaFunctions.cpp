#include "formula/FormulaFunctions.h"

#include <bit>
#include <cmath>
#include <numbers>

namespace mrv {

namespace {

// Where x stands in its period, from 0 up to (not including) 1.
double Fraction(double x) {
    return x - std::floor(x);
}

// SplitMix64's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

double StepFunction(double x) {
    return x >= 0.0 ? 1.0 : 0.0;
}

double RectFunction(double x) {
    return Fraction(x) < 0.5 ? 1.0 : -1.0;
}

double TriFunction(double x) {
    const double f = Fraction(x + 0.25);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

double SawFunction(double x) {
    return 2.0 * Fraction(x) - 1.0;
}

double SquareFunction(double x, double duty) {
    return Fraction(x) < duty ? 1.0 : -1.0;
}

double FloorFunction(double x) {
    return std::floor(x);
}

double CeilFunction(double x) {
    return std::ceil(x);
}

double ModFunction(double a, double b) {
    if (b == 0.0) {
        return std::nan("");
    }
    const double r = a - b * std::floor(a / b);
    // Rounding can leave a remainder of a whole b; it belongs at 0.
    return (b > 0.0 ? r >= b : r <= b) ? 0.0 : r;
}

double Atan2Function(double y, double x) {
    return std::atan2(y, x);
}

double SincFunction(double x) {
    if (x == 0.0) {
        return 1.0;
    }
    const double a = std::numbers::pi * x;
    return std::sin(a) / a;
}

double GaussFunction(double x) {
    return std::exp(-0.5 * x * x);
}

double ChirpCycleFraction(double t, double f0, double f1, double t1) {
    // Cycles completed since t = 0; only their fraction reaches the sine, so
    // a long chirp keeps its precision.
    double cycles = 0.0;
    if (t <= 0.0) {
        cycles = f0 * t;
    } else if (t <= t1) {
        cycles = f0 * t + (f1 - f0) * t * t / (2.0 * t1);
    } else {
        const double sweep = (f0 + f1) * t1 / 2.0;
        cycles = Fraction(sweep) + f1 * (t - t1);
    }
    return Fraction(cycles);
}

double ChirpFunction(double t, double f0, double f1, double t1) {
    if (!(t1 > 0.0)) {
        return std::nan("");
    }
    return std::sin(2.0 * std::numbers::pi * ChirpCycleFraction(t, f0, f1, t1));
}

double NoiseFunction(double seed, uint64_t index) {
    // 0 and -0 are the same seed.
    const uint64_t key = std::bit_cast<uint64_t>(seed == 0.0 ? 0.0 : seed);
    const uint64_t bits = Mix(Mix(key) + (index + 1) * 0x9E3779B97F4A7C15ULL);
    // The top 53 bits as a fraction in [0, 1), exact in a double.
    const double unit = static_cast<double>(bits >> 11) * 0x1.0p-53;
    return 2.0 * unit - 1.0;
}

} // namespace mrv
