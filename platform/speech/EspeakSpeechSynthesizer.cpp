#include "platform/speech/EspeakSpeechSynthesizer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMetaObject>
#include <QPointer>
#include <QTextStream>
#include <utility>

std::unique_ptr<SpeechSynthesizer> SpeechSynthesizer::createDefault() {
    return std::make_unique<EspeakSpeechSynthesizer>();
}

EspeakSpeechSynthesizer::EspeakSpeechSynthesizer(QObject* parent)
    : QObject(parent), generation_(std::make_shared<std::atomic<int>>(0)) {
    worker_.setObjectName(QStringLiteral("EspeakSpeechSynthesizer"));
    workerContext_ = new QObject;
    workerContext_->moveToThread(&worker_);
    connect(&worker_, &QThread::finished, workerContext_, &QObject::deleteLater);
    worker_.start();
}

EspeakSpeechSynthesizer::~EspeakSpeechSynthesizer() {
    generation_->fetch_add(1);
    worker_.quit();
    worker_.wait();
    if (sink_)
        sink_->stop();
}

namespace {
QString measuredKey(const QString& text, const QString& languageCode) {
    return languageCode + QLatin1Char('\n') + text;
}
} // namespace

std::optional<double> EspeakSpeechSynthesizer::audibleSeconds(const QString& text,
                                                              const QString& languageCode) {
    const QString key = measuredKey(text, languageCode);
    auto found = measured_.constFind(key);
    if (found == measured_.constEnd()) {
        const std::optional<EspeakSynthesis::Speech> speech =
            EspeakSynthesis::synthesize(text, languageCode);
        if (!speech || speech->samples.isEmpty())
            return std::nullopt;
        found = measured_.insert(key, EspeakSynthesis::audiblePart(*speech));
    }
    return found->seconds();
}

void EspeakSpeechSynthesizer::speak(const QString& text, const QString& languageCode) {
    const int generation = generation_->load();
    const quint64 serial = nextSerial_++;
    inFlight_.emplace(serial, text);
    // A measured text plays the very samples it was timed by, with no synthesis delay.
    if (const auto found = measured_.constFind(measuredKey(text, languageCode));
        found != measured_.constEnd()) {
        onSynthesized(generation, serial, *found);
        return;
    }
    QPointer<EspeakSpeechSynthesizer> self(this);
    auto generationCounter = generation_;
    QMetaObject::invokeMethod(workerContext_, [=] {
        const auto cancelled = [&] { return generationCounter->load() != generation; };
        if (cancelled())
            return;
        std::optional<EspeakSynthesis::Speech> speech =
            EspeakSynthesis::synthesize(text, languageCode, cancelled);
        if (speech)
            speech = EspeakSynthesis::audiblePart(*speech);
        // Back on the main thread; the synthesizer may be gone by then.
        QMetaObject::invokeMethod(
            self.data(), [self, generation, serial, speech = std::move(speech)] {
                if (!self)
                    return;
                if (speech)
                    self->onSynthesized(generation, serial, *speech);
                else if (generation == self->generation_->load())
                    self->finish(serial, SpeechOutcome::failed(SpeechFailure::synthesisFailed));
            });
    });
}

void EspeakSpeechSynthesizer::stopSpeaking() {
    generation_->fetch_add(1);
    waiting_.clear();
    playingSerial_ = 0;
    if (sink_)
        sink_->stop();
    playing_.close();
    // Everything still on its way was dropped; the listener hears so once for each.
    const std::map<quint64, QString> dropped = std::exchange(inFlight_, {});
    for (const auto& [serial, text] : dropped)
        reportOutcome(text, SpeechOutcome::stopped());
}

std::optional<SpeechFailure> EspeakSpeechSynthesizer::checkOutput() {
    if (!hasAudioOutput())
        return SpeechFailure::noAudioOutput;
    return std::nullopt;
}

void EspeakSpeechSynthesizer::finish(quint64 serial, const SpeechOutcome& outcome) {
    const auto found = inFlight_.find(serial);
    if (found == inFlight_.end())
        return;
    const QString text = found->second;
    inFlight_.erase(found);
    reportOutcome(text, outcome);
}

bool EspeakSpeechSynthesizer::isSpeaking() const {
    return !waiting_.empty() || (sink_ && sink_->state() == QAudio::ActiveState);
}

void EspeakSpeechSynthesizer::onSynthesized(int generation, quint64 serial,
                                            const EspeakSynthesis::Speech& speech) {
    if (generation != generation_->load())
        return;
    // Nothing audible to play (an empty text): done at once.
    if (speech.samples.isEmpty()) {
        finish(serial, SpeechOutcome::played());
        return;
    }
    waiting_.push_back({serial, speech});
    if (!sink_ || sink_->state() != QAudio::ActiveState)
        playNext();
}

bool EspeakSpeechSynthesizer::ensureSink(int sampleRate) {
    if (sink_ && sinkSampleRate_ == sampleRate)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        reportNoOutput("no audio output device");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    delete sink_;
    sink_ = new QAudioSink(device, format, this);
    sinkSampleRate_ = sampleRate;
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the buffer has been played out. Stopped with an error: the device went away.
        if (state == QAudio::IdleState) {
            finish(std::exchange(playingSerial_, 0), SpeechOutcome::played());
            playNext();
        } else if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
            reportNoOutput("audio output failed");
            finish(std::exchange(playingSerial_, 0),
                   SpeechOutcome::failed(SpeechFailure::audioOutputFailed));
        }
    });
    return true;
}

bool EspeakSpeechSynthesizer::hasAudioOutput() {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        reportNoOutput("no audio output device");
        return false;
    }
    return true;
}

// One line for the whole run: the announcer keeps its timing and the countdown goes on.
void EspeakSpeechSynthesizer::reportNoOutput(const char* what) {
    if (reportedNoOutput_)
        return;
    reportedNoOutput_ = true;
    QTextStream(stdout) << "EspeakSpeechSynthesizer: " << what << "; spoken warnings are silent\n";
}

void EspeakSpeechSynthesizer::playNext() {
    if (waiting_.empty()) {
        if (sink_ && sink_->state() == QAudio::IdleState)
            sink_->stop();
        return;
    }
    Queued next = std::move(waiting_.front());
    waiting_.pop_front();
    if (!ensureSink(next.speech.sampleRate)) {
        // No device: neither this text nor those behind it can be heard.
        finish(next.serial, SpeechOutcome::failed(SpeechFailure::noAudioOutput));
        const std::deque<Queued> dropped = std::exchange(waiting_, {});
        for (const Queued& queued : dropped)
            finish(queued.serial, SpeechOutcome::failed(SpeechFailure::noAudioOutput));
        return;
    }
    playing_.close();
    playing_.setData(next.speech.samples);
    playing_.open(QIODevice::ReadOnly);
    playingSerial_ = next.serial;
    sink_->start(&playing_);
}
