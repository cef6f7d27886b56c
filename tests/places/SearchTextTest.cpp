/*
 * Folds a table of names and compares the resulting UTF-8 bytes: runs of punctuation and spaces
 * shrink to one space, none stays at either end, and letters without case or accents, as in 東京,
 * pass unchanged.
 */
#include "core/places/SearchText.h"

#include <QString>
#include <gtest/gtest.h>

TEST(SearchText, FoldsCaseAccentsAndPunctuationAway) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Moorhead", "moorhead"},
        {"  SAINT-ÉTIENNE ", "saint etienne"},
        {"São Paulo", "sao paulo"},
        {"Łódź", "lodz"},
        {"Nürnberg", "nurnberg"},
        {"Straße", "strasse"},
        {"Ærøskøbing", "aeroskobing"},
        {"St. John's", "st john s"},
        {"Zürich,,  Kanton", "zurich kanton"},
        {"東京", "東京"},
        {"---", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchText::fold(QString::fromUtf8(c.text)), QByteArray(c.folded)) << c.text;
}
