/*
 * Carries one file path from a second instance to the running one over a local socket and answers
 * with a single byte. On the server, Accept registers each connection in pending_, Read gathers
 * its bytes until the message can be judged, and Finish replies and hangs up. An entry in pending_
 * means the connection still awaits its answer, so late data and timeouts are ignored once it is
 * gone. HandOverToRunningInstance is the sending side and blocks until the reply arrives or a wait
 * fails.
 */
#include "app/qt/InstanceHandOver.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/HandOverMessage.h"

namespace mrv {

namespace {

// A sender that has not said all within this time is dropped.
constexpr int kMessageTimeoutMilliseconds = 2000;

// lstat does not follow links, so a link to a folder fails S_ISDIR. The mask keeps the group and
// other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and fails.
bool IsPrivateFolder(const QByteArray& folder) {
    struct stat info {};
    return lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Makes the folder if it is missing; true when it is ours alone.
bool MakePrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    // A folder that exists already is no error, but its owner and mode are unknown, so the check
    // below decides for both cases.
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(name);
}

// The kernel supplies the peer's credentials, not the message. A negative descriptor, which Qt
// gives for a socket without one, is refused before the call.
bool PeerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return descriptor >= 0 &&
           getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == geteuid();
}

} // namespace

QString HandOverSocketPath(const QString& lockPath) {
    return lockPath + QStringLiteral(".handover/socket");
}

HandOverServer::HandOverServer(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

HandOverServer::~HandOverServer() {
    if (server_ != nullptr)
        server_->close();
}

bool HandOverServer::Listen(QString& error) {
    const QString folder = QFileInfo(socketPath_).path();
    if (!MakePrivateFolder(folder)) {
        error = folder + QStringLiteral(" is not a folder of this user's alone");
        return false;
    }
    // A socket file left behind would make listen fail because the address is in use.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        error = server_->errorString();
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &HandOverServer::Accept);
    return true;
}

void HandOverServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // Creates the empty entry. It must exist before Read runs, since Read takes a missing
        // entry for an answered connection.
        pending_[socket];
        connect(socket, &QObject::destroyed, this, [this, socket] { pending_.erase(socket); });
        // As a child of the socket the timer is deleted with it, so it cannot fire for a dead
        // connection.
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this, socket] {
            if (pending_.count(socket) != 0)
                Finish(socket, false);
        });
        timeout->start(kMessageTimeoutMilliseconds);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes that came before readyRead was connected would raise no signal, so they are
        // fetched here.
        Read(socket);
    }
}

void HandOverServer::Read(QLocalSocket* socket) {
    auto found = pending_.find(socket);
    if (found == pending_.end())
        return; // answered already
    std::string& received = found->second;
    // One byte past the limit is enough to know the message is too long.
    const QByteArray bytes =
        socket->read(static_cast<qint64>(kHandOverMessageLimit + 1 - received.size()));
    received.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    std::string path;
    const HandOverParse verdict = received.size() > kHandOverMessageLimit
                                      ? HandOverParse::Refused
                                      : ParseHandOver(received, path);
    if (verdict == HandOverParse::Incomplete)
        return;
    // Finish erases the entry that received refers to, so received must not be used afterwards.
    // Replying before the signal keeps the sender from waiting on whatever a slot does.
    Finish(socket, verdict == HandOverParse::Accepted);
    if (verdict == HandOverParse::Accepted)
        emit FileHandedOver(QFile::decodeName(QByteArray::fromStdString(path)));
}

void HandOverServer::Finish(QLocalSocket* socket, bool accepted) {
    // Erased first, so that signals raised while writing or closing find the connection already
    // answered.
    pending_.erase(socket);
    const char reply = accepted ? kHandOverAccepted : kHandOverRefused;
    socket->write(&reply, 1);
    socket->flush();
    socket->disconnectFromServer();
}

bool HandOverToRunningInstance(const QString& socketPath, const QString& path,
                               int timeoutMilliseconds) {
    std::string message;
    if (!EncodeHandOver(QFile::encodeName(path).toStdString(), message))
        return false;
    if (!IsPrivateFolder(QFile::encodeName(QFileInfo(socketPath).path())))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // Every wait gets the full timeout: with 3000, connecting, writing and a first wait for the
    // reply may take about 9 seconds together.
    if (!socket.waitForConnected(timeoutMilliseconds) || !PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMilliseconds))
            return false;
    }
    char reply = 0;
    return socket.read(&reply, 1) == 1 && reply == kHandOverAccepted;
}

} // namespace mrv
