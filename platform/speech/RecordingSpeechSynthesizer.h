#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <QList>

// A synthesizer for tests: remembers what it was asked to say and how often it was stopped.
class RecordingSpeechSynthesizer final : public SpeechSynthesizer {
public:
    struct Utterance {
        QString text;
        QString languageCode;
        bool operator==(const Utterance&) const = default;
    };

    void speak(const QString& text, const QString& languageCode) override {
        spoken.append({text, languageCode});
    }
    void stopSpeaking() override { ++stopCount; }

    QList<Utterance> spoken;
    int stopCount = 0;
};
