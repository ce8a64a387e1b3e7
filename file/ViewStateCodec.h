#pragma once
#include <cstdint>

#include "core/ViewState.h"

namespace mrv {

// The view state's 712 bytes in the file header, field by field (offsets in
// wavefile::view): integers as they are, each 8-bit flag widened to 32 bits.
// Nothing is checked here; the view clamps what it takes back.
void EncodeViewState(const ViewState& state, uint8_t* record);
// A widened flag reads back as 1 when any of its bits is set.
ViewState DecodeViewState(const uint8_t* record);

} // namespace mrv
