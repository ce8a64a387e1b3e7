/*
 * Converts a ViewState to and from its fixed-offset record in the file header. Both directions
 * visit the same fields in the same order, so a field added to one needs its counterpart in the
 * other and an offset in the layout. No state is kept, and the caller's buffer must cover the
 * whole 712-byte record.
 */
#include "file/ViewStateCodec.h"

#include "file/HeaderCodec.h"
#include "file/WaveformFileLayout.h"

namespace mrv {

using namespace wavefile::view;

namespace {

// Writes all four bytes, so no stale byte in the buffer can make a clear flag read back as set.
void StoreFlag8(uint8_t* at, uint8_t flag) {
    StoreU32(at, flag);
}

// Tests the whole word: 0x00000100 gives 1, where a plain cast to uint8_t would cut it to 0.
uint8_t LoadFlag8(const uint8_t* at) {
    return LoadU32(at) != 0 ? 1 : 0;
}

} // namespace

void EncodeViewState(const ViewState& s, uint8_t* r) {
    StoreU32(r + kCursorIndex, s.cursorIndex);
    StoreU32(r + kFirstVisible, s.firstVisible);
    // The cast keeps the bit pattern: column -1 is stored as 0xFFFFFFFF and DecodeViewState casts
    // it back to -1.
    StoreU32(r + kCursorColumn, static_cast<uint32_t>(s.cursorColumn));
    StoreFlag8(r + kMarkSet, s.timeMarkSet);
    StoreU32(r + kMarkIndex, s.timeMarkIndex);
    StoreU32(r + kMarkColumn, static_cast<uint32_t>(s.timeMarkColumn));
    // Slots go out in array order, not from the oldest entry, so the ring indices stored below
    // keep their meaning. Slot 127 lands at 0x018 + 508 = 0x214, just before kHistoryOldest.
    for (size_t i = 0; i < kHistoryLength; ++i) {
        StoreU32(r + kHistory + 4 * i, s.history[i]);
    }
    StoreU32(r + kHistoryOldest, s.historyOldest);
    StoreU32(r + kHistoryNext, s.historyNext);
    StoreU32(r + kHistoryRead, s.historyRead);
    StoreFlag8(r + kHistoryEmpty, s.historyEmpty);
    StoreFlag8(r + kBackPossible, s.backPossible);
    StoreFlag8(r + kForwardPossible, s.forwardPossible);
    StoreFlag8(r + kOnEntry, s.onEntry);
    StoreFlag8(r + kZoomEnabled, s.zoomEnabled);
    StoreFlag8(r + kReservedFlag, s.reserved);
    for (size_t i = 0; i < kZoomTableLength; ++i) {
        StoreU32(r + kZoomTable + 4 * i, s.zoomTable[i]);
    }
    StoreU32(r + kZoomStandard, s.zoomStandard);
    StoreU32(r + kZoomMax, s.zoomMax);
    StoreU32(r + kZoomLevel, s.zoomLevel);
}

ViewState DecodeViewState(const uint8_t* r) {
    ViewState s;
    s.cursorIndex = LoadU32(r + kCursorIndex);
    s.firstVisible = LoadU32(r + kFirstVisible);
    s.cursorColumn = static_cast<int32_t>(LoadU32(r + kCursorColumn));
    s.timeMarkSet = LoadFlag8(r + kMarkSet);
    s.timeMarkIndex = LoadU32(r + kMarkIndex);
    s.timeMarkColumn = static_cast<int32_t>(LoadU32(r + kMarkColumn));
    for (size_t i = 0; i < kHistoryLength; ++i) {
        s.history[i] = LoadU32(r + kHistory + 4 * i);
    }
    s.historyOldest = LoadU32(r + kHistoryOldest);
    s.historyNext = LoadU32(r + kHistoryNext);
    s.historyRead = LoadU32(r + kHistoryRead);
    s.historyEmpty = LoadFlag8(r + kHistoryEmpty);
    s.backPossible = LoadFlag8(r + kBackPossible);
    s.forwardPossible = LoadFlag8(r + kForwardPossible);
    s.onEntry = LoadFlag8(r + kOnEntry);
    s.zoomEnabled = LoadFlag8(r + kZoomEnabled);
    s.reserved = LoadFlag8(r + kReservedFlag);
    for (size_t i = 0; i < kZoomTableLength; ++i) {
        s.zoomTable[i] = LoadU32(r + kZoomTable + 4 * i);
    }
    s.zoomStandard = LoadU32(r + kZoomStandard);
    s.zoomMax = LoadU32(r + kZoomMax);
    s.zoomLevel = LoadU32(r + kZoomLevel);
    return s;
}

} // namespace mrv
