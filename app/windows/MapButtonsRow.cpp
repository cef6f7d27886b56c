#include "app/windows/MapButtonsRow.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/maps/MapOpener.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/windows/AppColors.h"
#include "app/windows/BusyIndicator.h"
#include "app/windows/FlowLayout.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/MapImageWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

MapButtonsRow::MapButtonsRow(CorvexaViewModel& viewModel, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), opener_(new MapOpener(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* buttons = new FlowLayout(nullptr, 8);
    auto button = [&](BusyIndicator** busy) {
        auto* created = new QPushButton;
        created->setProperty(MainWindowParts::basePixelSizeProperty, basePixelSize);
        if (busy) {
            *busy = new BusyIndicator(12, created);
            (*busy)->hide();
        }
        buttons->addWidget(created);
        return created;
    };
    orthographic_ = button(&orthographicBusy_);
    animated_ = button(&animatedBusy_);
    interactive_ = button(nullptr);
    path_ = button(nullptr);
    layout->addLayout(buttons);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("mapError"));
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setProperty(MainWindowParts::basePixelSizeProperty, errorPixelSize);
    error_->hide();
    layout->addWidget(error_);

    connect(orthographic_, &QPushButton::clicked, this, [this] { openMap(true); });
    connect(animated_, &QPushButton::clicked, this, [this] { openMap(false); });
    connect(interactive_, &QPushButton::clicked, this, &MapButtonsRow::openInteractiveMap);
    connect(path_, &QPushButton::clicked, this, &MapButtonsRow::pathRequested);
    connect(opener_, &MapOpener::loadingChanged, this, &MapButtonsRow::refresh);
    connect(opener_, &MapOpener::mapLoadErrorChanged, this, [this] {
        refresh();
        emit errorChanged();
    });
    connect(opener_, &MapOpener::openMapWindowRequested, this,
            [this](const MapWindowKey& key) { MapImageWindow::open(key, viewModel_); });
    retranslate();
}

void MapButtonsRow::retranslate() {
    const QString locale = viewModel_.interfaceLocale();
    orthographic_->setText(localized(QStringLiteral("Orthographic Map"), locale));
    animated_->setText(localized(QStringLiteral("Animated Map"), locale));
    interactive_->setText(localized(QStringLiteral("Interactive Google Map"), locale));
    path_->setText(localized(QStringLiteral("pathWindow.button"), locale));
    refresh();
}

void MapButtonsRow::clearError() {
    opener_->clearError();
}

QString MapButtonsRow::errorText() const {
    return error_->isHidden() ? QString() : error_->text();
}

void MapButtonsRow::refresh() {
    const bool orthographicLoading = opener_->isLoading(MapKind::orthographic);
    const bool animatedLoading = opener_->isLoading(MapKind::animated);
    orthographic_->setEnabled(!orthographicLoading);
    animated_->setEnabled(!animatedLoading);
    // A loading button keeps its size and hides its title under the spinner.
    auto showBusy = [](QPushButton* button, BusyIndicator* busy, bool loading) {
        busy->setVisible(loading);
        busy->move((button->width() - busy->width()) / 2, (button->height() - busy->height()) / 2);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText,
                         loading ? Qt::transparent
                                 : QApplication::palette().color(QPalette::ButtonText));
        palette.setColor(
            QPalette::Disabled, QPalette::ButtonText,
            loading ? Qt::transparent
                    : QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
        button->setPalette(palette);
    };
    showBusy(orthographic_, orthographicBusy_, orthographicLoading);
    showBusy(animated_, animatedBusy_, animatedLoading);
    const QString error = opener_->mapLoadError(viewModel_.interfaceLocale());
    error_->setText(error);
    error_->setHidden(error.isEmpty());
    QPalette colours = error_->palette();
    colours.setColor(QPalette::WindowText,
                     AppColors::warningText(AppColors::isDark(QApplication::palette())));
    error_->setPalette(colours);
}

void MapButtonsRow::openMap(bool orthographic) {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (selected)
        opener_->open(orthographic ? MapKind::orthographic : MapKind::animated, *selected,
                      viewModel_.interfaceLocale());
}

void MapButtonsRow::openInteractiveMap() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (!selected)
        return;
    const QUrl address(QString::fromStdString(selected->googleMapURL), QUrl::StrictMode);
    // Only web addresses go to the desktop; anything else in the catalog is ignored.
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && !address.host().isEmpty() && (scheme == "http" || scheme == "https"))
        QDesktopServices::openUrl(address);
}

void MapButtonsRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Which of the two arrives first after a theme switch differs between windows and children.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        refresh();
}
