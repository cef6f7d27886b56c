#pragma once

#include "app/maps/MapWindowKey.h"

#include <QLabel>
#include <QWidget>

class QMovie;

// A plain window showing one cached map image, scaled to fit; animated maps play. Opened by the
// map buttons once the image is in the cache, and again at the next launch: it keeps itself in
// the list of open map windows and remembers its frame per kind and eclipse date.
class MapImageWindow : public QWidget {
    Q_OBJECT
  public:
    // Null when the cache holds no readable image for the key. A window already open for the
    // key comes to the front instead.
    static MapImageWindow* open(const MapWindowKey& key, const QString& title);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    MapImageWindow(const MapWindowKey& key, const QByteArray& data, const QString& title);
    void rescale();
    void saveFrame();

    MapWindowKey key_;
    QLabel* view_;
    QByteArray data_;
    QPixmap still_;
    QMovie* movie_ = nullptr;
    QSize movieSize_;
};
