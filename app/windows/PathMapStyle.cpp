#include "app/windows/PathMapStyle.h"

#include <QPen>

PathMapStyle PathMapStyle::of(bool dark, bool annular) {
    PathMapStyle s;
    if (dark) {
        s.sea = QColor(0x17, 0x22, 0x2e);
        s.land = QColor(0x33, 0x38, 0x3d);
        s.coast = QColor(0x7d, 0x86, 0x8f);
        s.border = QColor(0x5c, 0x64, 0x6c);
        s.graticule = QColor(255, 255, 255, 40);
        s.text = QColor(0xf2, 0xf2, 0xf2);
        s.halo = QColor(0x10, 0x14, 0x18);
        s.partial = QColor(0x6c, 0xb4, 0xff);
        s.riseSet = QColor(0xc0, 0x9a, 0xff);
        s.horizon = QColor(0xb0, 0xb8, 0xc0);
        s.contour = QColor(0x4f, 0x8f, 0xc9);
        s.pathFill = annular ? QColor(255, 170, 60, 110) : QColor(255, 214, 110, 95);
        s.limit = annular ? QColor(0xff, 0xaa, 0x3c) : QColor(0xff, 0xd6, 0x6e);
        s.centre = QColor(0xff, 0x6b, 0x5e);
        s.marker = QColor(0xff, 0xff, 0xff);
        s.observer = QColor(0x5e, 0xe0, 0x8a);
        s.place = QColor(0xd0, 0xd0, 0xd0);
        return s;
    }
    s.sea = QColor(0xd6, 0xe6, 0xf2);
    s.land = QColor(0xf5, 0xf2, 0xe9);
    s.coast = QColor(0x7c, 0x78, 0x70);
    s.border = QColor(0xa9, 0xa4, 0x9b);
    s.graticule = QColor(0, 0, 0, 40);
    s.text = QColor(0x1a, 0x1a, 0x1a);
    s.halo = QColor(0xff, 0xff, 0xff);
    s.partial = QColor(0x1f, 0x5f, 0xae);
    s.riseSet = QColor(0x7a, 0x3f, 0xb8);
    s.horizon = QColor(0x5f, 0x66, 0x6d);
    s.contour = QColor(0x4d, 0x82, 0xb8);
    s.pathFill = annular ? QColor(230, 120, 20, 90) : QColor(30, 30, 40, 80);
    s.limit = annular ? QColor(0xb3, 0x58, 0x00) : QColor(0x20, 0x20, 0x28);
    s.centre = QColor(0xc6, 0x28, 0x28);
    s.marker = QColor(0x00, 0x00, 0x00);
    s.observer = QColor(0x0b, 0x7a, 0x35);
    s.place = QColor(0x4a, 0x4a, 0x4a);
    return s;
}

void drawHaloText(QPainter& painter, const QPointF& at, const QString& text,
                  const PathMapStyle& style, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
    QPainterPath path;
    path.addText(at, font, text);
    painter.setPen(QPen(style.halo, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.text);
    painter.drawPath(path);
}
