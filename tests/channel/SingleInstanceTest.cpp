/*
 * Tests the guard that keeps one running copy per folder: a lock that a second guard cannot take
 * while the first holds it, and a local socket channel that carries a request from a script to the
 * running copy and brings back its reply. The fixture builds a serving guard that locks, listens
 * and answers through a handler, recording each command it carries out and counting each client it
 * drops. Each test drives that server from raw sockets or from client guards of their own, turning
 * events until the server has acted. The last tests build guards without the fixture to check a
 * socket folder others can enter and locks that can never be had.
 */
#include "channel/ChannelFixture.h"
#include "platform/SingleInstance.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QLocalSocket>
#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A running copy's guard in a folder of its own, answering every request
// with "done" and counting what it carried out.
class SingleInstanceTest : public ::testing::Test
{
protected:
    // The order matters: the server must be usable, then hold the lock, then listen; a failure at
    // any step is reported but the test goes on.
    SingleInstanceTest()
    {
        EXPECT_TRUE(server.isUsable()) << server.problem().toStdString();
        EXPECT_TRUE(server.tryLock());
        EXPECT_TRUE(server.listen());
        // A short timeout so a silent or half-sent client is dropped within the test; the test of
        // many clients raises it to keep its silent ones.
        server.setClientTimeout(300);
        // Each dropped client bumps drops, which nextDrop and the silent-client test wait on.
        QObject::connect(&server, &SingleInstance::clientDropped, [this] { ++drops; });
        server.setHandler([this](const ScriptRequest &request) {
            carriedOut.append(request.command);
            Channel::Reply reply;
            reply.done = true;
            // Only NewNote gets note number 7, so a test can tell that the reply came from this
            // handler.
            reply.noteNumber = request.command == ScriptCommand::NewNote ? 7 : 0;
            return reply;
        });
    }

    // What a script gets for its request, through a guard of its own.
    SingleInstance::Delivery ask(ScriptCommand command, Channel::Reply &reply, uid_t trusted = ::getuid())
    {
        // The client guard is built and used inside whileServing, so the whole exchange with the
        // fixture's server happens within that call and the Delivery its send returns is passed
        // back.
        return whileServing<SingleInstance::Delivery>([&] {
            // Same name and folders as the server, so the client finds the server's socket.
            SingleInstance client(QStringLiteral("Pinvale2"), folder.path(), folder.path());
            // The user the client accepts as its peer: the running user by default, another one in
            // the test of peers of another user.
            client.setPeerUser(trusted);
            ScriptRequest request;
            request.command = command;
            request.note.text = QStringLiteral("Buy milk");
            // Waits up to 5000 for the answer; reply is filled only when the result is Answered.
            return client.send(request, 5000, reply);
        });
    }

    // A raw connection that writes `bytes` and keeps the line open.
    std::unique_ptr<QLocalSocket> connectRaw(const QByteArray &bytes = {})
    {
        auto socket = std::make_unique<QLocalSocket>();
        // Connects straight to the server's socket, past any guard, so bytes no guard would send
        // can be written.
        socket->connectToServer(server.socketPath());
        EXPECT_TRUE(socket->waitForConnected(1000));
        // With no bytes the client says nothing and stays connected: a silent client.
        if (!bytes.isEmpty()) {
            socket->write(bytes);
            socket->waitForBytesWritten(1000);
        }
        // The caller owns the socket; the line stays open for as long as it lives.
        return socket;
    }

    // Declared before server, so the folder exists when the server is built from its path and is
    // removed only after the server is gone.
    TempFolder folder;
    SingleInstance server{QStringLiteral("Pinvale2"), folder.path(), folder.path()};
    // The next client dropped after this call.
    bool nextDrop()
    {
        // The count before the wait; true once one more client has been dropped, false if
        // turnEventsUntil gives up first.
        const int before = drops;
        return turnEventsUntil([&] { return drops > before; });
    }

    // Commands in the order the handler got them; a refused request must never show here.
    QList<ScriptCommand> carriedOut;
    int drops = 0;
};

TEST_F(SingleInstanceTest, ARequestIsCarriedOutAndAnswered)
{
    Channel::Reply reply;
    ASSERT_EQ(ask(ScriptCommand::NewNote, reply), SingleInstance::Delivery::Answered);
    EXPECT_TRUE(reply.done);
    EXPECT_EQ(reply.noteNumber, 7);
    EXPECT_EQ(carriedOut, QList<ScriptCommand>{ScriptCommand::NewNote});
}

TEST_F(SingleInstanceTest, MalformedOrTruncatedMessagesAreDroppedWithoutEffect)
{
    // A well-formed framed quit, the base for the broken variants.
    const QByteArray good = Channel::frame(Channel::encodeRequest({ScriptCommand::Quit, {}, {}}));
    QByteArray otherVersion = good;
    // The byte at index 4 changed to 9, which the server must take as a frame that is not its own.
    otherVersion[4] = 9;
    // A correct frame whose payload has a key the request does not know.
    const QByteArray badPayload = Channel::frame(R"({"command":"quit","extra":true})");
    // A whole frame with bytes after it: one connection carries one request and nothing more.
    const QByteArray trailing = good + "and more";
    // Each bad input must end in a drop with the socket closed; none of them is a quit that gets
    // carried out.
    for (const QByteArray &bytes : {QByteArray("quit\n"), otherVersion, badPayload, trailing}) {
        auto socket = connectRaw(bytes);
        ASSERT_TRUE(nextDrop()) << bytes.toStdString();
        EXPECT_EQ(socket->state(), QLocalSocket::UnconnectedState);
    }
    // Half a request, then the line goes quiet: dropped when its time is up.
    auto truncated = connectRaw(good.left(good.size() - 3));
    // This drop comes from the client timeout, not from reading bad bytes, since the frame never
    // completes.
    ASSERT_TRUE(nextDrop());
    // Not one of the broken quits was carried out.
    EXPECT_TRUE(carriedOut.isEmpty());
    Channel::Reply reply;
    // After all these the server still answers a proper request.
    EXPECT_EQ(ask(ScriptCommand::List, reply), SingleInstance::Delivery::Answered);
}

TEST_F(SingleInstanceTest, ASilentClientBlocksNobody)
{
    // A client that connects and never writes.
    auto silent = connectRaw();
    // Lets the server accept the silent client before the real request arrives.
    QCoreApplication::processEvents();
    Channel::Reply reply;
    ASSERT_EQ(ask(ScriptCommand::ShowAll, reply), SingleInstance::Delivery::Answered);
    EXPECT_EQ(carriedOut, QList<ScriptCommand>{ScriptCommand::ShowAll});
    // The silent client is dropped later by the timeout, and it is the only drop.
    ASSERT_TRUE(turnEventsUntil([&] { return drops == 1; }));
    // Both the answered client and the silent one are gone.
    EXPECT_EQ(server.clientCount(), 0);
}

TEST_F(SingleInstanceTest, ClientsBeyondTheFewServedAtOnceAreTurnedAway)
{
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    // Fills every place the server serves at once with silent clients.
    for (int i = 0; i < SingleInstance::MaxClients; ++i)
        silent.push_back(connectRaw());
    // Raised so the fixture's short timeout does not drop the silent clients while the test waits.
    server.setClientTimeout(60000);
    for (auto &socket : silent)
        ASSERT_TRUE(socket->state() == QLocalSocket::ConnectedState);
    // Waits until the server has taken every one of them.
    ASSERT_TRUE(turnEventsUntil([&] { return server.clientCount() == SingleInstance::MaxClients; }));
    auto oneMore = connectRaw();
    // One client more is dropped rather than served, and the full count stays at MaxClients.
    ASSERT_TRUE(nextDrop());
    EXPECT_EQ(server.clientCount(), SingleInstance::MaxClients);
}

TEST_F(SingleInstanceTest, PeersOfAnotherUserAreRefusedOnBothSides)
{
    Channel::Reply reply;
    // The running copy serves another user only: this script is turned away.
    server.setPeerUser(::getuid() + 1);
    // NoAnswer rather than NoListener: a listener was there but gave no answer.
    EXPECT_EQ(ask(ScriptCommand::HideAll, reply), SingleInstance::Delivery::NoAnswer);
    server.setPeerUser(::getuid());
    // The script trusts another user only: it does not talk to this copy.
    EXPECT_EQ(ask(ScriptCommand::HideAll, reply, ::getuid() + 1), SingleInstance::Delivery::NoAnswer);
    // Neither refused request reached the handler.
    EXPECT_TRUE(carriedOut.isEmpty());
}

TEST_F(SingleInstanceTest, WithoutAListenerASecondGuardFindsNobodyAndCannotLock)
{
    // A folder of its own, with no server listening in it.
    TempFolder empty;
    SingleInstance first(QStringLiteral("Pinvale2"), empty.path(), empty.path());
    SingleInstance second(QStringLiteral("Pinvale2"), empty.path(), empty.path());
    ASSERT_TRUE(first.tryLock());
    // The second guard is refused while the first holds the lock.
    EXPECT_FALSE(second.tryLock());
    Channel::Reply reply;
    // With nobody listening, send returns NoListener within its 500 wait.
    EXPECT_EQ(second.send({ScriptCommand::List, {}, {}}, 500, reply), SingleInstance::Delivery::NoListener);
    // Unlocking frees the lock for the second guard.
    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

TEST(SingleInstanceFolderTest, ASocketFolderOthersCanEnterIsNotUsedButTheLockStillGuards)
{
    TempFolder folder;
    // Owner read, write and enter, and group read and enter: 0750, a folder the group can look
    // into.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                         | QFileDevice::ExeGroup));
    SingleInstance guard(QStringLiteral("Pinvale2"), folder.path(), folder.path());
    // No channel is made in such a folder, and the problem names the 0700 it wants.
    EXPECT_FALSE(guard.hasChannel());
    EXPECT_TRUE(guard.problem().contains(QStringLiteral("0700"))) << guard.problem().toStdString();
    EXPECT_FALSE(guard.listen());
    // The lock still works: one copy per folder holds even without a channel.
    EXPECT_TRUE(guard.tryLock());
    // No socket file was made under the name the guard would use, Pinvale2- and the user id.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Pinvale2-") + QString::number(::getuid())));
}

// Something else where the lock file must be, or a folder that cannot be
// written: the start ends at once and says why, rather than taking it for a
// copy that is still starting.
TEST(SingleInstanceLockTest, ALockThatCanNeverBeHadEndsTheStartAtOnceWithItsReason)
{
    TempFolder folder;
    // A folder where the lock file must go, so the lock can never be taken.
    ASSERT_TRUE(QDir().mkdir(folder.file(QStringLiteral("Pinvale2.lock"))));
    SingleInstance guard(QStringLiteral("Pinvale2"), folder.path(), folder.path());
    QElapsedTimer timer;
    timer.start();
    // acquire fails at once rather than waiting as for a copy still starting; QElapsedTimer counts
    // milliseconds, so under a second.
    EXPECT_FALSE(guard.acquire());
    EXPECT_LT(timer.elapsed(), 1000);
    // The problem names the lock file.
    EXPECT_TRUE(guard.lockProblem().contains(QStringLiteral("Pinvale2.lock"))) << guard.lockProblem().toStdString();

    // Held by another copy is no problem of that kind.
    TempFolder free;
    SingleInstance first(QStringLiteral("Pinvale2"), free.path(), free.path());
    SingleInstance second(QStringLiteral("Pinvale2"), free.path(), free.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    // A lock held by another copy leaves lockProblem empty, unlike a lock that can never be had.
    EXPECT_TRUE(second.lockProblem().isEmpty()) << second.lockProblem().toStdString();
}

TEST(SingleInstanceLockTest, AReadOnlyDataFolderIsNamedWithTheSystemsReason)
{
    TempFolder folder;
    const QByteArray path = QFile::encodeName(folder.path());
    // Mounting a read-only tmpfs over the folder needs root; without root or a mount the test is
    // skipped.
    if (::geteuid() != 0 || ::mount("tmpfs", path.constData(), "tmpfs", MS_RDONLY, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "a read-only file system of our own needs root and a tmpfs";
    SingleInstance guard(QStringLiteral("Pinvale2"), folder.path(), folder.path());
    EXPECT_FALSE(guard.acquire());
    // The problem is kept before the folder is unmounted, so the mount does not outlive the
    // checks.
    const QString problem = guard.lockProblem();
    ::umount(path.constData());
    // The problem carries the system's own text for EROFS, the read-only file system error.
    EXPECT_TRUE(problem.contains(QString::fromLocal8Bit(std::strerror(EROFS)))) << problem.toStdString();
}

} // namespace
