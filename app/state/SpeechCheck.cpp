#include "app/state/SpeechCheck.h"

#include "app/state/text/Localized.h"

SpeechCheck::SpeechCheck(SpeechSynthesizer& synthesizer, QObject* parent)
    : QObject(parent), synthesizer_(synthesizer) {
    synthesizer_.setOutcomeHandler(
        [this](const QString& text, const SpeechOutcome& outcome) { onOutcome(text, outcome); });
}

SpeechCheck::~SpeechCheck() {
    synthesizer_.setOutcomeHandler({});
}

void SpeechCheck::check() {
    setFailure(synthesizer_.checkOutput());
}

void SpeechCheck::speakSample(const QString& text, const QString& languageCode) {
    sample_ = text;
    synthesizer_.speak(text, languageCode);
}

void SpeechCheck::onOutcome(const QString& text, const SpeechOutcome& outcome) {
    if (outcome.kind == SpeechOutcome::Kind::played)
        setFailure(std::nullopt);
    else if (outcome.kind == SpeechOutcome::Kind::failed)
        setFailure(outcome.failure);
    if (sample_ && *sample_ == text) {
        sample_.reset();
        emit sampleFinished(outcome);
    }
}

void SpeechCheck::setFailure(std::optional<SpeechFailure> failure) {
    if (failure == failure_)
        return;
    failure_ = failure;
    emit failureChanged();
}

QString speechFailureText(SpeechFailure failure, const QString& locale) {
    switch (failure) {
    case SpeechFailure::noAudioOutput:
        return localized(QStringLiteral("speech.failure.noAudioOutput"), locale);
    case SpeechFailure::audioOutputFailed:
        return localized(QStringLiteral("speech.failure.audioOutputFailed"), locale);
    case SpeechFailure::synthesisFailed:
        break;
    }
    return localized(QStringLiteral("speech.failure.synthesisFailed"), locale);
}

QString speechSampleText(const SpeechOutcome& outcome, const QString& locale) {
    switch (outcome.kind) {
    case SpeechOutcome::Kind::played:
        return localized(QStringLiteral("speech.sample.played"), locale);
    case SpeechOutcome::Kind::stopped:
        return localized(QStringLiteral("speech.sample.stopped"), locale);
    case SpeechOutcome::Kind::failed:
        break;
    }
    return speechFailureText(outcome.failure.value_or(SpeechFailure::audioOutputFailed), locale);
}
