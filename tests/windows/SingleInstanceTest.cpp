#include "app/windows/SingleInstance.h"

#include "tests/ui/QtPrinting.h"
#include "tests/windows/AppProcessHome.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A later start runs on another thread: the running instance answers through this thread's loop.
SingleInstance::Role startElsewhere(const QString& directory, const QString& name) {
    auto future = QtConcurrent::run([directory, name] {
        SingleInstance later(directory, name);
        return later.start(3000);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    return future.result();
}

// What a crashed instance leaves: a socket file nobody listens on.
void leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    ASSERT_LT(std::size_t(bytes.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}
} // namespace

TEST(SingleInstance, ALaterStartHandsOverToTheRunningOneWhichComesToTheFront) {
    QTemporaryDir directory;
    SingleInstance first(directory.path(), "corvexa-test");
    ASSERT_EQ(first.start(), SingleInstance::Role::primary);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    EXPECT_EQ(startElsewhere(directory.path(), "corvexa-test"), SingleInstance::Role::handedOver);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(startElsewhere(directory.path(), "corvexa-test"), SingleInstance::Role::handedOver);
    EXPECT_EQ(activated.count(), 2);
    // Another display or settings file is another instance.
    EXPECT_EQ(startElsewhere(directory.path(), "corvexa-other"), SingleInstance::Role::primary);
}

TEST(SingleInstance, ASocketLeftByACrashedInstanceDoesNotBlockTheNextStart) {
    QTemporaryDir directory;
    SingleInstance probe(directory.path(), "corvexa-test");
    leaveStaleSocket(probe.socketPath());
    // A lock file of a process that is gone counts as free too: one written as this process
    // writes it, with the number of a process that does not exist.
    const QString lockPath = probe.socketPath() + ".lock";
    QByteArray lockText;
    {
        QLockFile held(lockPath);
        ASSERT_TRUE(held.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        lockText = file.readAll();
    }
    lockText.replace(0, lockText.indexOf('\n'), "999999999");
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lockText);
    lock.close();

    SingleInstance next(directory.path(), "corvexa-test");
    EXPECT_EQ(next.start(), SingleInstance::Role::primary);
    QSignalSpy activated(&next, &SingleInstance::activationRequested);
    EXPECT_EQ(startElsewhere(directory.path(), "corvexa-test"), SingleInstance::Role::handedOver);
    EXPECT_EQ(activated.count(), 1);
}

TEST(SingleInstance, NamesDifferByDisplayAndSettingsFile) {
    const QString a = SingleInstance::defaultName(":0", "/home/a/.config/Tamberlyn/Corvexa.json");
    EXPECT_EQ(a, SingleInstance::defaultName(":0", "/home/a/.config/Tamberlyn/Corvexa.json"));
    EXPECT_NE(a, SingleInstance::defaultName(":1", "/home/a/.config/Tamberlyn/Corvexa.json"));
    EXPECT_NE(a, SingleInstance::defaultName(":0", "/tmp/x/Tamberlyn/Corvexa.json"));
    EXPECT_TRUE(a.startsWith(QString("corvexa-%1-").arg(getuid())));
}

// The program itself: a second start ends at once with status 0, a screenshot run never hands
// over, and after the first is killed the next start runs on its own.
TEST(SingleInstance, TheProgramHandsOverAndRecoversFromAKilledInstance) {
    QTemporaryDir home;
    const QProcessEnvironment environment = appEnvironmentIn(home);
    const auto start = [&](QProcess& process, const QStringList& arguments = {}) {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CORVEXA_APP_PATH), arguments);
        EXPECT_TRUE(process.waitForStarted());
    };
    const QString socketFolder = home.filePath("XDG_RUNTIME_DIR");
    const auto listening = [&] {
        return !QDir(socketFolder).entryList({"corvexa-*"}, QDir::System).isEmpty();
    };

    QProcess first;
    start(first);
    ASSERT_TRUE(QTest::qWaitFor(listening, 20000));
    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    QProcess screenshot;
    start(screenshot, {"--screenshot", home.filePath("shot.png"), "--size", "600x800"});
    ASSERT_TRUE(screenshot.waitForFinished(30000));
    EXPECT_EQ(screenshot.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(home.filePath("shot.png")));

    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    QProcess third;
    start(third);
    EXPECT_FALSE(third.waitForFinished(3000)); // still running: it is the instance now
    third.terminate();
    third.waitForFinished(10000);
}
