// Runs corvexa-cli against the test's throw-away home and reads the result back through the
// application's own settings store.
#include "platform/settings/UserSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct CliRun {
    int status;
    QString out;
    QString err;
};

CliRun cli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CORVEXA_CLI_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(SettingsCommand, SetStoresValuesOfTheKindsTheApplicationReads) {
    EXPECT_EQ(cli({"settings", "set", "languageOverride", QString::fromUtf8("Español")}).status, 0);
    EXPECT_EQ(cli({"settings", "set", "spokenWarningsEnabled", "false"}).status, 0);
    EXPECT_EQ(cli({"settings", "set", "recentLocations", "[]"}).status, 0);

    UserSettingsStore store;
    EXPECT_EQ(store.string("languageOverride"), QString::fromUtf8("Español"));
    EXPECT_TRUE(store.hasValue("spokenWarningsEnabled"));
    EXPECT_FALSE(store.string("spokenWarningsEnabled").has_value());
    EXPECT_EQ(store.data("recentLocations"), QByteArray("[]"));

    const CliRun got = cli({"settings", "get", "languageOverride"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out.trimmed(), QString::fromUtf8("Español"));
    EXPECT_TRUE(
        cli({"settings", "list"}).out.contains("spokenWarningsEnabled\ttruth value\tfalse"));

    EXPECT_EQ(cli({"settings", "remove", "spokenWarningsEnabled"}).status, 0);
    EXPECT_EQ(cli({"settings", "get", "spokenWarningsEnabled"}).status, 1);
}

TEST(SettingsCommand, RefusesUnknownKeysBadValuesAndBadUsage) {
    const QList<QStringList> refused{
        {"settings", "set", "colour", "red"},
        {"settings", "get", "colour"},
        {"settings", "remove", "colour"},
        {"settings", "set", "spokenWarningsEnabled", "yes"},
        {"settings", "set", "manualLocation", "{\"name\": "},
        {"settings", "set", "manualLocation", "[]"},
        {"settings", "set", "mapWindowFrames", "{\"a\": 1}"},
        {"settings", "set", "languageOverride"},
        {"settings", "set", "languageOverride", "Spanish"},
        {"settings", "set", "appearance", "Dark"},
        {"settings", "frobnicate"},
        {"settings"},
    };
    for (const QStringList& arguments : refused) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << arguments.join(' ').toStdString();
    }
    UserSettingsStore store;
    EXPECT_FALSE(store.hasValue("colour"));
    EXPECT_FALSE(store.hasValue("manualLocation"));
    EXPECT_FALSE(store.hasValue("appearance"));
}

TEST(SettingsCommand, AFileThatCannotBeWrittenIsAFailure) {
    const QString path = UserSettingsStore().filePath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path)); // a directory where the settings file should be
    const CliRun set = cli({"settings", "set", "appearance", "dark"});
    const CliRun remove = cli({"settings", "remove", "appearance"});
    QDir(path).removeRecursively();

    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.err.count('\n'), 1) << set.err.toStdString();
    EXPECT_TRUE(set.err.contains("cannot write")) << set.err.toStdString();
    EXPECT_EQ(remove.status, 1);
}

// A FIFO or a device at the settings path: one line saying so, then the command runs on
// settings kept in memory; nothing blocks and nothing reads on for ever.
TEST(SettingsCommand, AFifoOrADeviceAtTheSettingsPathIsOneLineNeverAHang) {
    const QString path = UserSettingsStore().filePath();
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const CliRun list = cli({"settings", "list"});
    const CliRun set = cli({"settings", "set", "appearance", "dark"});
    QFile::remove(path);
    ASSERT_TRUE(QFile::link("/dev/zero", path));
    const CliRun get = cli({"settings", "get", "appearance"});
    const CliRun catalog = cli({"catalog"});
    QFile::remove(path);

    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.err.count('\n'), 1) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains("a FIFO, not a regular file")) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("appearance")) << list.out.toStdString();
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.err.count('\n'), 1) << set.err.toStdString();
    EXPECT_EQ(get.status, 1);
    EXPECT_TRUE(get.err.startsWith("settings: cannot write or read")) << get.err.toStdString();
    EXPECT_TRUE(get.err.contains("a device, not a regular file")) << get.err.toStdString();
    EXPECT_EQ(catalog.status, 0);
    EXPECT_EQ(catalog.err.count('\n'), 1) << catalog.err.toStdString();
}
