#pragma once
#include <cstdint>

namespace mrv {

// The functions a formula has beyond the parser's own. The periodic ones have
// period 1 in their argument and swing between -1 and +1; they start where a
// sine does (rect and square high, tri rising through 0, saw at -1).

// 1 for x >= 0, else 0.
double StepFunction(double x);
// +1 in the first half of each period, -1 in the second.
double RectFunction(double x);
// 0 at whole x, +1 a quarter period later, -1 at three quarters.
double TriFunction(double x);
// Rises from -1 at whole x towards +1 at the next one.
double SawFunction(double x);
// +1 for the first `duty` (0 to 1) of each period, -1 for the rest.
double SquareFunction(double x, double duty);
// The largest whole number not above x, and the smallest not below it.
double FloorFunction(double x);
double CeilFunction(double x);
// a - b*floor(a/b): where a stands in a period of b, from 0 towards b (for
// b > 0, whatever the sign of a). NaN when b is 0.
double ModFunction(double a, double b);
// The angle of the point (x, y) from the positive x axis, -pi to pi.
double Atan2Function(double y, double x);
// sin(pi x) / (pi x), 1 at 0.
double SincFunction(double x);
// exp(-x^2 / 2): 1 at 0, the bell of unit standard deviation.
double GaussFunction(double x);
// A sine whose frequency goes linearly from f0 at t = 0 to f1 at t = t1 and
// stays at f1 after (f0 before 0), with no jump in phase anywhere. NaN when
// t1 is not above 0.
double ChirpFunction(double t, double f0, double f1, double t1);
// Where the chirp stands in its cycle at t, from 0 up to 1 (for t1 > 0).
double ChirpCycleFraction(double t, double f0, double f1, double t1);
// Uniform in [-1, 1) for each sample index, the same for the same seed and
// index every time; different seeds give unrelated sequences.
double NoiseFunction(double seed, uint64_t index);

} // namespace mrv
