#pragma once

#include "core/version/TamberlynSite.h"
#include "core/version/UpdateCheck.h"

#include <QMenu>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

class QMessageBox;

// The texts of the alert that reports one update check.
struct UpdateCheckAlertContent {
    QString title;
    QString message;
    QString primaryButton;
    std::optional<QString> secondaryButton;
    // Opened when the primary button is chosen.
    std::optional<QUrl> downloadURL;

    UpdateCheckAlertContent(const UpdateCheckResult& result, const QString& appName,
                            const std::optional<QString>& locale);
};

// Hands an address to the desktop (the web browser); only http and https addresses go out.
bool openWebAddress(const QUrl& address);

// The Help menu of every window: the toolbar help, the product's and the maker's web pages, and
// (for builds that update themselves from the maker's site) the update check with its alert.
class TamberlynHelpCommand : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QString appName;
        TamberlynSite::App app = TamberlynSite::App::corvexa;
        std::optional<QString> locale;
        bool allowsUpdateChecks = true;
        bool showsToolbarHelp = true;
        // Opens (or brings forward) the toolbar help window.
        std::function<void()> openToolbarHelp;
    };

    // Fills menu, which it relabels from then on.
    TamberlynHelpCommand(QMenu* menu, Options options);
    void setLocale(const std::optional<QString>& locale);

    QAction* toolbarHelpAction() const { return toolbarHelp_; }
    QAction* homepageAction() const { return homepage_; }
    QAction* groupAction() const { return group_; }
    // Null when this build offers no update check.
    QAction* updateAction() const { return update_; }

    // Runs the update check and reports it in a modal alert. Does nothing while a check or its
    // alert is under way anywhere in the process. fetch stands in for the network in tests.
    static void checkForUpdates(const QString& appName, TamberlynSite::App app,
                                const std::optional<QString>& locale,
                                const UpdateCheck::Fetch& fetch = UpdateCheck::fetchOverTheNetwork);
    static bool isCheckRunning();
    // The open update alert, if any. It follows the language the host announces
    // (InterfaceLanguage), as does one that a running check opens later.
    static QMessageBox* openAlert();

  private:
    void retranslate();

    QMenu* menu_;
    Options options_;
    QAction* toolbarHelp_ = nullptr;
    QAction* homepage_ = nullptr;
    QAction* group_ = nullptr;
    QAction* update_ = nullptr;
};
