#include "app/windows/SettingsWriteAlert.h"

#include "app/state/text/LanguageOverride.h"
#include "app/state/text/Localized.h"
#include "platform/settings/SettingsStore.h"
#include "ui/InterfaceLanguage.h"

#include <QMessageBox>

SettingsWriteAlert::SettingsWriteAlert(QWidget* window, SettingsStore& settings)
    : QObject(window), window_(window), settings_(settings) {
    // Writes happen in the middle of other changes; the message waits for them to finish.
    settings_.setWriteFailureObserver([this] {
        QMetaObject::invokeMethod(this, &SettingsWriteAlert::tell, Qt::QueuedConnection);
    });
}

SettingsWriteAlert::~SettingsWriteAlert() {
    settings_.setWriteFailureObserver(nullptr);
}

QMessageBox* SettingsWriteAlert::message() const {
    return message_;
}

void SettingsWriteAlert::tell() {
    if (told_)
        return;
    told_ = true;
    message_ =
        new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, window_);
    message_->setTextFormat(Qt::PlainText);
    const auto label = [box = message_](const std::optional<QString>& locale) {
        const QString language = locale.value_or(QString());
        box->setWindowTitle(localized(QStringLiteral("settings.writeFailed.title"), language));
        box->setText(localized(QStringLiteral("settings.writeFailed.message"), language));
    };
    label(LanguageOverride::read(settings_).interfaceLocale());
    // Still open after a language switch, it reads in the new language.
    InterfaceLanguage::follow(message_, label);
    message_->setAttribute(Qt::WA_DeleteOnClose);
    message_->setWindowModality(Qt::WindowModal);
    message_->open();
}
