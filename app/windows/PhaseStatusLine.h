#pragma once

#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/state/PhaseStatus.h"

#include <QLabel>
#include <QTimeZone>
#include <optional>

class CountdownEngine;

// The line above the countdown rows that says what the eclipse is doing at the place now:
// "Totality — ends in 5m 58s", "Partial eclipse — totality in 12m 04s", "This eclipse is over —
// …". It follows the countdown clock but writes its text only when the whole seconds change, so
// a tick costs a comparison, and assistive technology hears it at most once a second. Hidden
// when there is nothing to say.
class PhaseStatusLine : public QLabel {
    Q_OBJECT
  public:
    explicit PhaseStatusLine(CountdownEngine& clock, QWidget* parent = nullptr);

    struct Content {
        std::optional<LocalCircumstances> circumstances;
        QTimeZone zone = QTimeZone::utc();
        QString locale = QStringLiteral("en");
    };
    void setContent(Content content);
    // The main window's fit scale (fonts follow it).
    void setScale(double scale);

  signals:
    // The line appeared or went away: the window around it arranges itself again.
    void shownChanged(bool shown);

  private:
    void tick();
    void write();

    CountdownEngine& clock_;
    Content content_;
    PhaseStatus shown_;
    long long shownSeconds_ = -1; // the whole seconds of shown_.remainingSeconds
};
