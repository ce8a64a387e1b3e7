/*
 * Reads a waveform file in one forward pass: header, samples, then the footer if the version
 * matches. Each stage is checked before the next relies on it, since the sample count that sizes
 * the second read comes from the header. The caller's header and dialogs are touched only after
 * the last check that can fail, while samples are read straight into the caller's buffer.
 */
#include "file/FileLayer.h"
#include "file/FileMessages.h"
#include "file/HeaderCodec.h"
#include "file/WaveformFile.h"

#include <array>
#include <cstring>

namespace mrv {

namespace {

// A short count fails as well as an error. The size is cast to the signed type so that a negative
// result is compared as negative.
bool ReadExactly(FileLayer& layer, int fd, void* data, size_t size) {
    return layer.Read(fd, data, size) == static_cast<int64_t>(size);
}

bool Fail(std::string& message, const char* text) {
    message = text;
    return false;
}

} // namespace

bool ReadWaveformFile(FileLayer& layer, const std::string& path, uint32_t expectedVersion,
                      FileHeaderInfo& header, std::span<double> samples, DialogSettings& dialogs,
                      std::string& message) {
    using namespace wavefile;
    OpenFile file(layer, layer.OpenRead(path));
    if (file.fd() < 0) {
        return Fail(message, filemsg::kOpenError);
    }
    uint64_t length = 0;
    if (!layer.Size(file.fd(), length)) {
        return Fail(message, filemsg::kReadError);
    }
    if (length < kHeaderSize) {
        return Fail(message, filemsg::kFormatError);
    }
    std::array<uint8_t, kHeaderSize> head;
    if (!ReadExactly(layer, file.fd(), head.data(), head.size())) {
        return Fail(message, filemsg::kReadError);
    }
    if (!HeaderIsValid(head.data())) {
        return Fail(message, filemsg::kFormatError);
    }
    FileHeaderInfo info = DecodeHeader(head.data());
    // The count is validated (at most 262144), so this size is bounded and cannot overflow.
    const size_t sampleBytes = sizeof(double) * info.sampleCount;
    // The size must match exactly: 20 samples need 160 + 5120 = 5280 bytes. This holds for files
    // of another version too, although their footer is not read.
    if (length != sampleBytes + kFrameSize) {
        return Fail(message, filemsg::kFormatError);
    }
    // Must come before the read below, which writes sampleBytes into the span without a bound of
    // its own.
    if (samples.size() < info.sampleCount) {
        return Fail(message, filemsg::kReadError);
    }
    if (!ReadExactly(layer, file.fd(), samples.data(), sampleBytes)) {
        return Fail(message, filemsg::kReadError);
    }

    const bool current = info.formatVersion == expectedVersion;
    std::array<uint8_t, kFooterSize> foot;
    if (current && !ReadExactly(layer, file.fd(), foot.data(), foot.size())) {
        return Fail(message, filemsg::kReadError);
    }
    // A file that grew or shrank while it was read is not what the header described.
    uint64_t lengthAfter = 0;
    if (!layer.Size(file.fd(), lengthAfter) || lengthAfter != length) {
        return Fail(message, filemsg::kReadError);
    }
    if (current) {
        if (!FooterIsValid(foot.data())) {
            return Fail(message, filemsg::kFormatError);
        }
        // Copies the bytes straight over the struct, so the memory layout of DialogSettings is
        // part of the file format: a member moved or resized changes what existing files mean.
        std::memcpy(&dialogs, foot.data() + kDialogSettings, kDialogSettingsSize);
    }
    header = info;
    message = filemsg::kOk;
    return true;
}

bool ReadWaveformFile(const std::string& path, uint32_t expectedVersion, FileHeaderInfo& header,
                      std::span<double> samples, DialogSettings& dialogs, std::string& message) {
    return ReadWaveformFile(FileLayer::Default(), path, expectedVersion, header, samples, dialogs,
                            message);
}

} // namespace mrv
