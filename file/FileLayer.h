#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace mrv {

// The operating-system calls the waveform file code makes. Every call is virtual so that a
// test can make any one of them fail; the defaults are plain POSIX.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Opens an existing regular file for reading and takes a shared advisory lock, so that
    // cooperating writers are kept out while it is read. Returns a descriptor or -1.
    virtual int OpenRead(const std::string& path);
    // Creates a file that must not exist yet (mode 0666 less the umask). Descriptor or -1.
    virtual int CreateNew(const std::string& path);
    virtual bool Size(int fd, uint64_t& size);
    // Reads until size bytes or end of file; returns the count read, or -1 on an error.
    virtual int64_t Read(int fd, void* data, size_t size);
    // Writes all size bytes; false on any error (a short write included).
    virtual bool Write(int fd, const void* data, size_t size);
    virtual bool Sync(int fd);
    virtual bool Close(int fd);
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual void Remove(const std::string& path);

    // The plain POSIX layer.
    static FileLayer& Default();
};

// Closes a descriptor of layer on every way out of a reader.
class OpenFile {
public:
    OpenFile(FileLayer& layer, int fd) : layer_(layer), fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            layer_.Close(fd_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    FileLayer& layer_;
    int fd_;
};

} // namespace mrv
