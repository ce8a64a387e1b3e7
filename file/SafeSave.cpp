#include "file/SafeSave.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace mrv {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save really replaces: the target of a symbolic link, else the path itself.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) {
            return resolved;
        }
    }
    return path;
}

void SyncFolder(const std::string& folder) {
    // Makes the rename itself durable. Some file systems refuse to sync a folder; the file's
    // bytes are already flushed, so that is not treated as a failed save.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SaveStatus SaveReplacing(FileLayer& layer, const std::string& path,
                         std::span<const SavePiece> pieces) {
    if (path.empty()) {
        return SaveStatus::OpenFailed;
    }
    const std::string target = ResolveTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // Writing in place would fail on a directory or a read-only file; a rename would not, so
    // refuse those here to keep that protection.
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return SaveStatus::OpenFailed;
    }

    const std::string folder = FolderOf(target);
    const std::string stem = folder + "/." + NameOf(target) + ".";
    std::random_device seed;
    std::mt19937 random(seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp =
            stem + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000) + ".tmp";
        fd = layer.CreateNew(temp);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return SaveStatus::OpenFailed;
    }
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    bool ok = true;
    for (const auto& piece : pieces) {
        if (!layer.Write(fd, piece.data, piece.size)) {
            ok = false;
            break;
        }
    }
    ok = ok && layer.Sync(fd);
    ok = layer.Close(fd) && ok;
    ok = ok && layer.Rename(temp, target);
    if (!ok) {
        layer.Remove(temp);
        return SaveStatus::WriteFailed;
    }
    SyncFolder(folder);
    return SaveStatus::Saved;
}

} // namespace mrv
