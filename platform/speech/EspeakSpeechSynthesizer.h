#pragma once

#include "platform/speech/EspeakSynthesis.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QBuffer>
#include <QHash>
#include <QObject>
#include <QThread>
#include <atomic>
#include <deque>
#include <map>
#include <memory>

class QAudioSink;

// The default synthesizer: eSpeak NG makes the samples on a worker thread, the main thread
// plays them through the default audio output. Without an audio output the texts are dropped
// after one diagnostic line and reported as failed; callers keep their timing either way.
class EspeakSpeechSynthesizer final : public QObject, public SpeechSynthesizer {
    Q_OBJECT
public:
    explicit EspeakSpeechSynthesizer(QObject* parent = nullptr);
    ~EspeakSpeechSynthesizer() override;

    void speak(const QString& text, const QString& languageCode) override;
    void stopSpeaking() override;
    // Synthesizes on the calling thread the first time; speak() then plays exactly these samples.
    std::optional<double> audibleSeconds(const QString& text, const QString& languageCode) override;
    std::optional<SpeechFailure> checkOutput() override;

    bool isSpeaking() const;

    // Whether the default audio output exists; without one the diagnostic line is written now
    // rather than at the first utterance (a terminal countdown asks before it starts drawing).
    bool hasAudioOutput();

private:
    // One text on its way to the speaker, numbered so that repeated texts stay apart.
    struct Queued {
        quint64 serial = 0;
        EspeakSynthesis::Speech speech;
    };

    void onSynthesized(int generation, quint64 serial, const EspeakSynthesis::Speech& speech);
    void playNext();
    bool ensureSink(int sampleRate);
    void reportNoOutput(const char* what);
    // Tells the listener what became of a text still in flight, and forgets it.
    void finish(quint64 serial, const SpeechOutcome& outcome);

    QThread worker_;
    QObject* workerContext_ = nullptr; // lives on worker_
    // Bumped by stopSpeaking: synthesis still running for an older generation stops early, and
    // its samples are dropped when they arrive.
    std::shared_ptr<std::atomic<int>> generation_;
    // Texts asked for and not yet played, stopped or failed, by serial number.
    std::map<quint64, QString> inFlight_;
    quint64 nextSerial_ = 1;
    std::deque<Queued> waiting_;
    quint64 playingSerial_ = 0; // 0 while nothing plays
    QAudioSink* sink_ = nullptr;
    int sinkSampleRate_ = 0;
    QBuffer playing_;
    bool reportedNoOutput_ = false;
    // The audible samples of every text measured so far, by language code and text.
    QHash<QString, EspeakSynthesis::Speech> measured_;
};
