#pragma once
#include <cstdint>

namespace mrv {

// Sets count samples to 0.0.
void ClearSamples(double* samples, uint32_t count);

} // namespace mrv
