#include "app/windows/FieldCountdown.h"

#include "app/timing/TimeTexts.h"
#include "app/windows/AccessibleWidgets.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {
// A little room either side, so the outer digits never touch the screen's edge.
constexpr double sideMargin = 0.03;
} // namespace

FieldCountdown::FieldCountdown(QWidget* parent)
    : QWidget(parent), font_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {
    AccessibleWidgets::install();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    font_.setWeight(QFont::Medium);
}

QSize FieldCountdown::sizeHint() const {
    return {200, 100};
}

QSize FieldCountdown::minimumSizeHint() const {
    return {50, 40};
}

void FieldCountdown::setText(const QString& text) {
    if (text == text_)
        return;
    const bool sameLength = text.size() == text_.size();
    // The characters from the first that changed onwards, as they stand now.
    qsizetype first = 0;
    while (sameLength && first < text.size() && text[first] == text_[first])
        ++first;
    text_ = text;
    if (!sameLength) {
        fit();
        update();
    } else if (!fixedPitch_) {
        update();
    } else {
        const QPointF at = origin();
        update(QRectF(at.x() + advance_ * double(first), at.y(),
                      advance_ * double(text_.size() - first), height_)
                   .toAlignedRect()
                   .adjusted(-2, 0, 2, 0));
    }
    setAccessibleName(text_);
}

void FieldCountdown::fit() {
    if (text_.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QFont probe = font_;
    probe.setPixelSize(100);
    const QFontMetricsF at100(probe);
    const double perPixelWide =
        at100.horizontalAdvance(widestForm(text_)) / 100.0 / (1 - 2 * sideMargin);
    const double perPixelHigh = at100.height() / 100.0;
    const double size = std::min(width() / perPixelWide, height() / perPixelHigh);
    font_.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
    const QFontMetricsF metrics(font_);
    advance_ = metrics.horizontalAdvance(QLatin1Char('0'));
    fixedPitch_ = QFontInfo(font_).fixedPitch();
    glyphs_.clear();
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

QPointF FieldCountdown::origin() const {
    return {(width() - advance_ * double(text_.size())) / 2, (height() - height_) / 2};
}

int FieldCountdown::digitHeight() const {
    if (text_.isEmpty())
        return 0;
    return QFontMetrics(font_).tightBoundingRect(QStringLiteral("0123456789")).height();
}

void FieldCountdown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void FieldCountdown::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        glyphs_.clear();
}

const QPixmap& FieldCountdown::glyph(QChar c) {
    auto found = glyphs_.find(c);
    if (found != glyphs_.end())
        return *found;
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(qCeil(advance_ * ratio), qCeil(height_ * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPointF(0, ascent_), QString(c));
    return *glyphs_.insert(c, picture);
}

void FieldCountdown::paintEvent(QPaintEvent* event) {
    if (text_.isEmpty())
        return;
    QPainter painter(this);
    const QPointF at = origin();
    if (!fixedPitch_) {
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font_);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPointF(at.x(), at.y() + ascent_), text_);
        return;
    }
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const QPointF corner(at.x() + advance_ * double(i), at.y());
        if (event->rect().intersects(QRectF(corner, QSizeF(advance_, height_)).toAlignedRect()))
            painter.drawPixmap(corner, glyph(text_[i]));
    }
}
