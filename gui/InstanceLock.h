#pragma once
#include <QLockFile>
#include <QString>

#include <memory>

namespace mrv {

// The single-instance lock "MRV": a lock file holding the owner's process id
// in the user's runtime folder. A lock left by a process that no longer runs
// is taken over, so a crash never keeps the program from starting.
class InstanceLock {
public:
    // path empty: "MRV.lock" in the runtime folder.
    explicit InstanceLock(const QString& path = {});
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another running process holds the lock.
    bool TryAcquire();
    void Release();
    bool IsHeld() const { return held_; }
    QString Path() const { return path_; }

    static QString DefaultPath();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

} // namespace mrv
