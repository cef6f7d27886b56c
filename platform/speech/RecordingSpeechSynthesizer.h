#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <QList>
#include <map>

// A synthesizer for tests: remembers what it was asked to say and how often it was stopped.
// Every text counts as played at once, unless `failure` says why none can be heard.
class RecordingSpeechSynthesizer final : public SpeechSynthesizer {
public:
    struct Utterance {
        QString text;
        QString languageCode;
        bool operator==(const Utterance&) const = default;
    };

    void speak(const QString& text, const QString& languageCode) override {
        spoken.append({text, languageCode});
        reportOutcome(text, failure ? SpeechOutcome::failed(*failure) : SpeechOutcome::played());
    }
    void stopSpeaking() override { ++stopCount; }
    std::optional<double> audibleSeconds(const QString& text, const QString&) override {
        const auto found = lengths.find(text);
        return found == lengths.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<SpeechFailure> checkOutput() override { return failure; }

    QList<Utterance> spoken;
    int stopCount = 0;
    // Texts whose length this fake claims to have measured; others are left to the estimate.
    std::map<QString, double> lengths;
    // The failing mode: set, no text is heard and checkOutput() says why.
    std::optional<SpeechFailure> failure;
};
