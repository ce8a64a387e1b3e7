// Feeds arbitrary bytes to the waveform file reader as a file on disk (an in-memory file, so
// the reader goes through its real open, lock, size and read calls).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"
#include "file/WaveformFile.h"

namespace {

int BackingFile() {
    static const int fd = [] {
        int f = ::memfd_create("waveform-fuzz", MFD_CLOEXEC);
        if (f < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        return f;
    }();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<double> samples(mrv::kMaxSamples);
    const int fd = BackingFile();
    if (::ftruncate(fd, 0) != 0 ||
        (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) {
        std::abort();
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    mrv::FileHeaderInfo header;
    mrv::DialogSettings dialogs = mrv::InitialDialogSettings();
    std::string message;
    const bool ok =
        mrv::ReadWaveformFile(path, mrv::CurrentFormatVersion, header, samples, dialogs, message);
    // An accepted file must satisfy what every caller relies on.
    if (ok && (header.sampleCount < 20 || header.sampleCount > mrv::kMaxSamples ||
               size != 8 * static_cast<size_t>(header.sampleCount) + 5120)) {
        std::abort();
    }
    if (message.empty()) {
        std::abort();
    }
    return 0;
}
