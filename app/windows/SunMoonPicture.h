#pragma once

#include "app/windows/SummaryModel.h"

#include <QWidget>

// The Sun and the Moon as they stand at the shown maximum; with a corona when the Moon covers
// the whole Sun. The widget only reserves the picture's place in the layout and carries its
// spoken description: the card draws it, because a total-looking picture spills 12 points of
// corona beyond the 104 × 104 that the layout reserves.
class SunMoonPicture : public QWidget {
    Q_OBJECT
  public:
    explicit SunMoonPicture(QWidget* parent = nullptr);
    void setDrawing(const SunMoonDrawing& drawing);
    const SunMoonDrawing& drawing() const { return drawing_; }

    // The space the layout reserves (the frame less its padding on both sides).
    QSize sizeHint() const override;

    // Draws the picture into a canvas of the frame's size, at scale 1.
    static void draw(QPainter& painter, const SunMoonDrawing& drawing, QSizeF size,
                     const QColor& foreground);

    void setScale(double scale);

  private:
    double scale_ = 1;
    SunMoonDrawing drawing_;
};
