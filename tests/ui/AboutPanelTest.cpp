#include "ui/AboutPanel.h"

#include "BuildInfo.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {
QStringList shownTexts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}
} // namespace

TEST(AboutPanel, AcknowledgementsKeepTheirLineBreaksAndParagraphs) {
    EXPECT_EQ(AcknowledgementsText::attributed("a\nb"), "a  \nb");
    EXPECT_EQ(AcknowledgementsText::attributed("**a**\n\nb"), "**a**\n\nb");
    EXPECT_EQ(AcknowledgementsText::attributed("plain"), "plain");
}

// The panel shows the version and build the program was built with, worded in the interface
// language, and the library's own line.
TEST(AboutPanel, ShowsTheBuildsVersionInTheInterfaceLanguage) {
    const QString version = QStringLiteral(CORVEXA_VERSION_SHORT);
    const QString build = QStringLiteral(CORVEXA_VERSION_BUILD);
    const struct {
        const char* locale;
        QString versionLine;
        QString libraryPrefix;
    } cases[] = {
        {"en", QStringLiteral("Version %1 (%2)").arg(version, build), "TamberlynLib version "},
        {"es", QStringLiteral("Versión %1 (%2)").arg(version, build), "TamberlynLib versión "},
    };
    for (const auto& c : cases) {
        AboutPanel::show("Corvexa", "Thanks to **everyone**", std::nullopt, QString(c.locale));
        QWidget* panel = AboutPanel::window();
        ASSERT_NE(panel, nullptr);
        const QStringList texts = shownTexts(panel);
        EXPECT_TRUE(texts.contains("Corvexa"));
        EXPECT_TRUE(texts.contains(c.versionLine)) << texts.join(" | ").toStdString();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& text) {
            return text.startsWith(c.libraryPrefix);
        })) << texts.join(" | ").toStdString();
        for (const QString& text : texts)
            EXPECT_FALSE(text.startsWith("about."))
                << "a key shown as text: " << text.toStdString();
    }
    AboutPanel::window()->close();
}
