#pragma once

#include <QTimer>
#include <QWidget>

// A small spinning arc that stands in for a button's title or symbol while its work runs.
class BusyIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit BusyIndicator(int diameter = 14, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(diameter_, diameter_); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int diameter_;
    int angle_ = 0;
    QTimer timer_;
};
