// corvexa's own options: values it does not take are refused with one line and status 2, as
// corvexa-cli refuses them, before any window opens.
#include "tests/windows/AppProcessHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(CommandLine, UnknownValuesAndUnreadablePlacesAreRefused) {
    QTemporaryDir dir;
    const QList<QStringList> refused{
        {"--language", "xx"},
        {"--appearance", "purple"},
        {"--screenshot", dir.filePath("x.png"), "--place", "X;95;400;0"},
        {"--screenshot", dir.filePath("x.png"), "--place", "X;10;-180.5;0"},
    };
    for (const QStringList& arguments : refused) {
        QProcess process;
        process.start(QStringLiteral(CORVEXA_APP_PATH), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(err.contains("corvexa: --")) << err.toStdString();
    }
}

// The window, like corvexa-cli, never opens a FIFO or a device at the settings path: it says so
// in one line and starts on settings kept in memory.
TEST(CommandLine, AFifoOrADeviceAtTheSettingsPathStillOpensTheWindow) {
    QTemporaryDir home;
    const QProcessEnvironment environment = appEnvironmentIn(home);
    const QString settings = home.filePath("XDG_CONFIG_HOME/Tamberlyn/Corvexa.json");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));

    for (const QString kind : {"a FIFO", "a device"}) {
        QFile::remove(settings);
        if (kind == "a FIFO")
            ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", settings));
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(CORVEXA_APP_PATH), {"--report-startup"});
        QString out;
        const bool painted = QTest::qWaitFor(
            [&] {
                out += QString::fromUtf8(app.readAllStandardOutput());
                return out.contains("first window painted");
            },
            30000);
        app.kill();
        app.waitForFinished(10000);
        EXPECT_TRUE(painted) << out.toStdString();
        EXPECT_TRUE(out.contains("UserSettingsStore: cannot write or read " + settings +
                                 ": it is " + kind + ", not a regular file"))
            << out.toStdString();
    }
}
