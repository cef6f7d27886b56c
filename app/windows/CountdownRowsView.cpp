#include "app/windows/CountdownRowsView.h"

#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/TimeTexts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
constexpr double leftColumnWidth = 230;
constexpr double countdownMinWidth = 140;
constexpr double columnGap = 8;
constexpr double rowSpacing = 14;
constexpr double lineGap = 2;
constexpr double noteMaxWidth = 200;
constexpr double messageMaxWidth = 420;
// The countdown with every digit a zero: the width its text can take while the digit count
// stays the same, so that ticking never moves anything.
QString widestForm(QString text) {
    for (QChar& c : text) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    return text;
}

int px(double points) {
    return std::max(1, static_cast<int>(std::lround(points)));
}

QSizeF wrappedSize(const QString& text, const QFont& font, double maxWidth) {
    const QFontMetricsF metrics(font);
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.size();
}
} // namespace

CountdownRowsView::CountdownRowsView(CountdownEngine& clock, QWidget* parent)
    : QWidget(parent), clock_(clock) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(&clock_, &CountdownEngine::nowChanged, this, &CountdownRowsView::tick);
}

QFont CountdownRowsView::titleFont(double scale) const {
    QFont font = this->font();
    font.setPixelSize(px(13 * scale));
    font.setBold(true);
    return font;
}

QFont CountdownRowsView::timeFont(double scale) const {
    QFont font = this->font();
    font.setPixelSize(px(13 * scale));
    return font;
}

QFont CountdownRowsView::countdownFont(double scale) const {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(px(20 * scale));
    font.setWeight(QFont::Light);
    return font;
}

QFont CountdownRowsView::noteFont(double scale) const {
    QFont font = this->font();
    font.setPixelSize(px(11 * scale));
    return font;
}

void CountdownRowsView::setContent(Content content) {
    content_ = std::move(content);
    timeTexts_.clear();
    countdownTexts_.clear();
    for (const RowSpec& row : content_.rows) {
        timeTexts_.push_back(timeText(row.target, content_.zone));
        countdownTexts_.push_back(countdownText(row));
    }
    setToolTip(QString());
    remeasure();
    update();
}

void CountdownRowsView::setMaxScale(std::optional<double> maxScale) {
    maxScale_ = maxScale;
    update();
}

QString CountdownRowsView::countdownText(const RowSpec& row) const {
    return durationText(secondsSince1970(row.target) - secondsSince1970(clock_.now()));
}

CountdownRowsView::Message CountdownRowsView::currentMessage() const {
    if (!content_.hasSelectedEclipse)
        return Message::noEclipseData;
    if (content_.hasCircumstances && content_.rows.empty())
        return Message::allHidden;
    return Message::none;
}

QString CountdownRowsView::message() const {
    switch (currentMessage()) {
    case Message::noEclipseData:
        return localized(QStringLiteral("No eclipse data loaded."), content_.locale);
    case Message::allHidden:
        return localized(QStringLiteral("content.rows.belowHorizonHidden"), content_.locale);
    case Message::none:
        break;
    }
    return QString();
}

namespace {
constexpr double roundingAllowance = 1.04;
}

void CountdownRowsView::remeasure() {
    QSizeF side;
    QSizeF stacked;
    if (!content_.rows.empty()) {
        const QFontMetricsF title(titleFont(1));
        const QFontMetricsF time(timeFont(1));
        const QFontMetricsF countdown(countdownFont(1));
        double countdownWidth = countdownMinWidth;
        double leftWidth = leftColumnWidth;
        for (std::size_t i = 0; i < content_.rows.size(); ++i) {
            countdownWidth = std::max(countdownWidth,
                                      countdown.horizontalAdvance(widestForm(countdownTexts_[i])));
            leftWidth = std::max({leftWidth, title.horizontalAdvance(content_.rows[i].label),
                                  time.horizontalAdvance(timeTexts_[i])});
        }
        // Font sizes round to whole pixels, so scaled text can come out a little wider than its
        // measure at scale 1; the measure carries that allowance so that whoever arranges the
        // rows by it never lets them run past an edge.
        countdownWidth_ = std::ceil(countdownWidth * roundingAllowance);
        leftWidth_ = std::ceil(leftWidth * roundingAllowance);
        const double left = title.height() + lineGap + time.height();
        const auto count = static_cast<double>(content_.rows.size());
        const double gaps = rowSpacing * (count - 1);
        side = QSizeF(leftWidth_ + columnGap + countdownWidth_,
                      count * std::max(left, countdown.height()) + gaps);
        double stackedWidth = countdownWidth_;
        for (std::size_t i = 0; i < content_.rows.size(); ++i) {
            stackedWidth = std::max({stackedWidth, title.horizontalAdvance(content_.rows[i].label),
                                     time.horizontalAdvance(timeTexts_[i])});
        }
        stacked = QSizeF(stackedWidth, count * (left + lineGap + countdown.height()) + gaps);
        if (content_.someRowsHidden) {
            const QSizeF note = wrappedSize(
                localized(QStringLiteral("content.rows.belowHorizonHidden"), content_.locale),
                noteFont(1), noteMaxWidth);
            side.rheight() += rowSpacing + note.height();
            stacked.rheight() += rowSpacing + note.height();
        }
        side = QSizeF(std::ceil(side.width()), std::ceil(side.height()));
        stacked = QSizeF(std::ceil(stacked.width()), std::ceil(stacked.height()));
    }
    const bool sideChanged = side != sideBySide_;
    const bool stackedChanged = stacked != stacked_;
    sideBySide_ = side;
    stacked_ = stacked;
    if (sideChanged || stackedChanged)
        updateGeometry();
    if (sideChanged)
        emit measured(false, side);
    if (stackedChanged)
        emit measured(true, stacked);
}

ContentLayout::RowsArrangement CountdownRowsView::arrangement() const {
    ContentLayout::RowsArrangement arranged = ContentLayout::arrangeRows(
        sideBySide_, stacked_, QSizeF(size()) / contentScale_, maxScale_);
    arranged.scale *= contentScale_;
    return arranged;
}

void CountdownRowsView::setContentScale(double scale) {
    if (scale <= 0 || qFuzzyCompare(scale, contentScale_))
        return;
    contentScale_ = scale;
    updateGeometry();
    update();
}

QSize CountdownRowsView::sizeHint() const {
    return QSize(qCeil(sideBySide_.width() * contentScale_),
                 qCeil(sideBySide_.height() * contentScale_));
}

QSize CountdownRowsView::minimumSizeHint() const {
    const bool beside = width() >= sideBySide_.width() * contentScale_;
    const QSizeF chosen = beside ? sideBySide_ : stacked_;
    if (currentMessage() != Message::none)
        return QSize(0, QFontMetrics(noteFont(15.0 / 11.0)).height() * 3);
    return QSize(0, qCeil(chosen.height() * contentScale_));
}

std::vector<CountdownRowsView::RowGeometry>
CountdownRowsView::layoutRows(const ContentLayout::RowsArrangement& arrangement,
                              QRectF* note) const {
    const double a = arrangement.scale;
    const QFontMetricsF title(titleFont(a));
    const QFontMetricsF time(timeFont(a));
    const QFontMetricsF countdown(countdownFont(a));
    const double countdownWidth = std::ceil(countdownWidth_ * a);
    const double leftWidth = std::ceil(leftWidth_ * a);
    std::vector<RowGeometry> rows;
    double y = 0;
    for (std::size_t i = 0; i < content_.rows.size(); ++i) {
        RowGeometry g;
        if (arrangement.stacked) {
            g.title = QRectF(0, y, width(), title.height());
            g.time = QRectF(0, g.title.bottom() + lineGap * a, width(), time.height());
            g.countdown =
                QRectF(0, g.time.bottom() + lineGap * a, countdownWidth, countdown.height());
            y = g.countdown.bottom();
        } else {
            const double left = title.height() + lineGap * a + time.height();
            const double height = std::max(left, countdown.height());
            const double leftTop = y + (height - left) / 2;
            g.title = QRectF(0, leftTop, leftWidth, title.height());
            g.time = QRectF(0, g.title.bottom() + lineGap * a, leftWidth, time.height());
            g.countdown = QRectF(leftWidth + columnGap * a, y + (height - countdown.height()) / 2,
                                 countdownWidth, countdown.height());
            y += height;
        }
        y += rowSpacing * a;
        rows.push_back(g);
    }
    if (note) {
        const QSizeF size = wrappedSize(
            localized(QStringLiteral("content.rows.belowHorizonHidden"), content_.locale),
            noteFont(a), noteMaxWidth * a);
        *note = QRectF(QPointF(0, y), size);
    }
    return rows;
}

void CountdownRowsView::tick() {
    if (!isVisible() || content_.rows.empty())
        return;
    std::vector<std::size_t> changed;
    bool reshaped = false;
    for (std::size_t i = 0; i < content_.rows.size(); ++i) {
        QString text = countdownText(content_.rows[i]);
        if (text == countdownTexts_[i])
            continue;
        reshaped = reshaped || text.size() != countdownTexts_[i].size();
        countdownTexts_[i] = std::move(text);
        changed.push_back(i);
    }
    if (reshaped) {
        // A digit more or fewer: the only kind of tick that measures again.
        remeasure();
        update();
        return;
    }
    if (changed.empty())
        return;
    const auto geometry = layoutRows(arrangement(), nullptr);
    for (std::size_t i : changed)
        update(geometry[i].countdown.toAlignedRect());
}

void CountdownRowsView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = palette().color(QPalette::PlaceholderText);

    switch (currentMessage()) {
    case Message::noEclipseData:
        painter.setPen(secondary);
        painter.setFont(timeFont(1));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, message());
        return;
    case Message::allHidden: {
        QFont font = noteFont(15.0 / 11.0);
        painter.setFont(font);
        painter.setPen(secondary);
        const double width = std::min<double>(messageMaxWidth, this->width());
        const QSizeF size = wrappedSize(message(), font, width);
        const QRectF box(QPointF((this->width() - width) / 2, (height() - size.height()) / 2),
                         QSizeF(width, size.height()));
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, message());
        return;
    }
    case Message::none:
        break;
    }

    const ContentLayout::RowsArrangement arranged = arrangement();
    QRectF note;
    const auto geometry = layoutRows(arranged, content_.someRowsHidden ? &note : nullptr);
    const double a = arranged.scale;
    for (std::size_t i = 0; i < geometry.size(); ++i) {
        const RowGeometry& g = geometry[i];
        if (!event->rect().intersects(g.title.united(g.countdown).toAlignedRect()))
            continue;
        painter.setPen(primary);
        painter.setFont(titleFont(a));
        painter.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter, content_.rows[i].label);
        painter.setPen(secondary);
        painter.setFont(timeFont(a));
        painter.drawText(g.time, Qt::AlignLeft | Qt::AlignVCenter, timeTexts_[i]);
        painter.setPen(primary);
        painter.setFont(countdownFont(a));
        painter.drawText(g.countdown,
                         (arranged.stacked ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         countdownTexts_[i]);
    }
    if (content_.someRowsHidden) {
        painter.setPen(secondary);
        painter.setFont(noteFont(a));
        painter.drawText(
            note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            localized(QStringLiteral("content.rows.belowHorizonHidden"), content_.locale));
    }
}

bool CountdownRowsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto geometry = layoutRows(arrangement(), nullptr);
        for (std::size_t i = 0; i < geometry.size(); ++i) {
            if (geometry[i].title.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), content_.rows[i].tooltip, this,
                                   geometry[i].title.toAlignedRect());
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void CountdownRowsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        remeasure();
    QWidget::changeEvent(event);
}
