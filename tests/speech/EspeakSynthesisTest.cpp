/*
 * Checks speech at three levels: the direct synthesis that returns samples, the synthesizer that
 * speaks them from a worker, and the announcer that plans phrases from their measured length. The
 * synthesizer hands results back later, so its tests run the event loop with a wait before looking
 * at what happened. Two of them need a machine without an audio output and skip themselves
 * elsewhere.
 */
#include "app/timing/AnnouncementPhrase.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/FakeClock.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/EspeakSynthesis.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>
#include <gtest/gtest.h>

// An unknown language gives an empty result here, not a substitute voice; falling back to the
// default voice happens in synthesize, tested further down.
TEST(EspeakSynthesis, FindsVoicesForBothLanguages) {
    EXPECT_EQ(EspeakSynthesis::voiceFor("en-US").has_value(), true);
    EXPECT_EQ(EspeakSynthesis::voiceFor("es-ES").has_value(), true);
    EXPECT_FALSE(EspeakSynthesis::voiceFor("xx-YY").has_value());
}

// The bounds grow with the word count: a four-word phrase must last more than 0.6 s and less than
// 5 s. They are loose on purpose, enough to catch empty or runaway audio without depending on the
// exact voice.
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

    // The callback asks to cancel from its first call. Cancelling is not a failure: a result still
    // comes back, holding at most the short part made so far.
    const auto cut = EspeakSynthesis::synthesize(
        "a long sentence that would take several seconds to say aloud in full", "en-US",
        [] { return true; });
    ASSERT_TRUE(cut.has_value());
    EXPECT_LT(cut->seconds(), 1.0);
}

// Mixes languages and stops while work may still be queued. It expects nothing about sound, so it
// holds on machines with and without an output; the one firm rule is that after a stop the
// synthesizer no longer counts as speaking.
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
    // Capture starts before the first question about the output, because that call may already
    // print the message. The comparison below is exact, so a second copy of the message, or other
    // text on standard output, fails the test.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(synthesizer.hasAudioOutput());
    synthesizer.speak("one", "en-US");
    QTest::qWait(300);
    synthesizer.speak("two", "en-US");
    QTest::qWait(300);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "EspeakSpeechSynthesizer: no audio output device; spoken warnings are silent\n");
}

// Follows each text to its outcome: the first two fail for lack of an output, in the order they
// were spoken, and the third is dropped by a stop.
TEST(EspeakSpeechSynthesizer, TellsWhatBecameOfEachTextWithoutAnAudioOutput) {
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    EspeakSpeechSynthesizer synthesizer;
    QList<QPair<QString, SpeechOutcome>> outcomes;
    synthesizer.setOutcomeHandler([&](const QString& text, const SpeechOutcome& outcome) {
        outcomes.append({text, outcome});
    });
    EXPECT_EQ(synthesizer.checkOutput(), SpeechFailure::noAudioOutput);
    synthesizer.speak("one", "en-US");
    synthesizer.speak("two", "en-US");
    // Outcomes arrive through the event loop, so the test polls for up to 5 s instead of trusting
    // a fixed delay. The assert also guards the indexing that follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 5000));
    const SpeechOutcome silent = SpeechOutcome::failed(SpeechFailure::noAudioOutput);
    EXPECT_EQ(outcomes[0], qMakePair(QString("one"), silent));
    EXPECT_EQ(outcomes[1], qMakePair(QString("two"), silent));
    // Texts dropped by a stop are told so, once each; nothing comes of them afterwards.
    synthesizer.speak("three", "en-US");
    synthesizer.stopSpeaking();
    // No event loop is run by the test between the stop and this check, so the stopped outcome has
    // to be reported by the time stopSpeaking returns.
    ASSERT_EQ(outcomes.size(), 3);
    EXPECT_EQ(outcomes[2], qMakePair(QString("three"), SpeechOutcome::stopped()));
    // Leaves time for a late result of the dropped text to come back; it must not add a fourth
    // outcome.
    QTest::qWait(300);
    EXPECT_EQ(outcomes.size(), 3);
}

TEST(EspeakSynthesis, AudiblePartDropsTheSilenceAroundTheVoice) {
    const auto speech = EspeakSynthesis::synthesize("Ten seconds to totality", "en-US");
    ASSERT_TRUE(speech.has_value());
    // Trimming has to remove more than 0.05 s yet leave over 0.8 s, so it can neither do nothing
    // nor eat into the phrase.
    const EspeakSynthesis::Speech audible = EspeakSynthesis::audiblePart(*speech);
    EXPECT_LT(audible.seconds(), speech->seconds() - 0.05); // eSpeak pads the end
    EXPECT_GT(audible.seconds(), 0.8);
    // With no voice to find, the trimmed result has zero length instead of keeping the silence.
    EspeakSynthesis::Speech silent{QByteArray(4000, '\0'), 22050};
    EXPECT_EQ(EspeakSynthesis::audiblePart(silent).seconds(), 0);
}

// The plan is made from the very synthesis that plays: every phrase ends on its moment within
// 0.05 s of its trimmed length, in both languages.
TEST(EspeakSpeechSynthesizer, PlansEachPhraseByItsMeasuredLength) {
    FakeClock clock;
    auto synthesizer = std::make_unique<EspeakSpeechSynthesizer>();
    EclipseAnnouncer announcer(clock, std::move(synthesizer));
    // Two minutes ahead leaves room for the earliest phrase, which ends a minute before second
    // contact, so none is skipped as already past.
    const Instant c2 = clock.now() + Seconds(120);
    for (AppLanguage language : {AppLanguage::english, AppLanguage::spanish}) {
        // Each schedule call adds to the plan, so the English phrases must go first; otherwise the
        // Spanish pass would find 26 entries instead of 13.
        announcer.cancelAll();
        announcer.schedule(c2, language, totalityBeginPhrases());
        announcer.schedule(c2 + Seconds(200), language, totalityEndPhrases());
        const auto& planned = announcer.scheduledAnnouncements();
        ASSERT_EQ(planned.size(), 13u);
        for (const PlannedAnnouncement& a : planned) {
            SCOPED_TRACE(a.text.toStdString());
            // The phrase is synthesized again on its own, to compare the plan with a length the
            // announcer did not supply.
            const auto speech = EspeakSynthesis::synthesize(a.text, a.languageCode);
            ASSERT_TRUE(speech.has_value());
            const double trimmed = EspeakSynthesis::audiblePart(*speech).seconds();
            EXPECT_EQ(a.timing, AnnouncementTiming::measured);
            EXPECT_NEAR(a.durationSeconds, trimmed, 0.05);
            // Nothing here is too long for its gap, so the end is the moment itself.
            EXPECT_NEAR((a.announcedInstant - a.speakAt).count(), trimmed, 0.05);
            // Used for the printed table and not checked. At 155 words a minute a four-word phrase
            // is put at 4 x 60 / 155 = 1.55 s, whatever the words are.
            const double estimated = a.text.split(' ', Qt::SkipEmptyParts).size() * 60.0 / 155;
            std::printf("%s  %-45s  measured %.2f s  estimated %.2f s  old rule ends %+.2f s\n",
                        a.languageCode.toUtf8().constData(), a.text.toUtf8().constData(), trimmed,
                        estimated, trimmed - estimated);
        }
    }
}
