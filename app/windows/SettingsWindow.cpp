#include "app/windows/SettingsWindow.h"

#include "app/maps/MapImageCache.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/SpeechCheck.h"
#include "app/state/text/Localized.h"
#include "app/timing/AnnouncementPhrase.h"
#include "app/windows/AppColors.h"
#include "ui/DestructiveQuestion.h"
#include "ui/WindowChrome.h"
#include "ui/WindowSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int columnWidth = 320;

QPointer<SettingsWindow>& openWindow() {
    static QPointer<SettingsWindow> window;
    return window;
}

QLabel* caption() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFixedWidth(columnWidth);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* heading() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A column of sections 20 points apart with a divider between neighbours; each section stacks its
// parts 8 points apart.
class Column {
  public:
    explicit Column(QBoxLayout* row) : widget_(new QWidget), layout_(new QVBoxLayout(widget_)) {
        widget_->setFixedWidth(columnWidth);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(10);
        row->addWidget(widget_, 0, Qt::AlignTop);
    }
    QVBoxLayout* section() {
        if (sections_++ > 0)
            layout_->addWidget(divider());
        auto* section = new QVBoxLayout;
        section->setSpacing(8);
        layout_->addLayout(section);
        return section;
    }
    void finish() { layout_->addStretch(1); }

  private:
    QWidget* widget_;
    QVBoxLayout* layout_;
    int sections_ = 0;
};

} // namespace

SettingsWindow* SettingsWindow::open(CorvexaViewModel& viewModel) {
    return open(viewModel, {&MapImageCache::sizeInBytes, &MapImageCache::purge});
}

SettingsWindow* SettingsWindow::open(CorvexaViewModel& viewModel, CacheAccess cache) {
    if (!openWindow())
        openWindow() = new SettingsWindow(viewModel, std::move(cache));
    SettingsWindow* window = openWindow();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

SettingsWindow* SettingsWindow::current() {
    return openWindow();
}

QString SettingsWindow::cacheSizeText(qint64 bytes, const QString& locale) {
    const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 999) / 1000;
    // Grouped by thousands here: Qt 6.4 applies a locale's minimum grouping (two digits in
    // Spanish, so 2345 stays whole) to every group, which writes 1234.568.
    const QLocale numbers(locale);
    const QString separator = numbers.groupSeparator();
    const bool groupsFourDigits = numbers.toString(1234).contains(separator);
    QString digits = QString::number(kilobytes);
    if (digits.size() >= (groupsFourDigits ? 4 : 5)) {
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, separator);
    }
    return digits + QStringLiteral(" KB");
}

SettingsWindow::SettingsWindow(CorvexaViewModel& viewModel, CacheAccess cache)
    : QDialog(nullptr), viewModel_(viewModel), cache_(std::move(cache)),
      cacheSizeInBytes_(cache_.sizeInBytes ? cache_.sizeInBytes() : 0) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("settings"));
    WindowChrome::setUpSecondaryWindow(this);
    new WindowSetup(this, QString(SettingsKeys::settingsWindowFrame));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(28);
    // The window takes the content's natural size.
    row->setSizeConstraint(QLayout::SetFixedSize);

    Column left(row);
    QVBoxLayout* language = left.section();
    languageLabel_ = heading();
    language->addWidget(languageLabel_);
    languageGroup_ = new QButtonGroup(this);
    for (const LanguageOverride option : LanguageOverride::allCases()) {
        auto* button = new QRadioButton;
        languageGroup_->addButton(button, static_cast<int>(option));
        language->addWidget(button);
    }
    languageCaption_ = caption();
    language->addWidget(languageCaption_);
    // Toggled, not clicked: assistive technology and the keyboard check an option without a
    // click.
    connect(languageGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            viewModel_.setLanguageOverride(static_cast<LanguageOverride::Value>(id));
    });

    QVBoxLayout* warnings = left.section();
    spokenWarnings_ = new QCheckBox;
    warnings->addWidget(spokenWarnings_);
    speechWarning_ = caption();
    speechWarning_->setForegroundRole(QPalette::WindowText);
    speechWarning_->hide();
    speechWarning_->setObjectName(QStringLiteral("speechWarning"));
    warnings->addWidget(speechWarning_);
    spokenWarningsCaption_ = caption();
    warnings->addWidget(spokenWarningsCaption_);
    connect(spokenWarnings_, &QCheckBox::toggled, this,
            [this](bool on) { viewModel_.setSpokenWarningsEnabled(on); });
    // A sample in the language of the warnings, and what became of it.
    testSpeech_ = new QPushButton;
    testSpeech_->setAutoDefault(false);
    warnings->addWidget(testSpeech_, 0, Qt::AlignLeft);
    speechTestResult_ = caption();
    speechTestResult_->setObjectName(QStringLiteral("speechTestResult"));
    speechTestResult_->hide();
    warnings->addWidget(speechTestResult_);
    SpeechCheck& speech = viewModel_.speechCheck();
    connect(testSpeech_, &QPushButton::clicked, this, [this, &speech] {
        testing_ = true;
        lastTest_.reset();
        refreshSpeech();
        speech.check();
        const AppLanguage language = viewModel_.languageOverride().effectiveLanguage();
        speech.speakSample(totalityBeginPhrases().front().resolve(language),
                           language.speechLanguageCode());
    });
    connect(&speech, &SpeechCheck::sampleFinished, this, [this](const SpeechOutcome& outcome) {
        testing_ = false;
        lastTest_ = outcome;
        refreshSpeech();
    });
    connect(&speech, &SpeechCheck::failureChanged, this, &SettingsWindow::refreshSpeech);
    filterPrompts_ = new QCheckBox;
    warnings->addWidget(filterPrompts_);
    filterPromptsCaption_ = caption();
    warnings->addWidget(filterPromptsCaption_);
    connect(filterPrompts_, &QCheckBox::toggled, this,
            [this](bool on) { viewModel_.setFilterPrompts(on); });

    QVBoxLayout* horizon = left.section();
    belowHorizon_ = new QCheckBox;
    horizon->addWidget(belowHorizon_);
    belowHorizonCaption_ = caption();
    horizon->addWidget(belowHorizonCaption_);
    connect(belowHorizon_, &QCheckBox::toggled, this,
            [this](bool on) { viewModel_.setShowBelowHorizonTimers(on); });
    left.finish();

    Column right(row);
    QVBoxLayout* maps = right.section();
    cacheHeading_ = heading();
    maps->addWidget(cacheHeading_);
    cacheCaption_ = caption();
    maps->addWidget(cacheCaption_);
    purge_ = new QPushButton;
    maps->addWidget(purge_, 0, Qt::AlignLeft);
    connect(purge_, &QPushButton::clicked, this, &SettingsWindow::askToPurge);
    maps->addSpacing(6);
    prefetch_ = new QCheckBox;
    maps->addWidget(prefetch_);
    prefetchCaption_ = caption();
    maps->addWidget(prefetchCaption_);
    connect(prefetch_, &QCheckBox::toggled, this,
            [this](bool on) { viewModel_.setDownloadMapsInAdvance(on); });

    QVBoxLayout* testing = right.section();
    testingHeading_ = heading();
    testing->addWidget(testingHeading_);
    testingCaption_ = caption();
    testing->addWidget(testingCaption_);
    testingActions_ = new QVBoxLayout;
    testingActions_->setSpacing(6);
    simulate_ = new QPushButton;
    testingActions_->addWidget(simulate_, 0, Qt::AlignLeft);
    rehearse_ = new QPushButton;
    testingActions_->addWidget(rehearse_, 0, Qt::AlignLeft);
    returnToReal_ = new QPushButton;
    testingActions_->addWidget(returnToReal_, 0, Qt::AlignLeft);
    testing->addLayout(testingActions_);
    connect(simulate_, &QPushButton::clicked, this, [this] {
        viewModel_.simulateTestEclipse();
        close();
    });
    // A rehearsal, like the simulation, is watched in the main window.
    connect(rehearse_, &QPushButton::clicked, this, [this] {
        if (viewModel_.rehearseThisEclipse())
            close();
    });
    connect(returnToReal_, &QPushButton::clicked, this, [this] { viewModel_.recompute(); });
    right.finish();
    // Nothing here is the window's default: Return must not delete the maps kept for the field
    // or start a simulation. A focused button still answers the space bar.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &SettingsWindow::retranslate);
    for (auto signal : {&CorvexaViewModel::languageOverrideChanged,
                        &CorvexaViewModel::spokenWarningsEnabledChanged,
                        &CorvexaViewModel::filterPromptsChanged,
                        &CorvexaViewModel::showBelowHorizonTimersChanged,
                        &CorvexaViewModel::downloadMapsInAdvanceChanged})
        connect(&viewModel_, signal, this, &SettingsWindow::syncControls);

    syncControls();
    retranslate();
}

QString SettingsWindow::text(const char* key) const {
    return localized(QString::fromUtf8(key), viewModel_.interfaceLocale());
}

QRadioButton* SettingsWindow::languageOption(int index) const {
    return qobject_cast<QRadioButton*>(languageGroup_->button(index));
}

void SettingsWindow::syncControls() {
    const QSignalBlocker blockLanguage(languageGroup_);
    if (QAbstractButton* chosen = languageGroup_->button(
            static_cast<int>(viewModel_.languageOverride().operator LanguageOverride::Value())))
        chosen->setChecked(true);
    for (auto [toggle, on] : {std::pair{spokenWarnings_, viewModel_.spokenWarningsEnabled()},
                              std::pair{filterPrompts_, viewModel_.filterPrompts()},
                              std::pair{belowHorizon_, viewModel_.showBelowHorizonTimers()},
                              std::pair{prefetch_, viewModel_.downloadMapsInAdvance()}}) {
        const QSignalBlocker block(toggle);
        toggle->setChecked(on);
    }
}

void SettingsWindow::refreshSpeech() {
    const QString locale = viewModel_.interfaceLocale();
    const std::optional<SpeechFailure> failure = viewModel_.speechCheck().failure();
    speechWarning_->setText(failure ? speechFailureText(*failure, locale) : QString());
    // In orange, over whichever appearance the window has now.
    QPalette colours = speechWarning_->palette();
    colours.setColor(QPalette::WindowText, AppColors::warningText(AppColors::isDark(palette())));
    speechWarning_->setPalette(colours);
    speechWarning_->setHidden(!failure);
    QString result;
    if (testing_)
        result = localized(QStringLiteral("speech.sample.speaking"), locale);
    else if (lastTest_)
        result = speechSampleText(*lastTest_, locale);
    speechTestResult_->setText(result);
    speechTestResult_->setHidden(result.isEmpty());
    testSpeech_->setEnabled(!testing_);
}

QString SettingsWindow::speechWarningText() const {
    return speechWarning_->isHidden() ? QString() : speechWarning_->text();
}

QString SettingsWindow::speechTestText() const {
    return speechTestResult_->isHidden() ? QString() : speechTestResult_->text();
}

void SettingsWindow::refreshPurgeButton() {
    purge_->setText(text("settings.mapCache.purgeButton")
                        .arg(cacheSizeText(cacheSizeInBytes_, viewModel_.interfaceLocale())));
    purge_->setEnabled(cacheSizeInBytes_ != 0);
}

QMessageBox* SettingsWindow::purgeConfirmation() const {
    return purgeConfirmation_;
}

// Maps downloaded for a trip may be impossible to download again where the eclipse is watched:
// the deletion is confirmed first.
void SettingsWindow::askToPurge() {
    if (purgeConfirmation_) {
        purgeConfirmation_->raise();
        return;
    }
    purgeConfirmation_ =
        DestructiveQuestion::ask(this, QStringLiteral("purge"), purgeQuestionTexts(), [this] {
            if (cache_.purge)
                cache_.purge();
            cacheSizeInBytes_ = cache_.sizeInBytes ? cache_.sizeInBytes() : 0;
            refreshPurgeButton();
        });
}

DestructiveQuestion::Texts SettingsWindow::purgeQuestionTexts() const {
    const QString size = cacheSizeText(cacheSizeInBytes_, viewModel_.interfaceLocale());
    return {text("settings.mapCache.confirm.title"),
            text("settings.mapCache.confirm.message").arg(size),
            text("settings.mapCache.confirm.delete"), text("Cancel")};
}

void SettingsWindow::retranslate() {
    const QString locale = viewModel_.interfaceLocale();
    // The window's name is the menu item's that opens it.
    setWindowTitle(localized(QStringLiteral("Preferences"), locale));
    languageLabel_->setText(localized(QStringLiteral("Language"), locale));
    for (const LanguageOverride option : LanguageOverride::allCases())
        languageGroup_->button(static_cast<int>(option.operator LanguageOverride::Value()))
            ->setText(localized(option.rawText(), locale));
    languageCaption_->setText(localized(QStringLiteral("settings.language.caption"), locale));
    spokenWarnings_->setText(localized(QStringLiteral("Spoken Warnings"), locale));
    spokenWarningsCaption_->setText(
        text("Announces before totality or annularity begins (C2), e.g. “60 seconds to "
             "totality,” and again before it ends (C3), e.g. “10 seconds to end of "
             "totality,” in whichever language is active above."));
    testSpeech_->setText(localized(QStringLiteral("Test Spoken Warnings"), locale));
    refreshSpeech();
    filterPrompts_->setText(localized(QStringLiteral("Filter Prompts"), locale));
    filterPromptsCaption_->setText(text("settings.filterPrompts.caption"));
    belowHorizon_->setText(localized(QStringLiteral("settings.belowHorizon.toggle"), locale));
    belowHorizonCaption_->setText(
        localized(QStringLiteral("settings.belowHorizon.caption"), locale));
    cacheHeading_->setText(localized(QStringLiteral("Map Image Cache"), locale));
    cacheCaption_->setText(
        text("Orthographic and Animated Map GIFs are cached on disk after their first "
             "download, so revisiting a map doesn't re-download it."));
    prefetch_->setText(localized(QStringLiteral("settings.prefetchMaps.toggle"), locale));
    prefetchCaption_->setText(localized(QStringLiteral("settings.prefetchMaps.caption"), locale));
    testingHeading_->setText(localized(QStringLiteral("Testing"), locale));
    testingCaption_->setText(
        text("Fabricates a fake eclipse reaching totality 75 seconds from now, lasting "
             "only 30 seconds, so the countdown display and spoken warnings above can "
             "be tried out quickly without waiting for a real one. Pick a different "
             "eclipse or location to return to real predictions."));
    simulate_->setText(localized(QStringLiteral("Simulate: 75 Seconds to Totality"), locale));
    rehearse_->setText(localized(QStringLiteral("Rehearse This Eclipse"), locale));
    returnToReal_->setText(localized(QStringLiteral("Return to Real Predictions"), locale));
    refreshPurgeButton();
    if (purgeConfirmation_)
        DestructiveQuestion::label(purgeConfirmation_, purgeQuestionTexts());
}
