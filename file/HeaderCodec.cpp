/*
 * Converts the header and footer of a waveform file between typed records and fixed-offset bytes.
 * Encoding clears the buffer, stores the fields and then adds a byte sum over what precedes the
 * checksum field. The decoder performs no checks of its own, so HeaderIsValid has to pass before
 * DecodeHeader's result means anything. Buffers belong to the caller and must hold the full header
 * or footer size.
 */
#include "file/HeaderCodec.h"

#include <bit>
#include <cstring>

#include "file/ByteSum.h"
#include "file/TextField.h"
#include "file/ViewStateCodec.h"

namespace mrv {

static_assert(std::endian::native == std::endian::little,
              "the waveform file is little-endian and copied without conversion");
// The settings are copied into the footer as raw memory, so their layout is part of the file
// format. A change of size stops the build here.
static_assert(sizeof(DialogSettings) == wavefile::kDialogSettingsSize);

using namespace wavefile;

uint32_t LoadU32(const uint8_t* at) {
    uint32_t v;
    // memcpy works at any alignment, which a cast to uint32_t* would not.
    std::memcpy(&v, at, 4);
    return v;
}

void StoreU32(uint8_t* at, uint32_t value) {
    std::memcpy(at, &value, 4);
}

namespace {

int32_t LoadI32(const uint8_t* at) {
    return static_cast<int32_t>(LoadU32(at));
}

void StoreI32(uint8_t* at, int32_t value) {
    StoreU32(at, static_cast<uint32_t>(value));
}

int64_t LoadI64(const uint8_t* at) {
    int64_t v;
    std::memcpy(&v, at, 8);
    return v;
}

void StoreFlag(uint8_t* at, bool set) {
    StoreU32(at, set ? 1u : 0u);
}

bool LoadFlag(const uint8_t* at) {
    return LoadU32(at) != 0;
}

} // namespace

void EncodeHeader(const FileHeaderInfo& info, uint8_t* h) {
    // Clearing first gives bytes that no field covers a fixed value, so the checksum does not
    // depend on what the buffer held before.
    std::memset(h, 0, kHeaderSize);
    std::memcpy(h + kTotalTime, &info.totalTime, 8);
    StoreU32(h + kSamplingTicks, info.samplingTicks);
    StoreU32(h + kSampleCount, info.sampleCount);
    StoreU32(h + kNsPerTickField, info.nsPerTick);
    StoreU32(h + kReserved1, info.reserved);
    StoreI32(h + kDataId, info.dataId);
    StoreI32(h + kDocumentId, info.documentId);
    StoreI32(h + kEditCounter, info.editCounter);
    PutTextField(h + kNoteText, kNoteTextSize, info.noteText);
    StoreFlag(h + kWindowFlag1, info.windowFlag1);
    StoreFlag(h + kEditProhibited, info.editProhibited);
    StoreFlag(h + kWindowFlag3, info.windowFlag3);
    StoreFlag(h + kWindowFlag4, info.windowFlag4);
    PutTextField(h + kAppNoteText, kAppNoteTextSize, info.appNoteText);
    EncodeViewState(info.viewState, h + kViewState);
    const OutputSettings out = info.outputSettings;
    StoreU32(h + kTriggerSource, out.triggerSource);
    StoreU32(h + kOutputMode, out.outputMode);
    StoreU32(h + kTriggerEdge, out.triggerEdge);
    StoreU32(h + kRepeatCount, out.repeatCount);
    // Has to follow every store in front of the checksum field, or the sum would miss it. The
    // format version is stored afterwards and is not part of the sum.
    StoreU32(h + kHeaderChecksum, ByteSum(h, kHeaderChecksum));
    StoreU32(h + kFormatVersion, info.formatVersion);
}

bool HeaderIsValid(const uint8_t* h) {
    const uint32_t ticks = LoadU32(h + kSamplingTicks);
    const uint32_t count = LoadU32(h + kSampleCount);
    if (ticks < kMinSamplingTicks || ticks > kMaxSamplingTicks) {
        return false;
    }
    if (count < kMinSampleCount || count > kMaxSampleCount) {
        return false;
    }
    // The tick length times the ticks is formed in 32 bits, as files have always been checked;
    // the product with the count cannot overflow 64 bits.
    const uint32_t tickTime = LoadU32(h + kNsPerTickField) * ticks;
    // With 10 ticks of 100 ns and 1000 samples, tickTime is 1000 and the stored total time must be
    // 1000000.
    const uint64_t expected = static_cast<uint64_t>(count) * tickTime;
    // A negative stored time turns into a value of at least 2^63 in the cast, far above any
    // possible product, so it is rejected as well.
    if (static_cast<uint64_t>(LoadI64(h + kTotalTime)) != expected) {
        return false;
    }
    return ByteSum(h, kHeaderChecksum) == LoadU32(h + kHeaderChecksum);
}

FileHeaderInfo DecodeHeader(const uint8_t* h) {
    FileHeaderInfo info;
    info.totalTime = LoadI64(h + kTotalTime);
    info.samplingTicks = LoadU32(h + kSamplingTicks);
    info.sampleCount = LoadU32(h + kSampleCount);
    info.nsPerTick = LoadU32(h + kNsPerTickField);
    info.reserved = LoadU32(h + kReserved1);
    info.dataId = LoadI32(h + kDataId);
    info.documentId = LoadI32(h + kDocumentId);
    info.editCounter = LoadI32(h + kEditCounter);
    info.noteText = GetTextField(h + kNoteText, kNoteTextSize);
    // Any nonzero value reads as true but is written back as 1, so decoding and encoding again
    // need not give the same bytes.
    info.windowFlag1 = LoadFlag(h + kWindowFlag1);
    info.editProhibited = LoadFlag(h + kEditProhibited);
    info.windowFlag3 = LoadFlag(h + kWindowFlag3);
    info.windowFlag4 = LoadFlag(h + kWindowFlag4);
    info.appNoteText = GetTextField(h + kAppNoteText, kAppNoteTextSize);
    info.viewState = DecodeViewState(h + kViewState);
    OutputSettings out;
    // Only the low byte is kept: a stored 0x102 becomes 2.
    out.triggerSource = static_cast<uint8_t>(LoadU32(h + kTriggerSource));
    out.outputMode = static_cast<uint8_t>(LoadU32(h + kOutputMode));
    out.triggerEdge = static_cast<uint8_t>(LoadU32(h + kTriggerEdge));
    // The low 16 bits, within the range the device defines.
    out.repeatCount = ClampRepeatCount(static_cast<uint16_t>(LoadU32(h + kRepeatCount)));
    info.outputSettings = out;
    info.formatVersion = LoadU32(h + kFormatVersion);
    return info;
}

void EncodeFooter(const DialogSettings& dialogs, uint8_t* f) {
    std::memset(f, 0, kFooterSize);
    std::memcpy(f + kDialogSettings, &dialogs, kDialogSettingsSize);
    // The zeros after the settings are summed too, so a changed byte there also makes
    // FooterIsValid fail.
    StoreU32(f + kFooterChecksum, ByteSum(f, kFooterChecksum));
}

bool FooterIsValid(const uint8_t* f) {
    return ByteSum(f, kFooterChecksum) == LoadU32(f + kFooterChecksum);
}

} // namespace mrv
