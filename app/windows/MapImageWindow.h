#pragma once

#include "app/maps/MapWindowKey.h"

#include <QLabel>
#include <QWidget>

class QMovie;

// A plain window showing one cached map image, scaled to fit; animated maps play. Opened by the
// map buttons once the image is in the cache.
class MapImageWindow : public QWidget {
    Q_OBJECT
  public:
    // Null when the cache holds no readable image for the key.
    static MapImageWindow* open(const MapWindowKey& key, const QString& title);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    MapImageWindow(const QByteArray& data, const QString& title);
    void rescale();

    QLabel* view_;
    QByteArray data_;
    QPixmap still_;
    QMovie* movie_ = nullptr;
    QSize movieSize_;
};
