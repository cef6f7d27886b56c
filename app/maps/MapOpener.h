#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/maps/MapKind.h"
#include "app/maps/MapWindowKey.h"
#include "app/state/text/LocalizedMessage.h"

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

    // Empty when there is nothing to report; in the locale of the last open() unless given one
    // (a window that switched language writes the same error again in the new one).
    QString mapLoadError() const { return mapLoadError_.text(locale_); }
    QString mapLoadError(const QString& locale) const { return mapLoadError_.text(locale); }
    bool isLoading(MapKind kind) const;

    // Forgets the error (a fresh window shows none).
    void clearError() { setMapLoadError({}); }

    // locale is the interface locale the error is first written in. Ignored while the same
    // kind is still loading.
    void open(MapKind kind, const EclipseElements& eclipse, const QString& locale);

signals:
    void mapLoadErrorChanged();
    void loadingChanged(MapKind kind);
    void openMapWindowRequested(const MapWindowKey& key);

private:
    void setMapLoadError(LocalizedMessage error);
    void setLoading(MapKind kind, bool loading);

    LocalizedMessage mapLoadError_;
    QString locale_ = QStringLiteral("en");
    bool loadingOrthographic_ = false;
    bool loadingAnimated_ = false;
};
