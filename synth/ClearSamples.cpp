/*
 * Overwrites a run of samples with zeros; a count of 0 writes nothing.
 */
#include "synth/ClearSamples.h"

namespace mrv {

void ClearSamples(double* samples, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        samples[i] = 0.0;
    }
}

} // namespace mrv
