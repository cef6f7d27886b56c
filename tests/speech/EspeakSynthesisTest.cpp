#include "app/timing/AnnouncementPhrase.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/EspeakSynthesis.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>
#include <gtest/gtest.h>

TEST(EspeakSynthesis, FindsVoicesForBothLanguages) {
    EXPECT_EQ(EspeakSynthesis::voiceFor("en-US").has_value(), true);
    EXPECT_EQ(EspeakSynthesis::voiceFor("es-ES").has_value(), true);
    EXPECT_FALSE(EspeakSynthesis::voiceFor("xx-YY").has_value());
}

TEST(EspeakSynthesis, SpeaksEachAnnouncementPhraseForAPlausibleLength) {
    const AnnouncementPhrase phrases[] = {totalityBeginPhrases()[0], totalityBeginPhrases()[1],
                                          totalityEndPhrases()[0]};
    for (AppLanguage language : {AppLanguage::english, AppLanguage::spanish}) {
        for (const AnnouncementPhrase& phrase : phrases) {
            const QString text = phrase.resolve(language);
            const auto speech = EspeakSynthesis::synthesize(text, language.speechLanguageCode());
            ASSERT_TRUE(speech.has_value());
            const double words = text.split(' ', Qt::SkipEmptyParts).size();
            // eSpeak speaks at 175 words a minute by default; allow for long words and pauses.
            EXPECT_GT(speech->seconds(), words * 0.15) << text.toStdString();
            EXPECT_LT(speech->seconds(), words * 1.0 + 1.0) << text.toStdString();
        }
    }
}

TEST(EspeakSynthesis, UnknownLanguageUsesTheDefaultVoiceAndCancelCutsShort) {
    const auto fallback = EspeakSynthesis::synthesize("five four three", "xx-YY");
    ASSERT_TRUE(fallback.has_value());
    EXPECT_GT(fallback->seconds(), 0.3);

    const auto cut = EspeakSynthesis::synthesize(
        "a long sentence that would take several seconds to say aloud in full", "en-US",
        [] { return true; });
    ASSERT_TRUE(cut.has_value());
    EXPECT_LT(cut->seconds(), 1.0);
}

TEST(EspeakSpeechSynthesizer, SpeakAndStopReturnAtOnceWithOrWithoutAudio) {
    EspeakSpeechSynthesizer synthesizer;
    synthesizer.speak("Ten seconds to totality", "en-US");
    synthesizer.speak("cinco", "es-ES");
    synthesizer.stopSpeaking();
    synthesizer.speak("one", "en-US");
    // Synthesis runs on the worker; give it time to hand back its samples.
    QTest::qWait(300);
    synthesizer.stopSpeaking();
    EXPECT_FALSE(synthesizer.isSpeaking());
}

TEST(EspeakSpeechSynthesizer, MissingAudioOutputIsReportedOnce) {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    EspeakSpeechSynthesizer synthesizer;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(synthesizer.hasAudioOutput());
    synthesizer.speak("one", "en-US");
    QTest::qWait(300);
    synthesizer.speak("two", "en-US");
    QTest::qWait(300);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "EspeakSpeechSynthesizer: no audio output device; spoken warnings are silent\n");
}
