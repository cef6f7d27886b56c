#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QWidget>

// The field display's countdown: one line of fixed-pitch digits as large as its space allows.
// Setting a text of the same length repaints only the characters that changed, each copied from
// a picture of its glyph made once per size and colour (glyphs this large are otherwise drawn
// from their outlines at every tick); a new length fits the size again. Assistive technology reads
// it as static text named by its whole seconds, told of a change once a second.
class FieldCountdown : public QWidget {
    Q_OBJECT
  public:
    explicit FieldCountdown(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The height of the digits as drawn (from the top of a 0 to its bottom), in pixels.
    int digitHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fit();
    QPointF origin() const;
    const QPixmap& glyph(QChar c);

    QString text_;
    QFont font_;
    double advance_ = 0; // of every character, the font being fixed pitch
    double ascent_ = 0;
    double height_ = 0;
    bool fixedPitch_ = true;       // else every change repaints the whole line
    QHash<QChar, QPixmap> glyphs_; // for the current font, colour and pixel ratio
};
