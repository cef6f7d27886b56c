#pragma once

#include <QString>
#include <memory>

// Speaks short texts aloud. Both operations return at once and are called on the main thread.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    // Speaks text with the voice for languageCode ("en-US", "es-ES"), or with the default voice
    // when there is none for that language. A text asked for while another is still being
    // spoken follows it.
    virtual void speak(const QString& text, const QString& languageCode) = 0;

    // Silences speech immediately, mid-word, and drops every text still waiting.
    virtual void stopSpeaking() = 0;

    // The engine of this platform (eSpeak NG through the default audio output).
    static std::unique_ptr<SpeechSynthesizer> createDefault();
};
