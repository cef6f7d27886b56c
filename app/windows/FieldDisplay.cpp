#include "app/windows/FieldDisplay.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/ClockCheck.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/CountdownRowSpecs.h"
#include "app/state/PhaseStatus.h"
#include "app/state/RowEmphasis.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/ShiftedClock.h"
#include "app/timing/TimeTexts.h"
#include "app/windows/AppColors.h"
#include "app/windows/FieldCountdown.h"
#include "app/windows/TextWidgets.h"
#include "platform/settings/SettingsStore.h"
#include "ui/AppearanceSetting.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {
QLabel* line(const QString& name, Qt::Alignment alignment = Qt::AlignHCenter) {
    QLabel* label = plainTextLabel(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void setPixelSize(QWidget* widget, double pixels, bool bold = false) {
    QFont font = widget->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    widget->setFont(font);
}

std::vector<RowSpec> rowsOf(CorvexaViewModel& viewModel) {
    const auto& circumstances = viewModel.circumstances();
    if (!circumstances || !viewModel.catalog().selectedEclipse())
        return {};
    return visibleRowSpecs(*circumstances, viewModel.interfaceLocale(),
                           viewModel.showBelowHorizonTimers());
}
} // namespace

FieldDisplay::FieldDisplay(CorvexaViewModel& viewModel, ClockCheck& clockCheck,
                           SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), viewModel_(viewModel), clockCheck_(clockCheck),
      settings_(settings), night_(settings.boolean(SettingsKeys::fieldDisplayNight)),
      clock_(line(QStringLiteral("fieldClock"), Qt::AlignLeft)),
      times_(line(QStringLiteral("fieldTimes"), Qt::AlignRight)), nightButton_(new QPushButton),
      leave_(new QPushButton), status_(line(QStringLiteral("fieldStatus"))),
      event_(line(QStringLiteral("fieldEvent"))), countdown_(new FieldCountdown),
      following_(line(QStringLiteral("fieldFollowing"))) {
    setObjectName(QStringLiteral("fieldDisplay"));
    WindowChrome::readAsWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    countdown_->setObjectName(QStringLiteral("fieldCountdown"));
    nightButton_->setCheckable(true);
    nightButton_->setChecked(night_);
    nightButton_->setAutoDefault(false);
    leave_->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(clock_, 1);
    top->addWidget(times_, 1);
    top->addWidget(nightButton_);
    top->addWidget(leave_);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(event_);
    layout->addWidget(countdown_, 1);
    layout->addWidget(following_);

    connect(nightButton_, &QPushButton::toggled, this, &FieldDisplay::setNight);
    connect(leave_, &QPushButton::clicked, this, &QWidget::close);
    connect(&viewModel_.countdownEngine(), &CountdownEngine::nowChanged, this, &FieldDisplay::tick);
    connect(&viewModel_, &CorvexaViewModel::changed, this, &FieldDisplay::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &FieldDisplay::retranslate);
    connect(&clockCheck_, &ClockCheck::reportChanged, this, &FieldDisplay::refresh);

    applyPalette();
    retranslate();
}

QString FieldDisplay::countdownText(double seconds) {
    // Whole seconds, rounded up: 00:00 comes exactly at the event, as the last spoken number
    // ends. From a few metres away tenths only flicker.
    const auto whole =
        static_cast<long long>(std::ceil(std::isfinite(seconds) && seconds > 0 ? seconds : 0));
    const long long days = whole / 86400;
    const auto two = [](long long n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString minutesSeconds = two(whole % 3600 / 60) + QLatin1Char(':') + two(whole % 60);
    if (days > 0)
        return QStringLiteral("%1d %2:%3").arg(days).arg(two(whole % 86400 / 3600), minutesSeconds);
    if (whole >= 3600)
        return QString::number(whole / 3600) + QLatin1Char(':') + minutesSeconds;
    return minutesSeconds;
}

void FieldDisplay::enter(QWidget* over) {
    if (QScreen* screen = over ? over->screen() : nullptr)
        setGeometry(screen->geometry());
    refresh();
    showFullScreen();
    raise();
    activateWindow();
}

void FieldDisplay::setNight(bool night) {
    if (nightButton_->isChecked() != night)
        nightButton_->setChecked(night); // comes back here through toggled
    if (night == night_)
        return;
    night_ = night;
    settings_.setBoolean(SettingsKeys::fieldDisplayNight, night);
    applyPalette();
    refresh();
}

void FieldDisplay::applyPalette() {
    if (night_) {
        setPalette(AppColors::nightPalette());
        return;
    }
    // Only the background is set, so that every other colour keeps following the appearance.
    QPalette day;
    day.setColor(QPalette::Window,
                 AppColors::appBackground(AppColors::isDark(QApplication::palette())));
    setPalette(day);
}

void FieldDisplay::retranslate() {
    const QString locale = viewModel_.interfaceLocale();
    setWindowTitle(localized(QStringLiteral("Field Display"), locale));
    nightButton_->setText(localized(QStringLiteral("field.night"), locale));
    leave_->setText(localized(QStringLiteral("field.leave"), locale));
    resizeTexts();
    refresh();
}

// Everything again: after a change of eclipse, place, language, palette or clock report, and
// whenever the next event changes.
void FieldDisplay::refresh() {
    rows_ = rowsOf(viewModel_);
    write(true);
}

void FieldDisplay::tick() {
    if (isVisible())
        write(false);
}

void FieldDisplay::write(bool everything) {
    const Instant now = viewModel_.countdownEngine().now();
    const QString locale = viewModel_.interfaceLocale();
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    const std::vector<RowSpec>& rows = rows_;
    const std::optional<std::size_t> next = nextRowIndex(rows, now);
    countdown_->setText(next ? countdownText((rows[*next].target - now).count()) : QString());
    // The other texts change at most once a second.
    const auto second = static_cast<long long>(std::floor(secondsSince1970(now)));
    // ... and when the next event changes, so that its name and countdown change together.
    if (second == shownSecond_ && next == shownNext_ && !everything)
        return;
    shownSecond_ = second;
    shownNext_ = next;

    const auto& circumstances = viewModel_.circumstances();
    const QTimeZone zone = viewModel_.locationStore().timeZone();
    const QString status =
        circumstances ? phaseStatusText(*circumstances, now, zone, locale) : QString();
    QString event;
    if (!viewModel_.catalog().selectedEclipse())
        event = text("No eclipse data loaded.");
    else if (!circumstances)
        event = text("field.noEclipseHere");
    else if (next)
        event = rows[*next].label;
    status_->setText(status);
    status_->setHidden(status.isEmpty());
    event_->setText(event);
    event_->setHidden(event.isEmpty());
    QString following;
    if (next && *next + 1 < rows.size()) {
        const RowSpec& after = rows[*next + 1];
        following =
            text("field.then").arg(after.label, shortDurationText((after.target - now).count()));
    }
    following_->setText(following);

    const QDateTime local = QDateTime::fromMSecsSinceEpoch(second * 1000, zone);
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(second * 1000, QTimeZone::utc());
    times_->setText(text("field.times")
                        .arg(local.toString(QStringLiteral("h:mm:ss AP")) + QLatin1Char(' ') +
                                 zoneAbbreviation(now, zone),
                             utc.toString(QStringLiteral("HH:mm:ss"))));

    const bool corrected = viewModel_.clock().correction() != Seconds(0);
    const ClockStatusText clock = clockStatusText(clockCheck_.report(), corrected, locale);
    clock_->setText(clock.text);
    QPalette colours = clock_->palette();
    colours.setColor(QPalette::WindowText,
                     night_          ? AppColors::nightText()
                     : clock.warning ? AppColors::warningText(AppColors::isDark(palette()))
                                     : palette().color(QPalette::PlaceholderText));
    clock_->setPalette(colours);
}

void FieldDisplay::resizeTexts() {
    // From a few metres away: every size follows the screen's height.
    const double h = height();
    for (QWidget* small : {static_cast<QWidget*>(clock_), static_cast<QWidget*>(times_),
                           static_cast<QWidget*>(nightButton_), static_cast<QWidget*>(leave_)})
        setPixelSize(small, h / 40);
    // The style pads buttons for the desktop's text size; these texts are larger.
    const int padding = static_cast<int>(h / 80);
    for (QPushButton* button : {nightButton_, leave_}) {
        button->setMinimumSize(QSize());
        button->setMinimumSize(
            button->sizeHint().grownBy({padding, padding / 2, padding, padding / 2}));
    }
    setPixelSize(status_, h / 20, true);
    setPixelSize(event_, h / 12, true);
    setPixelSize(following_, h / 22);
    const int margin = static_cast<int>(h / 30);
    layout()->setContentsMargins(margin, margin / 2, margin, margin);
    layout()->setSpacing(margin / 2);
}

void FieldDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeTexts();
}

void FieldDisplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FieldDisplay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The day palette follows the application's appearance.
    if ((event->type() == QEvent::ApplicationPaletteChange ||
         event->type() == QEvent::PaletteChange) &&
        !night_) {
        applyPalette();
        refresh();
    }
}

QString FieldDisplay::eventText() const {
    return event_->isHidden() ? QString() : event_->text();
}
QString FieldDisplay::countdownShown() const {
    return countdown_->text();
}
QString FieldDisplay::followingText() const {
    return following_->text();
}
QString FieldDisplay::statusText() const {
    return status_->isHidden() ? QString() : status_->text();
}
QString FieldDisplay::timesText() const {
    return times_->text();
}
QString FieldDisplay::clockText() const {
    return clock_->text();
}
int FieldDisplay::digitHeight() const {
    return countdown_->digitHeight();
}
