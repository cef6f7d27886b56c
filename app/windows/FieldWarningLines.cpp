#include "app/windows/FieldWarningLines.h"

#include "app/state/CorvexaViewModel.h"
#include "app/state/SpeechCheck.h"
#include "app/state/text/Localized.h"
#include "app/windows/AppColors.h"
#include "app/windows/TextWidgets.h"
#include "platform/awake/SleepInhibitor.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int basePixelSize = 13;

QLabel* warningLine(const QString& name) {
    QLabel* label = plainTextLabel(name);
    label->hide();
    return label;
}
} // namespace

FieldWarningLines::FieldWarningLines(CorvexaViewModel& viewModel, SleepInhibitor* inhibitor,
                                     QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), inhibitor_(inhibitor),
      speech_(warningLine(QStringLiteral("speechWarning"))),
      screen_(warningLine(QStringLiteral("screenWarning"))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(speech_);
    layout->addWidget(screen_);
    setScale(1);
    recolour();
    connect(&viewModel_.speechCheck(), &SpeechCheck::failureChanged, this,
            &FieldWarningLines::refresh);
    connect(&viewModel_, &CorvexaViewModel::spokenWarningsEnabledChanged, this,
            &FieldWarningLines::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &FieldWarningLines::refresh);
    if (inhibitor_)
        connect(inhibitor_, &SleepInhibitor::screenMayBlankChanged, this,
                &FieldWarningLines::refresh);
    refresh();
}

QString FieldWarningLines::speechWarning() const {
    return speech_->isHidden() ? QString() : speech_->text();
}

QString FieldWarningLines::screenWarning() const {
    return screen_->isHidden() ? QString() : screen_->text();
}

void FieldWarningLines::setScale(double scale) {
    QFont scaled = font();
    scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(basePixelSize * scale))));
    setFont(scaled);
}

void FieldWarningLines::refresh() {
    const QString locale = viewModel_.interfaceLocale();
    const std::optional<SpeechFailure> failure = viewModel_.speechCheck().failure();
    const QString speech = viewModel_.spokenWarningsEnabled() && failure
                               ? speechFailureText(*failure, locale)
                               : QString();
    const QString screen = inhibitor_ && inhibitor_->screenMayBlank()
                               ? localized(QStringLiteral("awake.screenMayBlank"), locale)
                               : QString();
    const bool changed = speech != speechWarning() || screen != screenWarning();
    speech_->setText(speech);
    speech_->setHidden(speech.isEmpty());
    screen_->setText(screen);
    screen_->setHidden(screen.isEmpty());
    setHidden(speech.isEmpty() && screen.isEmpty());
    if (changed)
        emit linesChanged();
}

void FieldWarningLines::recolour() {
    QPalette colours = palette();
    const QColor orange = AppColors::warningText(AppColors::isDark(colours));
    if (colours.color(QPalette::WindowText) == orange)
        return;
    colours.setColor(QPalette::WindowText, orange);
    setPalette(colours);
}

// The background comes from the window (light or dark); the orange follows it.
void FieldWarningLines::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        recolour();
}
