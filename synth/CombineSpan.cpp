#include "synth/CombineSpan.h"

namespace mrv {

void CombineSpan(double* destination, const double* source, int32_t count, CombineMode mode) {
    // A negative count would be a caller's clipping error; refusing it keeps
    // memory outside the waveform untouched.
    if (count <= 0) {
        return;
    }
    switch (mode) {
    case CombineMode::Replace:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = source[i];
        }
        break;
    case CombineMode::Add:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] + source[i];
        }
        break;
    case CombineMode::Subtract:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] - source[i];
        }
        break;
    case CombineMode::Multiply:
        for (int32_t i = 0; i < count; ++i) {
            destination[i] = destination[i] * source[i];
        }
        break;
    }
}

} // namespace mrv
