/*
 * Runs the error, warning and spoken-prompt texts through their kinds in English and Spanish, and
 * fails when a raw key comes out in place of a sentence. One exact Spanish prompt is compared as
 * well, since the loops do not look at wording.
 */
#include "app/sequence/run/SequenceTexts.h"

#include <gtest/gtest.h>

// Every fault and warning reads as a sentence in both languages: a key missing from a table
// would show itself instead.
TEST(SequenceTexts, EveryFaultAndWarningReadsInBothLanguages) {
    for (const QString& locale : {QStringLiteral("en"), QStringLiteral("es")}) {
        // Casting from 0 relies on the kinds being numbered without gaps and on tooManyCommands
        // being the last. A kind added after it would go untested until this bound moves.
        for (int kind = 0; kind <= int(SequenceErrorKind::tooManyCommands); ++kind) {
            const QString text = SequenceTexts::error(QStringLiteral("f.txt"),
                                                      {3, 7, SequenceErrorKind(kind), "X"}, locale);
            EXPECT_TRUE(text.startsWith(QStringLiteral("f.txt:3:7: "))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("sequence."))) << text.toStdString();
        }
        for (int kind = 0; kind <= int(SequenceWarningKind::promptMistimed); ++kind) {
            // Both signs are tried, so a wording picked by the sign of the value is covered too.
            for (const double value : {-2.0, 2.0}) {
                const QString text =
                    SequenceTexts::warning({SequenceWarningKind(kind), value}, locale);
                EXPECT_FALSE(text.isEmpty());
                EXPECT_FALSE(text.contains(QStringLiteral("sequence."))) << text.toStdString();
            }
        }
        for (const auto event :
             {VoicePrompt::Event::c1, VoicePrompt::Event::c2, VoicePrompt::Event::maximum,
              VoicePrompt::Event::c3, VoicePrompt::Event::c4, VoicePrompt::Event::sunrise,
              VoicePrompt::Event::sunset}) {
            for (const auto unit :
                 {VoicePrompt::Unit::second, VoicePrompt::Unit::minute, VoicePrompt::Unit::hour}) {
                // One and two cover the singular and the plural of each unit, giving 7 events x 3
                // units x 2 amounts = 42 prompts per language.
                for (const int amount : {1, 2}) {
                    const QString text = SequenceTexts::spokenPrompt(
                        {VoicePrompt::Kind::eventPlus, event, amount, unit}, locale);
                    EXPECT_FALSE(text.contains(QStringLiteral("sequence."))) << text.toStdString();
                }
            }
        }
    }
    // Pins the singular: an amount of 1 must give "minuto", not "minutos".
    EXPECT_EQ(SequenceTexts::spokenPrompt({VoicePrompt::Kind::eventPlus, VoicePrompt::Event::c3, 1,
                                           VoicePrompt::Unit::minute},
                                          QStringLiteral("es")),
              QStringLiteral("Tercer contacto más 1 minuto"));
}
