#pragma once

#include "platform/speech/SpeechSynthesizer.h"

#include <QObject>
#include <QString>
#include <optional>

// Whether the spoken warnings can be heard: follows what becomes of every text the synthesizer
// is given, asks it on request whether sound could play at all, and speaks a sample when the
// user wants to hear one. Main thread only; the synthesizer must outlive it.
class SpeechCheck : public QObject {
    Q_OBJECT
  public:
    explicit SpeechCheck(SpeechSynthesizer& synthesizer, QObject* parent = nullptr);
    ~SpeechCheck() override;

    // Why speech cannot be heard, as last learnt (a text that failed, or check()); none once a
    // text has played, or before anything is known.
    std::optional<SpeechFailure> failure() const { return failure_; }

    // Asks the synthesizer, without a sound, whether it could play now.
    void check();

    // Speaks text as a sample; sampleFinished tells what became of it.
    void speakSample(const QString& text, const QString& languageCode);
    bool isSpeakingSample() const { return sample_.has_value(); }

  signals:
    void failureChanged();
    void sampleFinished(const SpeechOutcome& outcome);

  private:
    void onOutcome(const QString& text, const SpeechOutcome& outcome);
    void setFailure(std::optional<SpeechFailure> failure);

    SpeechSynthesizer& synthesizer_;
    std::optional<SpeechFailure> failure_;
    std::optional<QString> sample_; // the sample's text while it is on its way
};

// The line the windows show for a failure, in the interface locale ("en", "es").
QString speechFailureText(SpeechFailure failure, const QString& locale);
// What the settings window says after a sample: heard, interrupted, or why not.
QString speechSampleText(const SpeechOutcome& outcome, const QString& locale);
