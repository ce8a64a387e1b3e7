#pragma once
// The hand-over of a file from a second instance to the running one, through
// a local socket beside the instance lock. The socket lies in a folder only
// this user may enter: it is made with mode 0700 and refused when another
// user owns it, others may enter it or it is a link. Both sides also check
// that the process at the other end runs as this user. A message that is
// malformed, too long or slow to come is refused (app/HandOverMessage.h).
#include <QObject>
#include <QString>

#include <string>
#include <unordered_map>

class QLocalServer;
class QLocalSocket;

namespace mrv {

// "<lock>.handover/socket".
QString HandOverSocketPath(const QString& lockPath);

class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QString socketPath, QObject* parent = nullptr);
    ~HandOverServer() override;

    // Only the holder of the instance lock listens, so a socket left by a
    // crashed instance is replaced. False, with the reason, when it cannot.
    bool Listen(QString& error);

signals:
    // An absolute path, as the second instance named it.
    void FileHandedOver(const QString& path);

private:
    void Accept();
    void Read(QLocalSocket* socket);
    // Answers and hangs up.
    void Finish(QLocalSocket* socket, bool accepted);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    // What each connection that has not been answered has sent so far.
    std::unordered_map<QLocalSocket*, std::string> pending_;
};

// True when the running instance took the file (absolute path); false when
// none listens, the folder or the peer is not this user's, or it refused.
bool HandOverToRunningInstance(const QString& socketPath, const QString& path,
                               int timeoutMilliseconds = 3000);

} // namespace mrv
