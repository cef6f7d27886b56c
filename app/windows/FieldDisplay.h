#pragma once

#include "app/state/CountdownRowSpecs.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class ClockCheck;
class CorvexaViewModel;
class FieldCountdown;
class QLabel;
class QPushButton;
class SettingsStore;

// The view for the day itself: full screen and readable from a few metres, the next event's
// name and its countdown in digits of at least a fifth of the screen's height, the event after
// it, what the eclipse is doing now, the local time and UTC, and the clock's status. A night
// palette (deep red on black) keeps eyes adapted to the dark; the choice is remembered.
// It ticks from the view model's countdown clock like the main window, and draws again only the
// digits that changed, once a second. Escape or F11 leaves it.
class FieldDisplay : public QWidget {
    Q_OBJECT
  public:
    FieldDisplay(CorvexaViewModel& viewModel, ClockCheck& clockCheck, SettingsStore& settings,
                 QWidget* parent = nullptr);

    // Shows the view full screen on the screen of `over` (the main window), or brings it back.
    void enter(QWidget* over);

    // The countdown as the field display writes it: "05:58", "1:05:58", "3d 04:05:58"; whole
    // seconds, rounded up so that it reads 00:00 at the event itself.
    static QString countdownText(double seconds);

    bool isNight() const { return night_; }
    void setNight(bool night);

    // Texts and geometry the checks look at.
    QString eventText() const;
    QString countdownShown() const;
    QString followingText() const;
    QString statusText() const;
    QString timesText() const;
    QString clockText() const;
    // The height of the countdown's digits on screen, in pixels.
    int digitHeight() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void tick();
    void refresh();
    // The countdown at every tick; the other texts when the second changes, or all of them.
    void write(bool everything);
    void retranslate();
    void applyPalette();
    void resizeTexts();

    CorvexaViewModel& viewModel_;
    ClockCheck& clockCheck_;
    SettingsStore& settings_;
    bool night_ = false;
    std::vector<RowSpec> rows_; // as shown in the main window
    long long shownSecond_ = 0; // the whole second the slower texts were written for
    std::optional<std::size_t> shownNext_;

    QLabel* clock_;
    QLabel* times_;
    QPushButton* nightButton_;
    QPushButton* leave_;
    QLabel* status_;
    QLabel* event_;
    FieldCountdown* countdown_;
    QLabel* following_;
};
