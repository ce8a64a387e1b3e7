#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mrv {

inline constexpr uint32_t kHistorySlots = 128;
inline constexpr uint32_t kZoomLevels = 32;

// The plot's navigation state as the view hands it out for saving and takes it
// back after reading: cursor, window start, time mark, the edit-position
// history ring and the zoom table. Packed and in the byte order of the
// machine (little-endian here); the waveform file stores the same fields with
// each 8-bit flag widened to 32 bits. Copy fields out rather than binding
// references to them (they are unaligned).
#pragma pack(push, 1)
struct ViewState {
    uint32_t cursorIndex = 0;          // C, 0 .. n
    uint32_t firstVisible = 0;         // F
    int32_t cursorColumn = 0;          // where the cursor was last drawn
    uint8_t timeMarkSet = 0;           // flag
    uint32_t timeMarkIndex = 0;        // M, 0 .. n
    int32_t timeMarkColumn = 0;        // where the time mark was last drawn
    uint32_t history[kHistorySlots]{}; // ring of edit positions
    uint32_t historyOldest = 0;        // O
    uint32_t historyNext = 0;          // W
    uint32_t historyRead = 0;          // Rd
    uint8_t historyEmpty = 0;          // E
    uint8_t backPossible = 0;          // B
    uint8_t forwardPossible = 0;       // Fw
    uint8_t onEntry = 0;               // A: the cursor stands on the entry at Rd
    uint8_t zoomEnabled = 0;           // flag
    uint8_t reserved = 0;              // always 0
    uint32_t zoomTable[kZoomLevels]{}; // visible counts per level
    uint32_t zoomStandard = 0;         // Zstd
    uint32_t zoomMax = 0;              // Zmax
    uint32_t zoomLevel = 0;            // Z
};
#pragma pack(pop)

static_assert(sizeof(ViewState) == 691);
static_assert(offsetof(ViewState, history) == 21);
static_assert(offsetof(ViewState, historyEmpty) == 545);
static_assert(offsetof(ViewState, zoomTable) == 551);
static_assert(offsetof(ViewState, zoomLevel) == 687);

// Byte-wise: the record has no padding.
inline bool operator==(const ViewState& a, const ViewState& b) {
    return std::memcmp(&a, &b, sizeof(ViewState)) == 0;
}

} // namespace mrv
