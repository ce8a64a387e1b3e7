#include "file/SafeSave.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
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

// A temporary file a save in this folder made: ".NAME.PID-N.tmp", with the PID it names.
bool TemporaryName(const std::string& name, pid_t& pid) {
    constexpr size_t kSuffix = 4; // ".tmp"
    if (name.size() < 1 + 1 + 1 + 1 + 1 + 1 + kSuffix || name[0] != '.' ||
        name.compare(name.size() - kSuffix, kSuffix, ".tmp") != 0) {
        return false;
    }
    const size_t end = name.size() - kSuffix;
    size_t dash = end;
    while (dash > 0 && name[dash - 1] >= '0' && name[dash - 1] <= '9') {
        --dash;
    }
    if (dash == end || end - dash > 6 || dash == 0 || name[--dash] != '-') {
        return false;
    }
    size_t dot = dash;
    while (dot > 0 && name[dot - 1] >= '0' && name[dot - 1] <= '9') {
        --dot;
    }
    if (dot == dash || dash - dot > 9 || dot < 2 || name[--dot] != '.') {
        return false;
    }
    pid = static_cast<pid_t>(std::stol(name.substr(dot + 1, dash - dot - 1)));
    return pid > 0;
}

// Removes what saves killed midway left in folder: only files of the temporary name whose
// process is gone, so that a save running in another process keeps its file.
void RemoveAbandonedTemporaries(FileLayer& layer, const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        pid_t pid = 0;
        if (!TemporaryName(entry->d_name, pid) || pid == ::getpid()) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            layer.Remove(path);
        }
    }
    ::closedir(dir);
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
    RemoveAbandonedTemporaries(layer, folder);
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
