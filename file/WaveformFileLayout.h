#pragma once
#include <cstddef>
#include <cstdint>

#include "core/TimeValue.h"

namespace mrv {

// Every file this program writes carries this value at header offset 0x3FC. A file with any
// other value is read as a predecessor file: timebase, samples and output settings only.
inline constexpr uint32_t CurrentFormatVersion = 0;

// Byte layout of a waveform file: header, N doubles, footer. All integers little-endian.
namespace wavefile {

inline constexpr size_t kHeaderSize = 1024;
inline constexpr size_t kFooterSize = 4096;
inline constexpr uint64_t kFrameSize = kHeaderSize + kFooterSize; // file size = 8 * N + 5120

inline constexpr uint32_t kMinSampleCount = 20;
inline constexpr uint32_t kMaxSampleCount = 262144;
inline constexpr uint32_t kNsPerTick = 100;

// Header offsets, from the start of the file.
inline constexpr size_t kTotalTime = 0x000;      // int64 ns, low 32 bits first
inline constexpr size_t kSamplingTicks = 0x008;  // u32, units of 100 ns
inline constexpr size_t kSampleCount = 0x00C;    // u32
inline constexpr size_t kNsPerTickField = 0x010; // u32, written as 100
inline constexpr size_t kReserved1 = 0x014;      // u32, written as 0
inline constexpr size_t kDataId = 0x018;         // int32
inline constexpr size_t kDocumentId = 0x01C;     // int32
inline constexpr size_t kEditCounter = 0x020;    // int32
inline constexpr size_t kNoteText = 0x024;       // text
inline constexpr size_t kNoteTextSize = 8;
inline constexpr size_t kWindowFlag1 = 0x02C;    // flag
inline constexpr size_t kEditProhibited = 0x030; // flag (window flag 2)
inline constexpr size_t kWindowFlag3 = 0x034;    // flag
inline constexpr size_t kWindowFlag4 = 0x038;    // flag
inline constexpr size_t kAppNoteText = 0x03C;    // text
inline constexpr size_t kAppNoteTextSize = 16;
inline constexpr size_t kViewState = 0x04C; // 712-byte record, see ViewStateCodec
inline constexpr size_t kViewStateSize = 712;
inline constexpr size_t kTriggerSource = 0x314;  // u32
inline constexpr size_t kOutputMode = 0x318;     // u32
inline constexpr size_t kTriggerEdge = 0x31C;    // u32
inline constexpr size_t kRepeatCount = 0x320;    // u32, low 16 bits used
inline constexpr size_t kReserved2 = 0x324;      // u32 then 208 bytes, written as 0
inline constexpr size_t kHeaderChecksum = 0x3F8; // ByteSum of 0x000..0x3F7
inline constexpr size_t kFormatVersion = 0x3FC;  // outside the checksummed range

// Footer offsets, from the start of the footer.
inline constexpr size_t kDialogSettings = 0x000; // 360 bytes, then zeros
inline constexpr size_t kDialogSettingsSize = 360;
inline constexpr size_t kFooterChecksum = 0xFFC; // ByteSum of 0x000..0xFFB

// Offsets inside the view state record (add kViewState for the file offset).
namespace view {
inline constexpr size_t kCursorIndex = 0x000;  // u32 C
inline constexpr size_t kFirstVisible = 0x004; // u32 F
inline constexpr size_t kCursorColumn = 0x008; // int32
inline constexpr size_t kMarkSet = 0x00C;      // flag
inline constexpr size_t kMarkIndex = 0x010;    // u32 M
inline constexpr size_t kMarkColumn = 0x014;   // int32
inline constexpr size_t kHistory = 0x018;      // 128 x u32 ring
inline constexpr size_t kHistoryLength = 128;
inline constexpr size_t kHistoryOldest = 0x218;   // u32 O
inline constexpr size_t kHistoryNext = 0x21C;     // u32 W
inline constexpr size_t kHistoryRead = 0x220;     // u32 Rd
inline constexpr size_t kHistoryEmpty = 0x224;    // flag E
inline constexpr size_t kBackPossible = 0x228;    // flag B
inline constexpr size_t kForwardPossible = 0x22C; // flag Fw
inline constexpr size_t kOnEntry = 0x230;         // flag A
inline constexpr size_t kZoomEnabled = 0x234;     // flag
inline constexpr size_t kReservedFlag = 0x238;    // flag, 0
inline constexpr size_t kZoomTable = 0x23C;       // 32 x u32
inline constexpr size_t kZoomTableLength = 32;
inline constexpr size_t kZoomStandard = 0x2BC; // u32 Zstd
inline constexpr size_t kZoomMax = 0x2C0;      // u32 Zmax
inline constexpr size_t kZoomLevel = 0x2C4;    // u32 Z
} // namespace view

static_assert(kViewState + view::kZoomLevel + 4 == kTriggerSource);
static_assert(kReserved2 + 4 + 208 == kHeaderChecksum);

} // namespace wavefile
} // namespace mrv
