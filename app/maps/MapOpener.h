#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/maps/MapKind.h"
#include "app/maps/MapWindowKey.h"

#include <QObject>
#include <QString>

// The main window's map buttons: a cached map opens at once; another is downloaded into the
// cache first while its button shows it is loading, and a failure becomes the error text shown
// under the buttons. Opening the window itself is the host's job (openMapWindowRequested).
// Main thread only.
class MapOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Empty when there is nothing to report.
    QString mapLoadError() const { return mapLoadError_; }
    bool isLoading(MapKind kind) const;

    // locale is the interface locale of the error and title texts. Ignored while the same
    // kind is still loading.
    void open(MapKind kind, const EclipseElements& eclipse, const QString& locale);

signals:
    void mapLoadErrorChanged();
    void loadingChanged(MapKind kind);
    void openMapWindowRequested(const MapWindowKey& key);

private:
    void setMapLoadError(const QString& text);
    void setLoading(MapKind kind, bool loading);

    QString mapLoadError_;
    bool loadingOrthographic_ = false;
    bool loadingAnimated_ = false;
};
