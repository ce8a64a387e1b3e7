#include "gui/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace mrv {

InstanceLock::InstanceLock(const QString& path) : path_(path.isEmpty() ? DefaultPath() : path) {}

InstanceLock::~InstanceLock() {
    Release();
}

QString InstanceLock::DefaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/MRV.lock");
}

bool InstanceLock::TryAcquire() {
    if (held_)
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    // The lock lives as long as the program; only a dead owner makes it
    // stale, never its age.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (!held_)
        lock_.reset();
    return held_;
}

void InstanceLock::Release() {
    if (lock_)
        lock_->unlock();
    lock_.reset();
    held_ = false;
}

} // namespace mrv
