#include "app/windows/MapWindowContent.h"

#include "app/maps/MapImageCache.h"
#include "app/maps/MapKind.h"
#include "app/state/text/Localized.h"
#include "app/windows/BusyIndicator.h"
#include "app/windows/MapImageView.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

MapWindowContent::MapWindowContent(const MapWindowKey& key, const QString& locale, QWidget* parent)
    : QWidget(parent), key_(key), locale_(locale), pages_(new QStackedLayout(this)),
      image_(new MapImageView(MapKinds::baseSize(key.kind))), progressPage_(new QWidget),
      progress_(new BusyIndicator(32)), failure_(new QLabel) {
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->addWidget(image_);

    auto* progressLayout = new QVBoxLayout(progressPage_);
    progressLayout->addWidget(progress_, 0, Qt::AlignCenter);
    pages_->addWidget(progressPage_);

    // The message quotes the map title, which comes from the catalog: never rich text.
    failure_->setTextFormat(Qt::PlainText);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setWordWrap(true);
    failure_->setMargin(20);
    failure_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pages_->addWidget(failure_);

    if (const auto map = MapImageCache::source(key_)) {
        // A cache file that does not decode (cut short, or an error page an older version kept)
        // is not a map: the window downloads it again rather than stay blank.
        if (const auto cached = MapImageCache::cachedData(*map))
            hasImage_ = image_->setData(*cached);
    }
    refresh();
}

MapWindowContent::~MapWindowContent() {
    cancelLoading();
}

MapWindowContent::State MapWindowContent::state() const {
    if (hasImage_)
        return State::image;
    return downloadFailed_ ? State::failed : State::loading;
}

QString MapWindowContent::title() const {
    return MapKinds::title(key_.kind, key_.eclipseDate, locale_);
}

QString MapWindowContent::failureText() const {
    if (!downloadFailed_)
        return {};
    if (downloadError_)
        return MapImageCache::downloadFailureMessage(*downloadError_, title(), locale_);
    return localized(QStringLiteral("content.error.downloadFailed"), locale_).arg(title());
}

void MapWindowContent::setLocale(const QString& locale) {
    if (locale_ == locale)
        return;
    locale_ = locale;
    refresh();
}

void MapWindowContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startLoading();
}

void MapWindowContent::startLoading() {
    if (loadingStarted_ || hasImage_)
        return;
    loadingStarted_ = true;
    const auto map = MapImageCache::source(key_);
    if (!map) {
        fail(std::nullopt);
        return;
    }
    download_ =
        MapImageCache::download(*map, this, [this](const MapImageCache::MapDownloadResult& result) {
            if (!download_)
                return; // abandoned
            download_.reset();
            if (const auto* error = std::get_if<HttpError>(&result))
                fail(*error);
            else
                showImage(std::get<QByteArray>(result));
        });
}

void MapWindowContent::cancelLoading() {
    if (const std::shared_ptr<HttpTask> download = std::exchange(download_, nullptr))
        download->cancel();
}

void MapWindowContent::showImage(const QByteArray& data) {
    if (!image_->setData(data)) {
        fail(MapImageCache::notAMapError(200));
        return;
    }
    hasImage_ = true;
    refresh();
    // Ready for the zoom keys, as a window opened with its image is.
    if (isActiveWindow())
        image_->setFocus(Qt::OtherFocusReason);
    emit stateChanged();
}

void MapWindowContent::fail(std::optional<HttpError> error) {
    downloadFailed_ = true;
    downloadError_ = std::move(error);
    refresh();
    emit stateChanged();
}

void MapWindowContent::refresh() {
    const QString mapTitle = title();
    image_->setAccessibleName(mapTitle);
    const QString help = localized(QStringLiteral("map.zoomHelp"), locale_);
    image_->setAccessibleDescription(help);
    image_->setToolTip(help);
    progress_->setAccessibleName(
        localized(QStringLiteral("map.downloading"), locale_).arg(mapTitle));
    failure_->setText(failureText());
    switch (state()) {
    case State::image:
        pages_->setCurrentWidget(image_);
        break;
    case State::loading:
        pages_->setCurrentWidget(progressPage_);
        break;
    case State::failed:
        pages_->setCurrentWidget(failure_);
        break;
    }
}
