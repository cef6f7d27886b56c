#include "ui/SegmentButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 4;
constexpr qreal cornerRadius = 4;
} // namespace

SegmentButton::SegmentButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCheckable(true);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    // The text's role follows the state, so that whoever reads the colours reads the drawn ones.
    setForegroundRole(QPalette::Text);
    connect(this, &QAbstractButton::toggled, this, [this](bool chosen) {
        setForegroundRole(chosen ? QPalette::HighlightedText : QPalette::Text);
    });
}

QSize SegmentButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 2 * horizontalPadding, text.height() + 2 * verticalPadding + 2};
}

void SegmentButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& colours = palette();
    const bool chosen = isChecked();
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, cornerRadius, cornerRadius);
    // The others sit on the base colour, framed by a grey between it and the text, which keeps
    // the highlight at least 3:1 from them in our light and dark palettes alike.
    const QColor base = colours.color(group, QPalette::Base);
    const QColor ink = colours.color(group, QPalette::Text);
    const QColor frameColour = QColor::fromRgbF(base.redF() * 0.6f + ink.redF() * 0.4f,
                                                base.greenF() * 0.6f + ink.greenF() * 0.4f,
                                                base.blueF() * 0.6f + ink.blueF() * 0.4f);
    painter.fillPath(outline, chosen ? colours.color(group, QPalette::Highlight) : base);
    painter.setPen(chosen ? colours.color(group, QPalette::Highlight) : frameColour);
    painter.drawPath(outline);
    if (hasFocus()) {
        // Inside the fill, in the colour of the text over it.
        QPen ring(colours.color(group, chosen ? QPalette::HighlightedText : QPalette::Highlight));
        ring.setWidthF(1.5);
        painter.setPen(ring);
        painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), cornerRadius - 1, cornerRadius - 1);
    }
    painter.setPen(colours.color(group, foregroundRole()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
