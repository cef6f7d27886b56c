#include "app/windows/FieldCountdown.h"

#include "app/timing/TimeTexts.h"
#include "app/windows/AccessibleWidgets.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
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
    const QString seconds = text.left(text.lastIndexOf(QLatin1Char('.')));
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
    // Once a second for assistive technology: the tenths would flood it.
    if (accessibleName() != seconds)
        setAccessibleName(seconds);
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

void FieldCountdown::paintEvent(QPaintEvent*) {
    if (text_.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(palette().color(QPalette::WindowText));
    const QPointF at = origin();
    painter.drawText(QPointF(at.x(), at.y() + ascent_), text_);
}
