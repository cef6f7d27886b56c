#pragma once

#include <QProxyStyle>

// The application's style: Fusion, with the boxes of check boxes and radio buttons outlined in
// the palette's secondary text colour. Fusion outlines them in a shade of the window colour,
// 1.7:1 against a light window and 1.2:1 against a dark one: an unchecked box all but vanishes.
// Controls need 3:1 against what is around them.
class AppearanceStyle : public QProxyStyle {
    Q_OBJECT
  public:
    AppearanceStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
