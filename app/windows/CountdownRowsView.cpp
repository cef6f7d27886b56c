#include "app/windows/CountdownRowsView.h"

#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/TimeTexts.h"
#include "app/windows/AccessibleWidgets.h"
#include "app/windows/AppColors.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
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
// The next event's countdown is drawn up to this much larger than the others.
constexpr double emphasisMaxGrowth = 1.3;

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
    AccessibleWidgets::install();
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

QFont CountdownRowsView::countdownFont(double scale, bool emphasised) const {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(px(20 * scale));
    font.setWeight(emphasised ? QFont::DemiBold : QFont::Light);
    return font;
}

double CountdownRowsView::emphasisGrowth(const ContentLayout::RowsArrangement& arranged) const {
    const double total = arranged.scale;
    double growth = emphasisMaxGrowth;
    // The rows' cap holds for the larger countdown too.
    if (maxScale_)
        growth = std::min(growth, *maxScale_ * contentScale_ / total);
    // It takes only the width the rows leave free (the column's rounding included).
    const double beside = arranged.stacked ? 0 : std::ceil(leftWidth_ * total) + columnGap * total;
    growth = std::min(growth, (width() - beside - 2) / (countdownWidth_ * total));
    return std::max(growth, 1.0);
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
    announced_.assign(content_.rows.size(), QString());
    next_ = nextRowIndex(content_.rows, clock_.now());
    setToolTip(QString());
    remeasure();
    invalidateDrawn();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
}

void CountdownRowsView::setMaxScale(std::optional<double> maxScale) {
    maxScale_ = maxScale;
    invalidateDrawn();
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
        // The next event's row is taller: room for its countdown at the largest growth.
        const double emphasised =
            next_ ? QFontMetricsF(countdownFont(emphasisMaxGrowth, true)).height() : 0;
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
        const double sideRow = std::max(left, countdown.height());
        side = QSizeF(leftWidth_ + columnGap + countdownWidth_,
                      count * sideRow + gaps + std::max(0.0, emphasised - sideRow));
        double stackedWidth = countdownWidth_;
        for (std::size_t i = 0; i < content_.rows.size(); ++i) {
            stackedWidth = std::max({stackedWidth, title.horizontalAdvance(content_.rows[i].label),
                                     time.horizontalAdvance(timeTexts_[i])});
        }
        stacked = QSizeF(stackedWidth, count * (left + lineGap + countdown.height()) + gaps +
                                           std::max(0.0, emphasised - countdown.height()));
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
    invalidateDrawn();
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
    invalidateDrawn();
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
    const double growth = emphasisGrowth(arrangement);
    const QFontMetricsF plain(countdownFont(a));
    const QFontMetricsF emphasised(countdownFont(a * growth, true));
    const double leftWidth = std::ceil(leftWidth_ * a);
    std::vector<RowGeometry> rows;
    double y = 0;
    for (std::size_t i = 0; i < content_.rows.size(); ++i) {
        const bool isNext = next_ && *next_ == i;
        const QFontMetricsF& countdown = isNext ? emphasised : plain;
        const double countdownWidth = std::ceil(countdownWidth_ * a * (isNext ? growth : 1));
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
        // Rounding up to whole pixels must not carry a box past the right edge.
        g.countdown.setRight(std::min(g.countdown.right(), double(width())));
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

void CountdownRowsView::invalidateDrawn() {
    drawn_.valid = false;
}

const CountdownRowsView::Drawn& CountdownRowsView::drawn() const {
    if (drawn_.valid)
        return drawn_;
    Drawn d;
    d.valid = true;
    d.arrangement = arrangement();
    QRectF* note = content_.someRowsHidden ? &d.note : nullptr;
    d.rows = layoutRows(d.arrangement, note);
    // Fonts come in whole pixels, so rows enlarged to the last pixel of their space can come out
    // a little taller than it; they give back that much of the enlargement (never below the
    // content's own scale, which the window has made room for).
    for (int pass = 0; pass < 3 && !d.rows.empty(); ++pass) {
        const double bottom = std::max(d.rows.back().countdown.bottom(),
                                       note ? note->bottom() : d.rows.back().time.bottom());
        if (bottom <= height() || d.arrangement.scale <= contentScale_)
            break;
        d.arrangement.scale =
            std::max(contentScale_, d.arrangement.scale * (height() - 1) / bottom);
        d.rows = layoutRows(d.arrangement, note);
    }
    const double a = d.arrangement.scale;
    d.titleFont = titleFont(a);
    d.timeFont = timeFont(a);
    const auto countdown = [](const QFont& font) {
        Drawn::Countdown c;
        c.font = font;
        const QFontMetricsF metrics(font);
        c.ascent = metrics.ascent();
        c.height = metrics.height();
        // A fixed-pitch countdown lets a tick repaint only the characters that changed.
        if (QFontInfo(font).fixedPitch())
            c.digitAdvance = metrics.horizontalAdvance(QLatin1Char('0'));
        return c;
    };
    d.countdown = countdown(countdownFont(a));
    d.emphasised = countdown(countdownFont(a * emphasisGrowth(d.arrangement), true));
    for (std::size_t i = 0; i < content_.rows.size(); ++i) {
        QStaticText title(content_.rows[i].label);
        title.setTextFormat(Qt::PlainText);
        title.prepare(QTransform(), d.titleFont);
        d.titles.push_back(std::move(title));
        QStaticText time(timeTexts_[i]);
        time.setTextFormat(Qt::PlainText);
        time.prepare(QTransform(), d.timeFont);
        d.times.push_back(std::move(time));
    }
    drawn_ = std::move(d);
    return drawn_;
}

// Where a countdown text starts: at the left edge when stacked, else ending at the right edge;
// centred vertically in its box (the baseline is ascent below the returned point).
QPointF CountdownRowsView::countdownOrigin(const Drawn& d, std::size_t row,
                                           const QString& text) const {
    const QRectF& box = d.rows[row].countdown;
    const Drawn::Countdown& c = d.countdownOf(row, next_);
    const double width = c.digitAdvance > 0 ? c.digitAdvance * double(text.size())
                                            : QFontMetricsF(c.font).horizontalAdvance(text);
    const double x = d.arrangement.stacked ? box.left() : box.right() - width;
    return QPointF(x, box.top() + (box.height() - c.height) / 2);
}

// Moves the emphasis when an event has been reached; true when it moved (everything is drawn
// again then, as the rows' sizes change with it).
bool CountdownRowsView::updateEmphasis() {
    const std::optional<std::size_t> next = nextRowIndex(content_.rows, clock_.now());
    if (next == next_)
        return false;
    const bool upcomingChanged = next.has_value() != next_.has_value();
    next_ = next;
    if (upcomingChanged)
        remeasure();
    invalidateDrawn();
    update();
    emit emphasisChanged();
    if (QAccessible::isActive()) {
        for (int row = 0; row < rowCount(); ++row) {
            if (QAccessibleInterface* part =
                    AccessibleWidgets::countdownPart(this, row, RowPart::title)) {
                if (QAccessibleInterface* group = part->parent()) {
                    QAccessibleEvent changed(group, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&changed);
                }
            }
        }
    }
    return true;
}

void CountdownRowsView::tick() {
    if (content_.rows.empty())
        return;
    // The emphasis follows the clock also while hidden, so the rows show right when they appear.
    const bool redrawn = updateEmphasis();
    if (!isVisible())
        return;
    const Drawn& d = drawn();
    for (std::size_t i = 0; i < content_.rows.size(); ++i) {
        QString text = countdownText(content_.rows[i]);
        QString& shown = countdownTexts_[i];
        if (text == shown)
            continue;
        if (text.size() != shown.size()) {
            // A digit more or fewer: the only kind of tick that measures again.
            shown = std::move(text);
            remeasure();
            update();
            announceCountdown(i);
            continue;
        }
        // Only the characters from the first that changed onwards are drawn again.
        qsizetype first = 0;
        while (first < text.size() && text[first] == shown[first])
            ++first;
        QRectF dirty = d.rows[i].countdown;
        const double advance = d.countdownOf(i, next_).digitAdvance;
        if (advance > 0) {
            const QPointF origin = countdownOrigin(d, i, text);
            dirty = QRectF(origin.x() + advance * double(first), dirty.top(),
                           advance * double(text.size() - first), dirty.height());
        }
        shown = std::move(text);
        if (!redrawn)
            update(dirty.toAlignedRect().adjusted(-1, 0, 1, 0));
        announceCountdown(i);
    }
}

// Assistive technology hears of a countdown when its whole seconds change: once a second, not at
// every tenth.
void CountdownRowsView::announceCountdown(std::size_t row) {
    if (row >= announced_.size())
        return;
    const QString& text = countdownTexts_[row];
    const QStringView seconds = QStringView(text).left(text.lastIndexOf(QLatin1Char('.')));
    if (seconds == announced_[row])
        return;
    announced_[row] = seconds.toString();
    emit countdownAnnounced(int(row));
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* part =
            AccessibleWidgets::countdownPart(this, int(row), RowPart::countdown)) {
        QAccessibleEvent changed(part, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void CountdownRowsView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    const QColor accent = AppColors::accentText(AppColors::isDark(palette()));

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

    const Drawn& d = drawn();
    const QRect dirty = event->rect();
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const RowGeometry& g = d.rows[i];
        const RowEmphasis emphasis = rowEmphasis(int(i));
        // Events reached keep their texts, dimmed; the next one's title and countdown stand out.
        const QColor strong = emphasis == RowEmphasis::past   ? secondary
                              : emphasis == RowEmphasis::next ? accent
                                                              : primary;
        if (dirty.intersects(g.title.toAlignedRect())) {
            painter.setPen(strong);
            painter.setFont(d.titleFont);
            const QSizeF size = d.titles[i].size();
            painter.drawStaticText(
                QPointF(g.title.left(), g.title.top() + (g.title.height() - size.height()) / 2),
                d.titles[i]);
        }
        if (dirty.intersects(g.time.toAlignedRect())) {
            painter.setPen(secondary);
            painter.setFont(d.timeFont);
            const QSizeF size = d.times[i].size();
            painter.drawStaticText(
                QPointF(g.time.left(), g.time.top() + (g.time.height() - size.height()) / 2),
                d.times[i]);
        }
        if (dirty.intersects(g.countdown.toAlignedRect())) {
            const Drawn::Countdown& c = d.countdownOf(i, next_);
            painter.setPen(strong);
            painter.setFont(c.font);
            const QString& text = countdownTexts_[i];
            const QPointF origin = countdownOrigin(d, i, text);
            painter.drawText(QPointF(origin.x(), origin.y() + c.ascent), text);
        }
    }
    if (content_.someRowsHidden && dirty.intersects(d.note.toAlignedRect())) {
        painter.setPen(secondary);
        painter.setFont(noteFont(d.arrangement.scale));
        painter.drawText(d.note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hiddenRowsNote());
    }
}

void CountdownRowsView::resizeEvent(QResizeEvent* event) {
    invalidateDrawn();
    QWidget::resizeEvent(event);
}

int CountdownRowsView::rowCount() const {
    return currentMessage() == Message::none ? int(content_.rows.size()) : 0;
}

QString CountdownRowsView::rowText(int row, RowPart part) const {
    if (row < 0 || row >= rowCount())
        return QString();
    const auto i = std::size_t(row);
    switch (part) {
    case RowPart::title:
        return content_.rows[i].label;
    case RowPart::time:
        return timeTexts_[i];
    case RowPart::countdown:
        break;
    }
    return countdownTexts_[i];
}

QRect CountdownRowsView::rowPartRect(int row, RowPart part) const {
    if (row < 0 || row >= rowCount())
        return QRect();
    const RowGeometry& g = drawn().rows[std::size_t(row)];
    switch (part) {
    case RowPart::title:
        return g.title.toAlignedRect();
    case RowPart::time:
        return g.time.toAlignedRect();
    case RowPart::countdown:
        break;
    }
    return g.countdown.toAlignedRect();
}

RowEmphasis CountdownRowsView::rowEmphasis(int row) const {
    const auto i = std::size_t(std::max(row, 0));
    if (next_ && i == *next_)
        return RowEmphasis::next;
    return !next_ || i < *next_ ? RowEmphasis::past : RowEmphasis::later;
}

QString CountdownRowsView::rowDescription(int row) const {
    if (row < 0 || row >= rowCount())
        return QString();
    switch (rowEmphasis(row)) {
    case RowEmphasis::next:
        return localized(QStringLiteral("content.row.next"), content_.locale);
    case RowEmphasis::past:
        return localized(QStringLiteral("content.row.past"), content_.locale);
    case RowEmphasis::later:
        break;
    }
    return QString();
}

int CountdownRowsView::countdownPixelSize(int row) const {
    if (row < 0 || row >= rowCount())
        return 0;
    return drawn().countdownOf(std::size_t(row), next_).font.pixelSize();
}

QString CountdownRowsView::hiddenRowsNote() const {
    if (!content_.someRowsHidden || rowCount() == 0)
        return QString();
    return localized(QStringLiteral("content.rows.belowHorizonHidden"), content_.locale);
}

bool CountdownRowsView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto& geometry = drawn().rows;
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
    invalidateDrawn();
    QWidget::changeEvent(event);
}
