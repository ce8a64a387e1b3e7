#include "file/FileMessages.h"
#include "file/HeaderCodec.h"
#include "file/SafeSave.h"
#include "file/WaveformFile.h"

#include <array>

namespace mrv {

bool WriteWaveformFile(FileLayer& layer, const std::string& path, const FileHeaderInfo& header,
                       std::span<const double> samples, const DialogSettings& dialogs,
                       std::string& message) {
    std::array<uint8_t, wavefile::kHeaderSize> head;
    std::array<uint8_t, wavefile::kFooterSize> foot;
    EncodeHeader(header, head.data());
    EncodeFooter(dialogs, foot.data());
    // A header the reader would refuse, or more samples than the caller gave, would end as a
    // file that can never be opened again; refuse before touching the old file.
    if (!HeaderIsValid(head.data()) || header.sampleCount > samples.size()) {
        message = filemsg::kWriteError;
        return false;
    }
    const SavePiece pieces[] = {
        {head.data(), head.size()},
        {samples.data(), sizeof(double) * header.sampleCount},
        {foot.data(), foot.size()},
    };
    switch (SaveReplacing(layer, path, pieces)) {
    case SaveStatus::Saved:
        message = filemsg::kOk;
        return true;
    case SaveStatus::OpenFailed:
        message = filemsg::kOpenError;
        return false;
    case SaveStatus::WriteFailed:
        break;
    }
    message = filemsg::kWriteError;
    return false;
}

bool WriteWaveformFile(const std::string& path, const FileHeaderInfo& header,
                       std::span<const double> samples, const DialogSettings& dialogs,
                       std::string& message) {
    return WriteWaveformFile(FileLayer::Default(), path, header, samples, dialogs, message);
}

} // namespace mrv
