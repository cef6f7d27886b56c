#include "ui/AboutPanel.h"

#include "core/text/LibraryStrings.h"
#include "core/version/AppVersion.h"
#include "core/version/TamberlynSite.h"
#include "ui/HelpMenu.h"
#include "ui/UiStrings.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int panelWidth = 284;

QLabel* label(int pixelSize, bool bold, Qt::TextFormat format = Qt::PlainText) {
    auto* label = new QLabel;
    label->setTextFormat(format);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    if (format != Qt::PlainText) {
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, label,
                         [](const QString& link) { openWebAddress(QUrl(link)); });
    }
    return label;
}

class AboutPanelWindow : public QDialog {
  public:
    AboutPanelWindow()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint) {
        setObjectName(QStringLiteral("aboutPanel"));
        WindowChrome::setUpSecondaryWindow(this);
        setFixedWidth(panelWidth);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->setSpacing(4);
        icon_ = new QLabel;
        icon_->setAlignment(Qt::AlignHCenter);
        const QIcon appIcon = QApplication::windowIcon().isNull()
                                  ? QIcon(QStringLiteral(":/ui/icons/TamberlynLogo.svg"))
                                  : QApplication::windowIcon();
        icon_->setPixmap(appIcon.pixmap(64, 64));
        layout->addWidget(icon_);
        layout->addSpacing(6);
        name_ = label(15, true);
        layout->addWidget(name_);
        appVersion_ = label(11, false);
        appVersion_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(appVersion_);
        libraryVersion_ = label(11, false);
        layout->addWidget(libraryVersion_);
        layout->addSpacing(8);

        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("acknowledgementsScroll"));
        scroll->setFixedHeight(190);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFrameShape(QFrame::Box);
        scroll->setBackgroundRole(QPalette::Base);
        auto* inner = new QWidget;
        inner->setBackgroundRole(QPalette::Base);
        auto* innerLayout = new QVBoxLayout(inner);
        innerLayout->setContentsMargins(8, 8, 8, 8);
        innerLayout->setSpacing(4);
        dedication_ = label(10, true);
        heading_ = label(11, true);
        acknowledgements_ = label(10, false, Qt::MarkdownText);
        for (QLabel* part : {dedication_, heading_, acknowledgements_}) {
            part->setAlignment(Qt::AlignLeft);
            innerLayout->addWidget(part);
        }
        innerLayout->addStretch(1);
        scroll->setWidget(inner);
        layout->addWidget(scroll);
        layout->addSpacing(8);
        copyright_ = label(11, false, Qt::MarkdownText);
        layout->addWidget(copyright_);
        layout->addSpacing(6);

        logo_ = new QToolButton;
        logo_->setObjectName(QStringLiteral("makerLogo"));
        logo_->setIcon(QIcon(QStringLiteral(":/ui/icons/TamberlynLogo.svg")));
        logo_->setIconSize(QSize(64, 64));
        logo_->setAutoRaise(true);
        logo_->setCursor(Qt::PointingHandCursor);
        logo_->setAccessibleName(QStringLiteral("Tamberlyn"));
        QObject::connect(logo_, &QToolButton::clicked, logo_,
                         [] { openWebAddress(TamberlynSite::group()); });
        layout->addWidget(logo_, 0, Qt::AlignHCenter);
    }

    void setContent(const AboutPanel::Lines& lines, const QString& acknowledgements,
                    const std::optional<QString>& dedication,
                    const std::optional<QString>& locale) {
        setWindowTitle(uiText(QStringLiteral("about.menuItem"), locale).arg(lines.appName));
        name_->setText(lines.appName);
        appVersion_->setText(lines.appVersion);
        libraryVersion_->setText(lines.libraryVersion);
        dedication_->setText(dedication.value_or(QString()));
        dedication_->setVisible(dedication.has_value());
        heading_->setText(lines.heading);
        acknowledgements_->setText(AcknowledgementsText::attributed(acknowledgements));
        copyright_->setText(lines.copyright);
        logo_->setToolTip(TamberlynSite::group().toString());
        adjustSize();
    }

  private:
    QLabel* icon_;
    QLabel* name_;
    QLabel* appVersion_;
    QLabel* libraryVersion_;
    QLabel* dedication_;
    QLabel* heading_;
    QLabel* acknowledgements_;
    QLabel* copyright_;
    QToolButton* logo_;
};

QPointer<AboutPanelWindow>& panel() {
    static QPointer<AboutPanelWindow> window;
    return window;
}

} // namespace

namespace AcknowledgementsText {
QString attributed(const QString& markdown) {
    // A single line break ends a line, as it does in the source tables; a blank line still
    // starts a new paragraph.
    static const QRegularExpression lone(QStringLiteral("(?<!\n)\n(?!\n)"));
    QString kept = markdown;
    kept.replace(lone, QStringLiteral("  \n"));
    return kept;
}
} // namespace AcknowledgementsText

namespace AboutPanel {

Lines Lines::make(const QString& appName, const std::optional<QString>& locale) {
    return {appName, AppVersion::display(locale), LibraryInfo::aboutLine(locale),
            uiText(QStringLiteral("about.acknowledgementsTitle"), locale),
            uiText(QStringLiteral("about.copyright"), locale)};
}

void show(const QString& appName, const QString& acknowledgements,
          const std::optional<QString>& dedication, const std::optional<QString>& locale) {
    const Lines lines = Lines::make(appName, locale);
    bool created = false;
    if (!panel()) {
        panel() = new AboutPanelWindow;
        created = true;
    }
    panel()->setContent(lines, acknowledgements, dedication, locale);
    if (created) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = panel()->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            panel()->move(frame.topLeft());
        }
    }
    panel()->show();
    panel()->raise();
    panel()->activateWindow();
}

void refreshIfShown(const QString& appName, const QString& acknowledgements,
                    const std::optional<QString>& dedication,
                    const std::optional<QString>& locale) {
    if (panel() && panel()->isVisible())
        panel()->setContent(Lines::make(appName, locale), acknowledgements, dedication, locale);
}

QWidget* window() {
    return panel();
}

} // namespace AboutPanel

AboutCommand::AboutCommand(QMenu* menu, Options options)
    : QObject(menu), options_(std::move(options)) {
    about_ = menu->addAction(QString());
    about_->setObjectName(QStringLiteral("aboutAction"));
    about_->setMenuRole(QAction::AboutRole);
    connect(about_, &QAction::triggered, this, [this] {
        AboutPanel::show(options_.appName, options_.acknowledgements, options_.dedication,
                         options_.locale);
    });
    // Qt's own notice, which its licence asks applications to make reachable.
    aboutQt_ = menu->addAction(QString());
    aboutQt_->setMenuRole(QAction::AboutQtRole);
    connect(aboutQt_, &QAction::triggered, qApp, &QApplication::aboutQt);
    retranslate();
}

void AboutCommand::setTexts(const QString& acknowledgements, const std::optional<QString>& locale) {
    options_.acknowledgements = acknowledgements;
    options_.locale = locale;
    retranslate();
}

void AboutCommand::retranslate() {
    about_->setText(
        uiText(QStringLiteral("about.menuItem"), options_.locale).arg(options_.appName));
    aboutQt_->setText(
        uiText(QStringLiteral("about.menuItem"), options_.locale).arg(QStringLiteral("Qt")));
}
