#pragma once

#include "app/state/CountdownRowSpecs.h"
#include "app/state/RowEmphasis.h"
#include "app/windows/ContentLayout.h"

#include <QFont>
#include <QStaticText>
#include <QTimeZone>
#include <QWidget>
#include <optional>
#include <vector>

class CountdownEngine;

// One countdown row per event of the selected eclipse at the observing place, enlarged to fill
// the space given (never shrunk) and arranged side by side or stacked. The row of the next event
// stands out (accent colour, a heavier and larger countdown), rows of events already reached
// are dimmed. The rows are drawn here rather than built from labels, so that the clock's tick
// repaints only the countdown texts that changed and never lays anything out.
class CountdownRowsView : public QWidget {
    Q_OBJECT
  public:
    // What to show; the main window builds it from the view model.
    struct Content {
        bool hasSelectedEclipse = false;
        bool hasCircumstances = false;
        std::vector<RowSpec> rows;   // the visible ones
        bool someRowsHidden = false; // some, not all
        QTimeZone zone = QTimeZone::utc();
        QString locale = QStringLiteral("en");
    };

    explicit CountdownRowsView(CountdownEngine& clock, QWidget* parent = nullptr);

    void setContent(Content content);
    void setMaxScale(std::optional<double> maxScale);
    // The main window's fit scale: the rows fill the space as if it were 1/scale as large, then
    // everything is drawn at that scale.
    void setContentScale(double scale);

    // The rows' ideal sizes at scale 1 in each arrangement (empty when no rows are shown).
    QSizeF sideBySideSize() const { return sideBySide_; }
    QSizeF stackedSize() const { return stacked_; }
    // The arrangement and the total drawing scale (fill scale times the content scale).
    ContentLayout::RowsArrangement arrangement() const;
    // What the view shows instead of rows, if anything: the text, else empty.
    QString message() const;
    const Content& content() const { return content_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What assistive technology reads: the rows drawn (none while a message shows instead),
    // each with its three texts as currently drawn and where they are, in widget coordinates.
    enum class RowPart { title, time, countdown };
    int rowCount() const;
    QString rowText(int row, RowPart part) const;
    QRect rowPartRect(int row, RowPart part) const;
    // The note under the rows when some are hidden, else empty.
    QString hiddenRowsNote() const;
    // How a row is drawn now: the next event's, an event already reached, or a later one.
    RowEmphasis rowEmphasis(int row) const;
    // What assistive technology adds to a row's name: "Next event", "Already happened" or empty.
    QString rowDescription(int row) const;
    // The size the countdown of a row is drawn at, in pixels (its font's pixel size).
    int countdownPixelSize(int row) const;

  signals:
    // The measured size of one arrangement changed (stacked or side by side).
    void measured(bool stacked, QSizeF size);
    // Assistive technology is told that a row's countdown changed: when its whole seconds
    // change, so once a second rather than at every tick.
    void countdownAnnounced(int row);
    // The next event changed (an event was reached, or the rows changed).
    void emphasisChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct RowGeometry {
        QRectF title;
        QRectF time;
        QRectF countdown;
    };
    enum class Message { none, noEclipseData, allHidden };

    // Everything the painter needs for the current size, scale and content, kept between ticks
    // so that a tick neither measures nor lays out text.
    struct Drawn {
        bool valid = false;
        ContentLayout::RowsArrangement arrangement;
        std::vector<RowGeometry> rows;
        QRectF note;
        QFont titleFont, timeFont;
        // The countdown of every row, and the larger one of the next event's row.
        struct Countdown {
            QFont font;
            double ascent = 0;
            double height = 0;
            double digitAdvance = 0; // every character's advance in a fixed-pitch font, else 0
        };
        Countdown countdown, emphasised;
        std::vector<QStaticText> titles, times;
        const Countdown& countdownOf(std::size_t row, std::optional<std::size_t> next) const {
            return next && *next == row ? emphasised : countdown;
        }
    };

    void tick();
    bool updateEmphasis();
    void remeasure();
    void invalidateDrawn();
    const Drawn& drawn() const;
    QPointF countdownOrigin(const Drawn& drawn, std::size_t row, const QString& text) const;
    void announceCountdown(std::size_t row);
    QString countdownText(const RowSpec& row) const;
    std::vector<RowGeometry> layoutRows(const ContentLayout::RowsArrangement& arrangement,
                                        QRectF* note) const;
    Message currentMessage() const;
    QFont titleFont(double scale) const;
    QFont timeFont(double scale) const;
    QFont countdownFont(double scale, bool emphasised = false) const;
    QFont noteFont(double scale) const;
    // How much larger than the others the next event's countdown is drawn: as much as the
    // growth allows without passing the rows' cap or the width they have.
    double emphasisGrowth(const ContentLayout::RowsArrangement& arrangement) const;

    CountdownEngine& clock_;
    Content content_;
    std::optional<double> maxScale_;
    double contentScale_ = 1;
    QSizeF sideBySide_;
    QSizeF stacked_;
    // Column widths at scale 1: at least the design's, wider when this font's texts need it.
    double leftWidth_ = 230;
    double countdownWidth_ = 140;
    std::vector<QString> timeTexts_;      // per row; they change only with the content
    std::vector<QString> countdownTexts_; // per row, as last painted
    std::vector<QString> announced_;      // per row, the countdown's whole seconds as last told
    std::optional<std::size_t> next_;     // the row of the next event, if one is ahead
    mutable Drawn drawn_;
};
