#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Why a text could not be heard.
enum class SpeechFailure {
    noAudioOutput,     // the system has no audio output device
    audioOutputFailed, // the device refused the sound or went away while playing
    synthesisFailed,   // the speech engine or its voice data could not be loaded
};

// What became of one text handed to speak(): heard, dropped by stopSpeaking(), or a failure.
struct SpeechOutcome {
    enum class Kind { played, stopped, failed };
    Kind kind = Kind::played;
    std::optional<SpeechFailure> failure; // present exactly when kind is failed

    static SpeechOutcome played() { return {Kind::played, std::nullopt}; }
    static SpeechOutcome stopped() { return {Kind::stopped, std::nullopt}; }
    static SpeechOutcome failed(SpeechFailure why) { return {Kind::failed, why}; }
    bool operator==(const SpeechOutcome&) const = default;
};

// Speaks short texts aloud. Both operations return at once and are called on the main thread.
class SpeechSynthesizer {
public:
    using OutcomeHandler = std::function<void(const QString& text, const SpeechOutcome& outcome)>;

    virtual ~SpeechSynthesizer() = default;

    // Speaks text with the voice for languageCode ("en-US", "es-ES"), or with the default voice
    // when there is none for that language. A text asked for while another is still being
    // spoken follows it.
    virtual void speak(const QString& text, const QString& languageCode) = 0;

    // How long text sounds when speak() plays it, from its first to its last audible sample, in
    // seconds; none when this synthesizer cannot tell (the caller then estimates). The first
    // call for a text may take as long as synthesizing it; the result is kept for speak().
    virtual std::optional<double> audibleSeconds(const QString& text, const QString& languageCode) {
        (void)text;
        (void)languageCode;
        return std::nullopt;
    }

    // Silences speech immediately, mid-word, and drops every text still waiting.
    virtual void stopSpeaking() = 0;

    // Whether sound could be played now, asked without playing any: none when it could (or when
    // this synthesizer cannot tell), else why not.
    virtual std::optional<SpeechFailure> checkOutput() { return std::nullopt; }

    // Told, on the main thread, what became of each text handed to speak(); one listener.
    void setOutcomeHandler(OutcomeHandler handler) { outcomeHandler_ = std::move(handler); }

    // The engine of this platform (eSpeak NG through the default audio output).
    static std::unique_ptr<SpeechSynthesizer> createDefault();

protected:
    void reportOutcome(const QString& text, const SpeechOutcome& outcome) {
        if (outcomeHandler_)
            outcomeHandler_(text, outcome);
    }

private:
    OutcomeHandler outcomeHandler_;
};
