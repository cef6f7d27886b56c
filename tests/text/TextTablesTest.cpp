// Checks the text tables as shipped: both languages of each set hold the same dotted keys with
// the same format arguments, every entry survives compilation, and every key that the code
// looks up directly exists in the set its lookup reads (dotted keys in both languages, English
// phrases in Spanish).
#include "app/state/text/Localized.h"
#include "core/text/LibraryStrings.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using Table = QMap<QString, QString>; // key -> text

// CTest sets it; run by hand, export CORVEXA_SOURCE_DIR=<checkout>.
QString sourceDir() {
    const QString dir = qEnvironmentVariable("CORVEXA_SOURCE_DIR");
    EXPECT_FALSE(dir.isEmpty()) << "CORVEXA_SOURCE_DIR is not set";
    return dir;
}

Table readTable(const QString& set, const QString& language) {
    QFile file(sourceDir() + QStringLiteral("/resources/translations/%1_%2.ts").arg(set, language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    Table table;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            table.insert(source, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << file.fileName().toStdString() << ": "
                                 << xml.errorString().toStdString();
    return table;
}

bool isDottedKey(const QString& key) {
    static const QRegularExpression dotted(QStringLiteral("^[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9]+)+$"));
    return dotted.match(key).hasMatch();
}

QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured(0));
    return found;
}

// The text the code would show for key in language, through the lookup the set's callers use.
QString lookUp(const QString& set, const QString& key, const QString& language) {
    if (set == QLatin1String("app"))
        return localized(key, language);
    const LibraryBundle bundle =
        set == QLatin1String("ui") ? LibraryBundle::UI : LibraryBundle::Core;
    return LibraryStrings::string(key, bundle, language, {});
}

const QStringList sets{QStringLiteral("app"), QStringLiteral("ui"), QStringLiteral("core")};

} // namespace

TEST(TextTables, BothLanguagesAgreeOnKeysAndArguments) {
    for (const QString& set : sets) {
        const Table english = readTable(set, "en");
        const Table spanish = readTable(set, "es");
        for (auto it = english.begin(); it != english.end(); ++it) {
            EXPECT_TRUE(isDottedKey(it.key()) || it.value() != it.key())
                << set.toStdString()
                << ": English phrase entry that repeats its key: " << it.key().toStdString();
            EXPECT_TRUE(spanish.contains(it.key()))
                << set.toStdString() << ": no Spanish text for " << it.key().toStdString();
        }
        for (auto it = spanish.begin(); it != spanish.end(); ++it) {
            const QString& key = it.key();
            EXPECT_FALSE(it.value().trimmed().isEmpty())
                << set.toStdString() << ": empty text for " << key.toStdString();
            if (isDottedKey(key)) {
                EXPECT_TRUE(english.contains(key))
                    << set.toStdString() << ": no English text for " << key.toStdString();
            }
            const QString englishText = english.value(key, key);
            EXPECT_EQ(placeholders(englishText), placeholders(it.value()))
                << set.toStdString() << ": format arguments differ for " << key.toStdString();
        }
    }
}

TEST(TextTables, EveryEntrySurvivesCompilation) {
    for (const QString& set : sets) {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("es")}) {
            const Table table = readTable(set, language);
            for (auto it = table.begin(); it != table.end(); ++it)
                EXPECT_EQ(lookUp(set, it.key(), language), it.value())
                    << set.toStdString() << "_" << language.toStdString() << ": "
                    << it.key().toStdString();
        }
    }
}

TEST(TextTables, KeysUsedInTheCodeExist) {
    // A key literal as the first argument, plain or wrapped in QStringLiteral/QString/
    // QLatin1String/QString::fromUtf8, written in one piece or as adjacent literals that the
    // compiler joins; not the first part of a key built with +.
    const QString literal = QStringLiteral("\\(\\s*(?:(?:QStringLiteral|QLatin1String|QString|"
                                           "QString::fromUtf8|QString::fromLatin1)\\s*\\(\\s*)?"
                                           "((?:u?\"[^\"]+\"\\s*)++)(?!\\)?\\s*\\+)");
    const auto keyOf = [](const QString& literals) {
        static const QRegularExpression join(QStringLiteral("\"\\s*u?\""));
        QString key = literals.trimmed();
        key.replace(join, QString());
        return key.mid(key.indexOf(QLatin1Char('"')) + 1).chopped(1);
    };
    struct Lookup {
        QRegularExpression call;
        QString set;
    };
    const QList<Lookup> lookups{
        {QRegularExpression(QStringLiteral("\\blocalized") + literal), "app"},
        {QRegularExpression(QStringLiteral("\\b(?:uiText|uiString)") + literal), "ui"},
        {QRegularExpression(QStringLiteral("LibraryStrings::string") + literal +
                            QStringLiteral("\\s*\\)?\\s*,\\s*LibraryBundle::UI")),
         "ui"},
        {QRegularExpression(QStringLiteral("LibraryStrings::string") + literal +
                            QStringLiteral("(?!\\s*\\)?\\s*,\\s*LibraryBundle::UI)")),
         "core"},
    };

    // A window's own text("…") helper (a member or a lambda, never obj.text(…)) reads the set of
    // the library it lives in: the application's under app/, the UI library's under ui/.
    const QRegularExpression helper(QStringLiteral("(?<![.>\\w])text") + literal);

    QMap<QString, QPair<Table, Table>> tables;
    for (const QString& set : sets)
        tables.insert(set, {readTable(set, "en"), readTable(set, "es")});

    int keysSeen = 0;
    for (const QString& folder :
         {QStringLiteral("app"), QStringLiteral("core"), QStringLiteral("ui")}) {
        QDirIterator files(sourceDir() + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(file.readAll());
            QList<Lookup> inThisFile = lookups;
            if (folder != QLatin1String("core"))
                inThisFile.append({helper, folder});
            for (const Lookup& lookup : inThisFile) {
                for (auto it = lookup.call.globalMatch(code); it.hasNext();) {
                    const QString key = keyOf(it.next().captured(1));
                    ++keysSeen;
                    const auto& [english, spanish] = tables[lookup.set];
                    // An English phrase is its own English text, so only Spanish needs an entry.
                    const bool found =
                        spanish.contains(key) && (!isDottedKey(key) || english.contains(key));
                    EXPECT_TRUE(found)
                        << files.filePath().toStdString() << ": \"" << key.toStdString()
                        << "\" is missing from the " << lookup.set.toStdString() << " tables";
                }
            }
        }
    }
    EXPECT_GT(keysSeen, 0) << "the scan found no lookups at all; has the code moved?";
}
