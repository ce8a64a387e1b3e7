/*
 * Wraps the POSIX file calls, turning their results into descriptors, counts and success flags.
 * Read and Write carry on after partial transfers and interrupted calls, so callers need no loops
 * of their own. A save creates a new file, writes, syncs and closes it, and only then renames it
 * over the target.
 */
#include "file/FileLayer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mrv {

int FileLayer::OpenRead(const std::string& path) {
    // O_NONBLOCK so that a FIFO named by mistake cannot hang the program in open(); anything
    // but a regular file is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    // The checks use the open descriptor, so they apply to the very file that will be read.
    // LOCK_NB makes a file locked exclusively elsewhere fail at once instead of waiting.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    // O_NONBLOCK was only needed for the open, so it is cleared with the other flags kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int FileLayer::CreateNew(const std::string& path) {
    // O_EXCL makes an existing name fail with EEXIST; SaveReplacing reads that errno to decide
    // whether to try another name.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
}

bool FileLayer::Size(int fd, uint64_t& size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

int64_t FileLayer::Read(int fd, void* data, size_t size) {
    auto* p = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

bool FileLayer::Write(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // No progress counts as a failure, otherwise the loop could spin forever.
        if (n == 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FileLayer::Sync(int fd) {
    return ::fsync(fd) == 0;
}

bool FileLayer::Close(int fd) {
    // The result matters after writing, since some file systems report a failed write only here.
    return ::close(fd) == 0;
}

bool FileLayer::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void FileLayer::Remove(const std::string& path) {
    ::unlink(path.c_str());
}

FileLayer& FileLayer::Default() {
    static FileLayer layer;
    return layer;
}

} // namespace mrv
