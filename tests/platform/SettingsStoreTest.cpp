/*
 * Puts settings stores through writes, reads and reopenings and checks what they hand back and
 * what they leave on disk. The typed tests run the same steps on the in-memory store and on the
 * file-backed one. The later store tests each make a temporary directory, open a store on a path
 * in it, often with something planted there first, and then look at the store, the directory or a
 * second store on the same path. The last test gives JSON text straight to the decoder.
 */
#include "platform/settings/SettingsJson.h"
#include "platform/settings/UserSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The same contract for both stores.
template <typename Store> class SettingsStoreContract : public ::testing::Test {
protected:
    Store& store() { return store_; }

private:
    // GoogleTest builds a new fixture for each test, but the file behind UserStoreInTempDir is
    // shared by the typed tests. Their keys must therefore not overlap: spokenWarningsEnabled has
    // to be absent when its test begins.
    Store store_;
};

} // namespace

// Gives the file-backed store the default constructor that the typed fixture needs.
class UserStoreInTempDir : public UserSettingsStore {
public:
    UserStoreInTempDir() : UserSettingsStore(directory().filePath("Corvexa.json")) {}
    static QDir directory() {
        // Made on the first call and kept until the program ends. A plain local QTemporaryDir
        // would delete the directory as soon as the function returned.
        static QTemporaryDir dir;
        return QDir(dir.path());
    }
};

using StoreTypes = ::testing::Types<MemorySettingsStore, UserStoreInTempDir>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreTypes);

TYPED_TEST(SettingsStoreContract, ValuesOfTheWrongKindReadAsAbsent) {
    auto& store = this->store();
    store.setString("text", "true");
    store.setBoolean("flag", true);
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and hold nothing.
    store.setData("bytes", QByteArray("\x00\xff{}", 4));
    store.setStringDictionary("frames", {{"EclipseMap animated 2024-04-08", "{{1, 2}, {3, 4}}"}});

    EXPECT_EQ(store.string("text"), QString("true"));
    EXPECT_FALSE(store.boolean("text")) << "a text must never read as a truth value";
    EXPECT_TRUE(store.boolean("flag"));
    EXPECT_FALSE(store.string("flag").has_value());
    EXPECT_EQ(store.data("bytes"), QByteArray("\x00\xff{}", 4));
    EXPECT_FALSE(store.data("text").has_value());
    ASSERT_TRUE(store.stringDictionary("frames").has_value());
    EXPECT_EQ(store.stringDictionary("frames")->value("EclipseMap animated 2024-04-08"),
              QString("{{1, 2}, {3, 4}}"));
    EXPECT_FALSE(store.stringDictionary("text").has_value());
}

TYPED_TEST(SettingsStoreContract, AbsentStoredFalseAndRemovedAreTellable) {
    auto& store = this->store();
    EXPECT_FALSE(store.hasValue("spokenWarningsEnabled"));
    store.setBoolean("spokenWarningsEnabled", false);
    EXPECT_TRUE(store.hasValue("spokenWarningsEnabled"));
    // A stored false and the text in the test above both read as false, so hasValue() is what
    // tells a stored false from an absent value.
    EXPECT_FALSE(store.boolean("spokenWarningsEnabled"));
    store.remove("spokenWarningsEnabled");
    EXPECT_FALSE(store.hasValue("spokenWarningsEnabled"));
    EXPECT_FALSE(store.systemBoolean("NSQuitAlwaysKeepsWindows").has_value());
}

TEST(UserSettingsStore, ValuesPersistAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    {
        UserSettingsStore store(path);
        store.setString("selectedEclipseID", "SE2024Apr08T");
        store.setData("manualLocation", R"({"name":"Ñandú"})");
    }
    UserSettingsStore again(path);
    EXPECT_EQ(again.string("selectedEclipseID"), QString("SE2024Apr08T"));
    EXPECT_EQ(again.data("manualLocation"), QByteArray(R"({"name":"Ñandú"})"));
    // The keys come back in alphabetical order, not in the order they were set.
    EXPECT_EQ(again.keys(), QStringList({"manualLocation", "selectedEclipseID"}));
}

TEST(UserSettingsStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first member is complete, but the text breaks off after it. The whole file counts as
    // damaged, so even the readable appearance is not taken over.
    file.write("{\"appearance\": \"dark\", truncated");
    file.close();

    UserSettingsStore store(path);
    EXPECT_FALSE(store.hasValue("appearance"));
    store.setString("appearance", "light");
    const QStringList aside = QDir(dir.path()).entryList({"Corvexa.damaged-*.json"});
    ASSERT_EQ(aside.size(), 1) << "the damaged file must be kept for the user";
    EXPECT_EQ(UserSettingsStore(path).string("appearance"), QString("light"));
}

// Three damaged files follow each other so quickly that copies named by the second alone would
// collide.
TEST(UserSettingsStore, EveryDamagedCopyIsKeptEvenWithinOneSecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    for (const QByteArray damaged : {"{first", "{second", "{third"}) {
        QFile file(path);
        // WriteOnly truncates, so the good file saved by the previous pass is replaced by a
        // damaged one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        UserSettingsStore store(path);
        store.setString("appearance", "dark");
    }
    QStringList kept;
    for (const QString& name : QDir(dir.path()).entryList({"Corvexa.damaged-*.json"})) {
        QFile copy(dir.filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        kept << QString::fromUtf8(copy.readAll());
    }
    // The copies are listed by file name, which need not follow the order they were made in, so
    // the contents are sorted before the comparison.
    kept.sort();
    EXPECT_EQ(kept, QStringList({"{first", "{second", "{third"}));
}

TEST(UserSettingsStore, ValuesItDoesNotReadStayInTheFileUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"selectedEclipseID": 123, "laterVersionKey": [1, {"x": null}],
                   "manualLocation": {"data": "not base64!"}, "appearance": "dark"})");
    file.close();

    {
        UserSettingsStore store(path);
        EXPECT_FALSE(store.hasValue("selectedEclipseID"));
        EXPECT_FALSE(store.data("manualLocation").has_value());
        // These two changes make the store write the file again, which is the moment when members
        // it could not read might be lost.
        store.setBoolean("spokenWarningsEnabled", true);
        store.remove("appearance");
    }
    // Read back as plain JSON, since the store itself reports the kept members as absent.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    EXPECT_EQ(written.value("selectedEclipseID"), QJsonValue(123));
    EXPECT_EQ(written.value("laterVersionKey"),
              QJsonDocument::fromJson(R"([1, {"x": null}])").array());
    EXPECT_EQ(written.value("manualLocation").toObject().value("data"), "not base64!");
    EXPECT_EQ(written.value("spokenWarningsEnabled"), QJsonValue(true));
    EXPECT_FALSE(written.contains("appearance"));

    // A value of the right kind written by the application replaces the kept one.
    UserSettingsStore(path).setString("selectedEclipseID", "SE2024Apr08T");
    EXPECT_EQ(UserSettingsStore(path).string("selectedEclipseID"), QString("SE2024Apr08T"));
}

TEST(UserSettingsStore, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    ASSERT_TRUE(QDir().mkpath(path)); // a directory where the file should be
    UserSettingsStore store(path);
    int failures = 0;
    store.setWriteFailureObserver([&] { ++failures; });
    // Opening on a directory does not count as a failed write; the flag stays down until something
    // is set.
    EXPECT_FALSE(store.writeFailed());
    store.setString("appearance", "dark");
    EXPECT_TRUE(store.writeFailed());
    EXPECT_EQ(failures, 1);

    UserSettingsStore writable(dir.filePath("Other.json"));
    writable.setString("appearance", "dark");
    EXPECT_FALSE(writable.writeFailed());
    EXPECT_FALSE(MemorySettingsStore().writeFailed());
}

// A FIFO, a device or a directory at the settings path is never opened: reading a FIFO blocks
// until a writer comes, a device like /dev/zero never ends. The store works in memory, says why
// once, fails every write, and leaves the thing at the path as it was.
TEST(UserSettingsStore, SomethingOtherThanARegularFileIsNeverOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.json");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeros = dir.filePath("zeros.json");
    // A link, so the store has to look at what the path leads to and not at the link itself.
    ASSERT_TRUE(QFile::link("/dev/zero", zeros));
    const QString directory = dir.filePath("directory.json");
    ASSERT_TRUE(QDir().mkpath(directory));

    for (const auto& [path, kind] : {std::pair{fifo, "a FIFO"}, std::pair{zeros, "a device"},
                                     std::pair{directory, "a directory"}}) {
        SCOPED_TRACE(path.toStdString());
        // Opened on another thread so that a read which blocks cannot hang the test. The lambda
        // copies path under its own name because a structured binding cannot be captured directly
        // before C++20.
        auto opened = QtConcurrent::run([path = path] {
            auto store = std::make_shared<UserSettingsStore>(path);
            return store;
        });
        if (!QTest::qWaitFor([&] { return opened.isFinished(); }, 5000)) {
            // Let a store stuck reading the FIFO go before failing.
            QFile writer(fifo);
            (void)writer.open(QIODevice::WriteOnly);
            // Closing the write end without writing gives a blocked reader its end of file, so the
            // wait below can return.
            writer.close();
            opened.waitForFinished();
            FAIL() << "opening the store blocked";
        }
        // result() returns a copy of the shared pointer; the reference stays valid because the
        // future holds another one until the pass ends.
        UserSettingsStore& store = *opened.result();
        EXPECT_TRUE(store.fileProblem().contains(kind)) << store.fileProblem().toStdString();
        EXPECT_TRUE(store.fileProblem().contains(path));
        EXPECT_TRUE(store.keys().isEmpty());
        int failures = 0;
        store.setWriteFailureObserver([&] { ++failures; });
        store.setString("appearance", "dark");
        EXPECT_EQ(store.string("appearance"), QString("dark")); // for this run
        EXPECT_TRUE(store.writeFailed());
        EXPECT_EQ(failures, 1);
        store.remove("appearance");
        EXPECT_FALSE(store.hasValue("appearance"));
        // The observer is called for each failed write: first from setString(), then from
        // remove().
        EXPECT_EQ(failures, 2);
    }
    EXPECT_EQ(QFileInfo(zeros).symLinkTarget(), "/dev/zero");
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(fifo).exists());
    EXPECT_TRUE(UserSettingsStore(dir.filePath("regular.json")).fileProblem().isEmpty());
}

TEST(UserSettingsStore, AFileLargerThanAnySettingsFileIsSetAsideAsDamaged) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"appearance": "dark", "padding": ")");
    // The padding alone reaches largestFileSize, so the JSON around it takes the file over the
    // limit. The text is valid JSON; its size is what makes it count as damaged.
    file.write(QByteArray(UserSettingsStore::largestFileSize, 'p'));
    file.write(R"("})");
    file.close();

    UserSettingsStore store(path);
    EXPECT_FALSE(store.hasValue("appearance"));
    // Unlike a FIFO or a directory, an oversized file is moved away, after which the path can be
    // used and writes succeed.
    EXPECT_TRUE(store.fileProblem().isEmpty());
    store.setString("appearance", "light");
    EXPECT_FALSE(store.writeFailed());
    EXPECT_EQ(QDir(dir.path()).entryList({"Corvexa.damaged-*.json"}).size(), 1);
    EXPECT_EQ(UserSettingsStore(path).string("appearance"), QString("light"));
}

TEST(SettingsJson, DropsMembersOfUnknownShapeButKeepsTheRest) {
    // Here a and f are plain values and g is base64 for the bytes 00 01. The number, the null, the
    // bad base64 and the dictionary holding a number are dropped without failing the rest.
    const auto values = SettingsJson::decode(R"({
        "a": "text", "b": 12, "c": null, "d": {"data": "not base64!"},
        "e": {"dictionary": {"k": 1}}, "f": false, "g": {"data": "AAE="}})");
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->keys(), QStringList({"a", "f", "g"}));
    EXPECT_EQ(std::get<QByteArray>(values->value("g")), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(SettingsJson::decode("[1, 2]").has_value());
    EXPECT_FALSE(SettingsJson::decode("").has_value());
}
