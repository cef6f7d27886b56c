#include "ui/HelpMenu.h"

#include "core/version/DistributionChannel.h"
#include "ui/InterfaceLanguage.h"
#include "ui/UiStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace {

// At most one check or update alert at a time, across every window's Help menu.
bool checkRunning = false;

struct OpenAlert {
    QPointer<QMessageBox> box;
    UpdateCheckResult result;
    QString appName;
    QPushButton* primary = nullptr;
    QPushButton* secondary = nullptr;
};
std::optional<OpenAlert>& openAlertState() {
    static std::optional<OpenAlert> state;
    return state;
}

void applyContent(OpenAlert& alert, const std::optional<QString>& locale) {
    const UpdateCheckAlertContent content(alert.result, alert.appName, locale);
    alert.box->setWindowTitle(alert.appName);
    alert.box->setText(content.title);
    alert.box->setInformativeText(content.message);
    alert.primary->setText(content.primaryButton);
    if (alert.secondary && content.secondaryButton)
        alert.secondary->setText(*content.secondaryButton);
}

void showAlert(const UpdateCheckResult& result, const QString& appName,
               const std::optional<QString>& askedLocale) {
    // A check that ends after a language switch reports in the new language.
    const std::optional<QString> locale = InterfaceLanguage::announced().value_or(askedLocale);
    const UpdateCheckAlertContent content(result, appName, locale);
    auto* box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("updateCheckAlert"));
    // The version file's texts never reach the alert as markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(std::holds_alternative<UpdateCheckResult::Failed>(result.value)
                     ? QMessageBox::Warning
                     : QMessageBox::Information);
    box->setWindowModality(Qt::ApplicationModal);
    OpenAlert alert{box, result, appName, nullptr, nullptr};
    alert.primary = box->addButton(content.primaryButton, QMessageBox::AcceptRole);
    if (content.secondaryButton)
        alert.secondary = box->addButton(*content.secondaryButton, QMessageBox::RejectRole);
    box->setDefaultButton(alert.primary);
    box->setEscapeButton(alert.secondary ? static_cast<QAbstractButton*>(alert.secondary)
                                         : alert.primary);
    openAlertState() = alert;
    applyContent(*openAlertState(), locale);
    InterfaceLanguage::follow(box, [](const std::optional<QString>& switched) {
        if (openAlertState() && openAlertState()->box)
            applyContent(*openAlertState(), switched);
    });
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, primary = alert.primary, download = content.downloadURL] {
                         if (box->clickedButton() == primary && download)
                             openWebAddress(*download);
                         openAlertState().reset();
                         checkRunning = false;
                     });
    // The alert comes forward even when another application is active.
    box->show();
    box->raise();
    box->activateWindow();
}

} // namespace

UpdateCheckAlertContent::UpdateCheckAlertContent(const UpdateCheckResult& result,
                                                 const QString& appName,
                                                 const std::optional<QString>& locale) {
    auto text = [&](const char* key) { return uiText(QString::fromUtf8(key), locale); };
    if (const auto* current = std::get_if<UpdateCheckResult::UpToDate>(&result.value)) {
        title = text("update.current.title").arg(appName);
        message = text("update.current.message").arg(current->installed.display());
        primaryButton = text("update.ok");
    } else if (const auto* available =
                   std::get_if<UpdateCheckResult::UpdateAvailable>(&result.value)) {
        title = text("update.available.title").arg(appName);
        message = text("update.available.message")
                      .arg(available->installed.display(), available->online.display());
        primaryButton = text("update.available.download");
        secondaryButton = text("update.available.later");
        downloadURL = available->download;
    } else {
        const UpdateCheckFailure failure =
            std::get<UpdateCheckResult::Failed>(result.value).failure;
        title = text("update.failed.title");
        switch (failure.kind) {
        case UpdateCheckFailure::Kind::unreadable:
            message = text("update.failed.unreadable");
            break;
        case UpdateCheckFailure::Kind::network:
            message = text("update.failed.network");
            break;
        case UpdateCheckFailure::Kind::httpStatus:
            message = text("update.failed.http").arg(QString::number(failure.status));
            break;
        }
        primaryButton = text("update.ok");
    }
}

bool openWebAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(address);
}

TamberlynHelpCommand::TamberlynHelpCommand(QMenu* menu, Options options)
    : QObject(menu), menu_(menu), options_(std::move(options)) {
    if (options_.showsToolbarHelp) {
        toolbarHelp_ = menu_->addAction(QString());
        toolbarHelp_->setObjectName(QStringLiteral("toolbarHelpAction"));
        // Ctrl+? (typed as Ctrl+Shift+/ on most keyboards) and the desktop's help key, F1.
        // One sequence per key press: two that match the same press would make it ambiguous.
        toolbarHelp_->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence::HelpContents});
        connect(toolbarHelp_, &QAction::triggered, this, [this] {
            if (options_.openToolbarHelp)
                options_.openToolbarHelp();
        });
        menu_->addSeparator();
    }
    homepage_ = menu_->addAction(QString());
    connect(homepage_, &QAction::triggered, this,
            [this] { openWebAddress(TamberlynSite::homepage(options_.app)); });
    group_ = menu_->addAction(QString());
    connect(group_, &QAction::triggered, this, [] { openWebAddress(TamberlynSite::group()); });
    if (DistributionChannel::allowsUpdateChecks(options_.allowsUpdateChecks,
                                                DistributionChannel::hasAppStoreReceipt())) {
        menu_->addSeparator();
        update_ = menu_->addAction(QString());
        update_->setMenuRole(QAction::ApplicationSpecificRole);
        connect(update_, &QAction::triggered, this,
                [this] { checkForUpdates(options_.appName, options_.app, options_.locale); });
    }
    retranslate();
}

void TamberlynHelpCommand::setLocale(const std::optional<QString>& locale) {
    options_.locale = locale;
    retranslate();
}

void TamberlynHelpCommand::retranslate() {
    const auto& locale = options_.locale;
    menu_->setTitle(uiText(QStringLiteral("help.button"), locale));
    if (toolbarHelp_)
        toolbarHelp_->setText(
            uiText(QStringLiteral("help.menuItem"), locale).arg(options_.appName));
    homepage_->setText(uiText(QStringLiteral("help.homepage"), locale).arg(options_.appName));
    group_->setText(uiText(QStringLiteral("help.group"), locale));
    if (update_)
        update_->setText(uiText(QStringLiteral("update.menu"), locale));
}

void TamberlynHelpCommand::checkForUpdates(const QString& appName, TamberlynSite::App app,
                                           const std::optional<QString>& locale,
                                           const UpdateCheck::Fetch& fetch) {
    if (checkRunning)
        return;
    checkRunning = true;
    UpdateCheck::check(app, VersionNumber::installed(), fetch,
                       [appName, locale](const UpdateCheckResult& result) {
                           // Ending the application meanwhile ends the check too.
                           if (QCoreApplication::closingDown())
                               return;
                           showAlert(result, appName, locale);
                       });
}

bool TamberlynHelpCommand::isCheckRunning() {
    return checkRunning;
}

QMessageBox* TamberlynHelpCommand::openAlert() {
    const auto& alert = openAlertState();
    return alert ? alert->box.data() : nullptr;
}
