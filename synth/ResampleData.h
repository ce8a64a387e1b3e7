#pragma once
#include "core/TimeValue.h"

#include <cstdint>
#include <span>

namespace mrv {

enum class Interpolation : int32_t { None = 0, Linear = 1 };

// Where and how a run of external values, taken every `interval`, is laid
// onto the waveform's sampling time.
struct ResampleParams {
    TimeValue period = 0;          // span length; period / dt samples are written
    TimeValue conversionStart = 0; // time in the data of the span's first sample
    TimeValue interval = 0;        // time between two data values, > 0
    double coefficient = 1.0;      // each value is scaled by it
    double offset = 0.0;           // and then shifted by it, volts
    int32_t interpolation = 0;     // an Interpolation; anything else fails
};

// Fills span[0 .. period / dt) with the data sampled at i x dt +
// conversionStart, held ("補間なし") or interpolated between neighbours in
// extended precision ("直線補間"); samples past the data's end stay 0.0.
// Returns false when a sample would need a value beyond the data or the
// interpolation is unknown; span may then be partly written. The caller has
// checked that period / dt fits span and that data.size() x interval does
// not overflow.
bool ResampleData(std::span<double> span, std::span<const double> data, uint32_t dt,
                  const ResampleParams& params);

} // namespace mrv
