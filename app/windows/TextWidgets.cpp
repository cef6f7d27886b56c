#include "app/windows/TextWidgets.h"

#include "app/windows/AccessibleWidgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
constexpr double gap = 6;
int px(double points) {
    return std::max(1, static_cast<int>(std::lround(points)));
}
} // namespace

HeaderView::HeaderView(QWidget* parent) : QWidget(parent) {
    AccessibleWidgets::install();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void HeaderView::setTexts(const QString& name, const QString& byline) {
    name_ = name;
    byline_ = byline;
    setAccessibleName(name + QLatin1Char(' ') + byline);
    updateGeometry();
    update();
}

void HeaderView::setScale(double scale) {
    scale_ = scale;
    updateGeometry();
    update();
}

QFont HeaderView::nameFont() const {
    QFont font = this->font();
    font.setPixelSize(px(15 * scale_));
    font.setBold(true);
    return font;
}

QFont HeaderView::bylineFont(bool oneLine) const {
    QFont font = this->font();
    font.setPixelSize(px((oneLine ? 13 : 11) * scale_));
    font.setBold(true);
    return font;
}

bool HeaderView::fitsOnOneLine(int width) const {
    const double needed = QFontMetricsF(nameFont()).horizontalAdvance(name_) + gap * scale_ +
                          QFontMetricsF(bylineFont(true)).horizontalAdvance(byline_);
    return needed <= width;
}

int HeaderView::heightForWidth(int width) const {
    const QFontMetricsF name(nameFont());
    if (fitsOnOneLine(width))
        return qCeil(std::max(name.height(), QFontMetricsF(bylineFont(true)).height()));
    return qCeil(name.height() + QFontMetricsF(bylineFont(false)).height());
}

QSize HeaderView::sizeHint() const {
    const int width = qCeil(QFontMetricsF(nameFont()).horizontalAdvance(name_) + gap * scale_ +
                            QFontMetricsF(bylineFont(true)).horizontalAdvance(byline_));
    return QSize(width, heightForWidth(width));
}

void HeaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetricsF nameMetrics(nameFont());
    const bool oneLine = fitsOnOneLine(width());
    const QFontMetricsF bylineMetrics(bylineFont(oneLine));
    const double baseline = std::max(nameMetrics.ascent(), oneLine ? bylineMetrics.ascent() : 0.0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(nameFont());
    painter.drawText(QPointF(0, baseline), name_);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(bylineFont(oneLine));
    if (oneLine)
        painter.drawText(QPointF(nameMetrics.horizontalAdvance(name_) + gap * scale_, baseline),
                         byline_);
    else
        painter.drawText(QPointF(0, nameMetrics.height() + bylineMetrics.ascent()), byline_);
}

ShrinkingLabel::ShrinkingLabel(int pixelSize, double minimumFactor, QWidget* parent)
    : QWidget(parent), pixelSize_(pixelSize), minimumFactor_(minimumFactor) {
    AccessibleWidgets::install();
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ShrinkingLabel::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShrinkingLabel::setScale(double scale) {
    scale_ = scale;
    updateGeometry();
    update();
}

QFont ShrinkingLabel::fontAt(double factor) const {
    QFont font = this->font();
    font.setPixelSize(px(pixelSize_ * scale_ * factor));
    font.setBold(true);
    return font;
}

double ShrinkingLabel::shrinkFactor() const {
    const double natural = QFontMetricsF(fontAt(1)).horizontalAdvance(text_);
    if (natural <= width() || natural <= 0)
        return 1;
    return std::max(minimumFactor_, width() / natural);
}

QSize ShrinkingLabel::sizeHint() const {
    const QFontMetricsF metrics(fontAt(1));
    return QSize(qCeil(metrics.horizontalAdvance(text_)), qCeil(metrics.height()));
}

QSize ShrinkingLabel::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void ShrinkingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = fontAt(shrinkFactor());
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QLabel* plainTextLabel(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
