#pragma once

#include <QLabel>
#include <QWidget>

// A label for text that is shown as it is (plain text, never markup) and wraps, named for the
// checks and for assistive technology's tree.
QLabel* plainTextLabel(const QString& objectName);

// The application's name with the maker's byline: side by side on one baseline when they fit,
// else the byline under the name in a smaller size.
class HeaderView : public QWidget {
    Q_OBJECT
  public:
    explicit HeaderView(QWidget* parent = nullptr);
    void setTexts(const QString& name, const QString& byline);
    void setScale(double scale);
    bool isOnOneLine() const { return fitsOnOneLine(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool fitsOnOneLine(int width) const;
    QFont nameFont() const;
    QFont bylineFont(bool oneLine) const;

    QString name_;
    QString byline_;
    double scale_ = 1;
};

// One line of bold text that shrinks down to a minimum factor of its size when it is too long,
// and is cut with an ellipsis beyond that. Always plain text.
class ShrinkingLabel : public QWidget {
    Q_OBJECT
  public:
    ShrinkingLabel(int pixelSize, double minimumFactor, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setScale(double scale);
    // The factor the text is drawn at for the current width (1 when it fits).
    double shrinkFactor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont fontAt(double factor) const;

    QString text_;
    int pixelSize_;
    double minimumFactor_;
    double scale_ = 1;
};
