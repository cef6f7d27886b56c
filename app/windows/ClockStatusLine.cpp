#include "app/windows/ClockStatusLine.h"

#include "app/state/ClockCheck.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/ShiftedClock.h"
#include "app/windows/AppColors.h"
#include "app/windows/ClockPanel.h"

#include <QEvent>
#include <QPainter>

ClockStatusLine::ClockStatusLine(CorvexaViewModel& viewModel, SettingsStore& settings,
                                 QWidget* parent)
    : QPushButton(parent), viewModel_(viewModel), settings_(settings),
      check_(new ClockCheck(settings, &viewModel, &KernelClockStatus::read, this)) {
    setObjectName(QStringLiteral("clockStatus"));
    // A line of text that happens to open the panel: only as wide as its text.
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    connect(this, &QPushButton::clicked, this, [this] { openPanel(); });
    connect(check_, &ClockCheck::reportChanged, this, &ClockStatusLine::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &ClockStatusLine::refresh);
    kernelTimer_.setInterval(60 * 1000);
    connect(&kernelTimer_, &QTimer::timeout, check_, &ClockCheck::refresh);
    kernelTimer_.start();
    serverTimer_.setInterval(15 * 60 * 1000);
    connect(&serverTimer_, &QTimer::timeout, check_, [this] {
        if (!check_->measure())
            check_->measureReceiver();
    });
    if (check_->measure() || check_->measureReceiver())
        serverTimer_.start();
    refresh();
}

ClockStatusLine::~ClockStatusLine() = default;

void ClockStatusLine::refresh() {
    const bool corrected = viewModel_.clock().correction() != Seconds(0);
    const ClockStatusText status =
        clockStatusText(check_->report(), corrected, viewModel_.interfaceLocale());
    setText(status.text);
    setAccessibleName(status.text);
    warning_ = status.warning;
    recolour();
    if (panel_)
        panel_->refresh();
}

void ClockStatusLine::checkNow() {
    check_->refresh();
    // A server set since the start is measured from now on, every quarter of an hour too.
    if ((check_->measure() || check_->measureReceiver()) && !serverTimer_.isActive())
        serverTimer_.start();
}

ClockPanel* ClockStatusLine::openPanel() {
    if (!panel_)
        panel_ = new ClockPanel(*this, viewModel_, settings_, window());
    panel_->refresh();
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    return panel_;
}

QSize ClockStatusLine::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

QSize ClockStatusLine::minimumSizeHint() const {
    return sizeHint();
}

void ClockStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont drawn = font();
    drawn.setUnderline(hasFocus() || underMouse());
    painter.setFont(drawn);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void ClockStatusLine::recolour() {
    QPalette colours = palette();
    const QColor wanted = warning_ ? AppColors::warningText(AppColors::isDark(colours))
                                   : colours.color(QPalette::PlaceholderText);
    if (colours.color(QPalette::ButtonText) == wanted)
        return;
    colours.setColor(QPalette::ButtonText, wanted);
    setPalette(colours);
}

void ClockStatusLine::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        recolour();
}
