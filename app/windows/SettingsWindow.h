#pragma once

#include "platform/speech/SpeechSynthesizer.h"
#include "ui/DestructiveQuestion.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class CorvexaViewModel;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The settings window: interface language, spoken warnings, timers below the horizon, the map
// image cache and its purge, and the simulated eclipse for rehearsing. Every control writes
// through the view model at once; there is nothing to save. One window at a time.
class SettingsWindow : public QDialog {
    Q_OBJECT
  public:
    // How the window reads and empties the map image cache (the real cache unless replaced).
    struct CacheAccess {
        std::function<qint64()> sizeInBytes;
        std::function<void()> purge;
    };

    // Opens the window, or brings the open one forward.
    static SettingsWindow* open(CorvexaViewModel& viewModel);
    static SettingsWindow* open(CorvexaViewModel& viewModel, CacheAccess cache);
    // The open window, if any.
    static SettingsWindow* current();

    // "2,345 KB": whole kilobytes of 1000 bytes (a started one counts) with the locale's digit
    // grouping.
    static QString cacheSizeText(qint64 bytes, const QString& locale);

    // The Testing section's button column, where further rehearsal actions go.
    QVBoxLayout* testingActions() const { return testingActions_; }

    // Controls the checks look at.
    QRadioButton* languageOption(int index) const;
    QCheckBox* spokenWarningsToggle() const { return spokenWarnings_; }
    QPushButton* testSpeechButton() const { return testSpeech_; }
    // Why speech cannot be heard (beside the toggle), and what the last test found; empty when
    // there is nothing to say.
    QString speechWarningText() const;
    QString speechTestText() const;
    QCheckBox* belowHorizonToggle() const { return belowHorizon_; }
    QCheckBox* filterPromptsToggle() const { return filterPrompts_; }
    QCheckBox* prefetchToggle() const { return prefetch_; }
    QPushButton* purgeButton() const { return purge_; }
    QPushButton* simulateButton() const { return simulate_; }
    QPushButton* returnButton() const { return returnToReal_; }
    QPushButton* rehearseButton() const { return rehearse_; }
    // The question "Delete Cached Maps" asks before it deletes, while it is open.
    QMessageBox* purgeConfirmation() const;

  private:
    SettingsWindow(CorvexaViewModel& viewModel, CacheAccess cache);
    void retranslate();
    void syncControls();
    void refreshPurgeButton();
    void askToPurge();
    DestructiveQuestion::Texts purgeQuestionTexts() const;
    void refreshSpeech();
    QString text(const char* key) const;

    CorvexaViewModel& viewModel_;
    CacheAccess cache_;
    qint64 cacheSizeInBytes_ = 0;

    QLabel* languageLabel_;
    QButtonGroup* languageGroup_;
    QLabel* languageCaption_;
    QCheckBox* spokenWarnings_;
    QLabel* spokenWarningsCaption_;
    QLabel* speechWarning_;
    QPushButton* testSpeech_;
    QLabel* speechTestResult_;
    // What the last sample became; none before a test, or while one speaks.
    std::optional<SpeechOutcome> lastTest_;
    bool testing_ = false;
    QCheckBox* filterPrompts_;
    QLabel* filterPromptsCaption_;
    QCheckBox* belowHorizon_;
    QLabel* belowHorizonCaption_;
    QLabel* cacheHeading_;
    QLabel* cacheCaption_;
    QPushButton* purge_;
    QCheckBox* prefetch_;
    QLabel* prefetchCaption_;
    QLabel* testingHeading_;
    QLabel* testingCaption_;
    QVBoxLayout* testingActions_;
    QPushButton* simulate_;
    QPushButton* rehearse_;
    QPushButton* returnToReal_;
    QPointer<QMessageBox> purgeConfirmation_;
};
