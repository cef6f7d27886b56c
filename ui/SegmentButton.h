#pragma once

#include <QPushButton>

// One segment of a choice among a few (an exclusive QButtonGroup of these): the chosen one is
// filled with the palette's highlight and its text drawn in the highlighted-text colour, the
// others in the base and text colours, so which is chosen shows in light and dark alike and
// whatever the style. Colours come from the palette at each paint, so a change of appearance shows
// at once. Keyboard and screen readers meet a checkable push button.
class SegmentButton : public QPushButton {
    Q_OBJECT
  public:
    explicit SegmentButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};
