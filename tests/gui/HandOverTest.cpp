// The local socket through which a second instance hands the running one a
// file: what it takes, what it refuses, and the folder it insists on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <future>
#include <sys/stat.h>

#include "app/HandOverMessage.h"
#include "app/qt/InstanceHandOver.h"

namespace mrv {
namespace {

// Runs `work` on a thread of its own while this thread serves events, and
// gives its result.
template <typename T> T WhileServing(std::function<T()> work) {
    std::future<T> result = std::async(std::launch::async, std::move(work));
    QElapsedTimer clock;
    clock.start();
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
           clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

// What the server answers raw bytes with: its one reply byte, or "" when it hung up.
std::string Send(const QString& socketPath, const std::string& bytes) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(3000))
        return "not connected";
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.waitForBytesWritten(3000);
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(5000)) {
    }
    return socket.readAll().toStdString();
}

class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        socket_ = HandOverSocketPath(dir_.filePath(QStringLiteral("MRV.lock")));
        server_ = std::make_unique<HandOverServer>(socket_);
        QString error;
        ASSERT_TRUE(server_->Listen(error)) << error.toStdString();
        QObject::connect(server_.get(), &HandOverServer::FileHandedOver,
                         [this](const QString& path) { received_.push_back(path); });
    }
    QTemporaryDir dir_;
    QString socket_;
    std::unique_ptr<HandOverServer> server_;
    std::vector<QString> received_;
};

TEST_F(HandOver, TheRunningInstanceGetsTheFile) {
    const QString path = QString::fromUtf8("/home/engineer/波形 1.mrv");
    EXPECT_TRUE(WhileServing<bool>([&] { return HandOverToRunningInstance(socket_, path); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(received_, std::vector<QString>{path});
}

TEST_F(HandOver, MalformedOrOversizedMessagesOpenNothing) {
    const std::string huge = "MRV-OPEN 4096\n/" + std::string(kHandOverMessageLimit + 100, 'a');
    for (const std::string& bytes : {std::string("HELLO\n"), std::string("MRV-OPEN 5\na.mrv"), huge,
                                     std::string("MRV-OPEN 6\n/a\0mrv", 17)}) {
        SCOPED_TRACE(bytes.substr(0, 20));
        EXPECT_EQ(WhileServing<std::string>([&] { return Send(socket_, bytes); }), "R");
    }
    // A sender that stops half-way is answered once the server stops waiting.
    EXPECT_EQ(WhileServing<std::string>([&] { return Send(socket_, "MRV-OPEN 9\n/a"); }), "R");
    // The client refuses to send what would be refused.
    EXPECT_FALSE(HandOverToRunningInstance(socket_, QStringLiteral("relative.mrv")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(received_.empty());
    // The server still serves after all that.
    EXPECT_TRUE(WhileServing<bool>(
        [&] { return HandOverToRunningInstance(socket_, QStringLiteral("/w/a.mrv")); }));
}

TEST_F(HandOver, OnlyAFolderOfThisUsersAloneIsUsed) {
    const QByteArray folder = QFile::encodeName(dir_.filePath(QStringLiteral("MRV.lock.handover")));
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    // Others could reach the socket now: the client does not talk to it.
    EXPECT_FALSE(WhileServing<bool>(
        [&] { return HandOverToRunningInstance(socket_, QStringLiteral("/w/a.mrv")); }));
    // Nor does a new server listen there.
    HandOverServer other(socket_);
    QString error;
    EXPECT_FALSE(other.Listen(error));
    EXPECT_FALSE(error.isEmpty());
    // With no server at all the hand-over simply fails.
    server_.reset();
    ASSERT_EQ(chmod(folder.constData(), 0700), 0);
    EXPECT_FALSE(HandOverToRunningInstance(socket_, QStringLiteral("/w/a.mrv"), 500));
}

} // namespace
} // namespace mrv
