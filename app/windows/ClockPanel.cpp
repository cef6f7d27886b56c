#include "app/windows/ClockPanel.h"

#include "app/state/ClockCheck.h"
#include "app/state/ClockExplanation.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "app/timing/ShiftedClock.h"
#include "app/windows/ClockStatusLine.h"
#include "app/windows/TextWidgets.h"
#include "platform/settings/SettingsStore.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int textWidth = 380;

QLabel* paragraph(const QString& name) {
    QLabel* label = plainTextLabel(name);
    label->setFixedWidth(textWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

ClockPanel::ClockPanel(ClockStatusLine& line, CorvexaViewModel& viewModel, SettingsStore& settings,
                       QWidget* parent)
    : QDialog(parent), line_(line), viewModel_(viewModel), settings_(settings),
      measured_(paragraph(QStringLiteral("clockMeasured"))),
      meaning_(paragraph(QStringLiteral("clockMeaning"))),
      fix_(paragraph(QStringLiteral("clockFix"))),
      commands_(paragraph(QStringLiteral("clockCommands"))), serverLabel_(new QLabel),
      server_(new QLineEdit), correct_(new QCheckBox), checkNow_(new QPushButton),
      close_(new QPushButton) {
    setObjectName(QStringLiteral("clockPanel"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The commands are copied into a terminal as they are.
    commands_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    commands_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    serverLabel_->setTextFormat(Qt::PlainText);
    serverLabel_->setBuddy(server_);
    server_->setText(settings_.string(SettingsKeys::timeServer).value_or(QString()));
    server_->setPlaceholderText(QStringLiteral("pool.ntp.org"));
    correct_->setChecked(settings_.boolean(SettingsKeys::correctClockOffset));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(measured_);
    layout->addWidget(meaning_);
    layout->addWidget(fix_);
    layout->addWidget(commands_);
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(serverLabel_);
    serverRow->addWidget(server_, 1);
    layout->addLayout(serverRow);
    layout->addWidget(correct_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(checkNow_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    // Enter in the server field stores it; it must not close the panel.
    checkNow_->setAutoDefault(false);
    close_->setAutoDefault(false);

    connect(server_, &QLineEdit::editingFinished, this, &ClockPanel::storeServer);
    connect(correct_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.setBoolean(SettingsKeys::correctClockOffset, on);
        line_.check().applyCorrection();
        refresh();
    });
    connect(checkNow_, &QPushButton::clicked, this, [this] {
        storeServer();
        checking_ = true;
        refresh();
        line_.checkNow();
        // Without a server or receiver the kernel's answer is all there is, and it is in.
        if (!line_.check().configuredServer() && !line_.check().receiverDevice()) {
            checking_ = false;
            refresh();
        }
    });
    connect(&line_.check(), &ClockCheck::measurementFinished, this, [this] {
        checking_ = false;
        refresh();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this, &ClockPanel::refresh);
    refresh();
}

void ClockPanel::storeServer() {
    const QString server = server_->text().trimmed();
    if (server == settings_.string(SettingsKeys::timeServer).value_or(QString()))
        return;
    if (server.isEmpty())
        settings_.remove(SettingsKeys::timeServer);
    else
        settings_.setString(SettingsKeys::timeServer, server);
}

void ClockPanel::refresh() {
    const QString locale = viewModel_.interfaceLocale();
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    const bool corrected = viewModel_.clock().correction() != Seconds(0);
    const ClockExplanation explanation =
        explainClock(line_.check().report(), line_.check().configuredServer(), corrected, locale);
    setWindowTitle(text("clockPanel.title"));
    measured_->setText(explanation.measured.join(QLatin1Char('\n')));
    meaning_->setText(explanation.meaning);
    fix_->setText(explanation.fix);
    fix_->setHidden(explanation.fix.isEmpty());
    commands_->setText(explanation.commands.join(QLatin1Char('\n')));
    commands_->setHidden(explanation.commands.isEmpty());
    serverLabel_->setText(text("clockPanel.server"));
    server_->setAccessibleName(text("clockPanel.server"));
    correct_->setText(text("clockPanel.correct"));
    checkNow_->setText(checking_ ? text("clockPanel.checking") : text("Check Now"));
    checkNow_->setEnabled(!checking_);
    close_->setText(text("Close"));
}

QString ClockPanel::measuredText() const {
    return measured_->text();
}
QString ClockPanel::meaningText() const {
    return meaning_->text();
}
QString ClockPanel::fixText() const {
    return fix_->isHidden() ? QString() : fix_->text() + QLatin1Char('\n') + commands_->text();
}
