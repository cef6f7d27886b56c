#include "app/windows/SingleInstance.h"

#include "tests/ui/QtPrinting.h"
#include "tests/windows/AppProcessHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdio>
#include <cstring>
#include <functional>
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

// The socket's directory must be one only this user can enter: otherwise another user could
// make it first, or plant things in it.
TEST(SingleInstance, TheDirectoryIsAlwaysPrivateToTheUser) {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir root;
    const QString open = root.filePath("open"), closed = root.filePath("closed");
    ASSERT_TRUE(QDir().mkpath(open) && QDir().mkpath(closed));
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    ASSERT_TRUE(QFile::link(closed, root.filePath("link")));
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/instance";
    const std::pair<QByteArray, QString> cases[] = {
        {QFile::encodeName(closed), closed},
        {QFile::encodeName(open), fallback},
        {"relative/run", fallback},
        {QFile::encodeName(root.filePath("link")), fallback},
        {QFile::encodeName(root.filePath("missing")), fallback},
        {"", fallback},
    };
    for (const auto& [runtime, expected] : cases) {
        qputenv("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(SingleInstance::defaultDirectory(), expected) << runtime.constData();
    }
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_TRUE(SingleInstance::isPrivateDirectory(fallback));

    // A fallback left open by someone (the user, as nobody else can write there) is closed up.
    ASSERT_TRUE(QFile::setPermissions(fallback, QFile::permissions(open)));
    qputenv("XDG_RUNTIME_DIR", "relative");
    EXPECT_EQ(SingleInstance::defaultDirectory(), fallback);
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_TRUE(SingleInstance::isPrivateDirectory(fallback));
}

// Whatever stands at the socket or lock path that this program's instances do not leave there is
// not touched and not waited for: the process runs on its own at once, after one line.
TEST(SingleInstance, AnythingPlantedStartsAloneAtOnce) {
    QTemporaryDir directory;
    const SingleInstance probe(directory.path(), "corvexa-test");
    const QString socket = probe.socketPath(), lock = probe.lockPath();
    QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(),
                                      QFile::permissions(open.path()) | QFileDevice::WriteOther));
    const auto makeDirectory = [](const QString& path) { return QDir().mkpath(path); };
    const auto makeFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    const auto makeLink = [&](const QString& path) {
        return makeFile(directory.filePath("target")) &&
               QFile::link(directory.filePath("target"), path);
    };
    struct Case {
        const char* what;
        QString directory;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"a directory at the socket path", directory.path(), [&] { return makeDirectory(socket); }},
        {"a file at the socket path", directory.path(), [&] { return makeFile(socket); }},
        {"a link at the socket path", directory.path(), [&] { return makeLink(socket); }},
        {"a directory at the lock path", directory.path(), [&] { return makeDirectory(lock); }},
        {"a link at the lock path", directory.path(), [&] { return makeLink(lock); }},
        {"a directory others can write to", open.path(), [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.plant());
        testing::internal::CaptureStdout();
        QElapsedTimer elapsed;
        elapsed.start();
        SingleInstance instance(c.directory, "corvexa-test");
        EXPECT_EQ(instance.start(), SingleInstance::Role::alone);
        EXPECT_LT(elapsed.elapsed(), 1000);
        std::fflush(stdout);
        const QString said = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith("SingleInstance: ")) << said.toStdString();
        for (const QString& path : {socket, lock}) {
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    // Another user's file, which only root can make here.
    if (geteuid() == 0) {
        ASSERT_TRUE(makeFile(lock));
        ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
        SingleInstance instance(directory.path(), "corvexa-test");
        EXPECT_EQ(instance.start(), SingleInstance::Role::alone);
    }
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
