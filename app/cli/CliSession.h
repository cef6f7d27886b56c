#pragma once

#include "app/location/ManualLocation.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/LanguageOverride.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSet>
#include <QSocketNotifier>
#include <csignal>
#include <memory>
#include <optional>

// What the commands that run the engine live share: the view model over scratch settings, the
// eclipse, place, language and rehearsal options, and a clean end on Ctrl-C.
namespace CliSession {

// Reads through to the user's settings, keeps every write in memory: choosing a place, an
// eclipse or a language on the command line must not change what the application remembers.
class ScratchSettingsStore final : public SettingsStore {
  public:
    explicit ScratchSettingsStore(const SettingsStore& base) : base_(base) {}

    std::optional<QString> string(const QString& key) const override {
        return own(key) ? written_.string(key) : base_.string(key);
    }
    bool boolean(const QString& key) const override {
        return own(key) ? written_.boolean(key) : base_.boolean(key);
    }
    bool hasValue(const QString& key) const override {
        return own(key) ? written_.hasValue(key) : base_.hasValue(key);
    }
    std::optional<QByteArray> data(const QString& key) const override {
        return own(key) ? written_.data(key) : base_.data(key);
    }
    std::optional<StringDictionary> stringDictionary(const QString& key) const override {
        return own(key) ? written_.stringDictionary(key) : base_.stringDictionary(key);
    }
    std::optional<bool> systemBoolean(const QString& key) const override {
        return own(key) ? written_.systemBoolean(key) : base_.systemBoolean(key);
    }
    void setString(const QString& key, const QString& value) override {
        touched_.insert(key);
        written_.setString(key, value);
    }
    void setBoolean(const QString& key, bool value) override {
        touched_.insert(key);
        written_.setBoolean(key, value);
    }
    void setData(const QString& key, const QByteArray& value) override {
        touched_.insert(key);
        written_.setData(key, value);
    }
    void setStringDictionary(const QString& key, const StringDictionary& value) override {
        touched_.insert(key);
        written_.setStringDictionary(key, value);
    }
    void remove(const QString& key) override {
        touched_.insert(key);
        written_.remove(key);
    }
    QStringList keys() const override {
        QSet<QString> all;
        for (const QString& key : base_.keys()) {
            if (!own(key))
                all.insert(key);
        }
        for (const QString& key : written_.keys())
            all.insert(key);
        QStringList sorted = all.values();
        sorted.sort();
        return sorted;
    }

  private:
    bool own(const QString& key) const { return touched_.contains(key); }

    const SettingsStore& base_;
    MemorySettingsStore written_;
    QSet<QString> touched_;
};

QCommandLineOption eclipseOption();  // --eclipse ID_OR_DATE
QCommandLineOption simulateOption(); // --simulate
QCommandLineOption rehearseOption(); // --rehearse MINUTES
QCommandLineOption languageOption(); // --language en|es
QCommandLineOption noSpeechOption(); // --no-speech

// The file of --catalog for the view model; false after reporting why it does not load.
bool loadCatalogOption(const QCommandLineParser& parser,
                       CorvexaViewModel::Environment& environment);

// What the place, eclipse and language options ask for, checked before anything is built.
struct Choices {
    std::optional<QString> eclipse;
    std::optional<ManualLocation> location;
    std::optional<LanguageOverride> language;
    std::optional<Seconds> rehearsalLead;
};

// What the options of a parsed command ask for; none after reporting what is wrong.
std::optional<Choices> readChoices(const QCommandLineParser& parser, const QString& command);

// The options of a command and what they ask for; none after reporting what is wrong.
std::optional<Choices> parseChoices(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments);

// Applies the choices to a freshly built view model; false after reporting an unknown eclipse.
bool applyChoices(CorvexaViewModel& model, const Choices& choices, bool simulate,
                  const QString& command);

// Turns the terminating signals into a quit of the event loop, so that a live command ends
// through the normal path and leaves the terminal as it found it.
class QuitOnSignal {
  public:
    QuitOnSignal();
    ~QuitOnSignal();
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

  private:
    static inline int writeEnd = -1;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    // Every signal that ends a program by default and can be caught, from a terminal or not: a
    // closed terminal (SIGHUP) or Ctrl-\ (SIGQUIT) must not leave the cursor hidden either.
    static constexpr int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction previous_[std::size(terminatingSignals)] = {};
};

} // namespace CliSession
