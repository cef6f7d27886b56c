#pragma once

#include "app/eclipse/EclipseVisibility.h"

#include <QComboBox>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class DelayedTask;
class EclipseCatalog;

// The pop-up with which the user picks the eclipse to follow. Each entry says, after its date
// and type, what the place in use sees of it ("total here", "partial 87 %", "not visible",
// "past"), solved again when the place or the catalog changes and when an eclipse ends, never
// on the clock's tick. Choosing one saves the selection and then runs onChange (the main window
// recomputes and restarts the map prefetch).
class EclipseSelectionView : public QComboBox {
    Q_OBJECT
  public:
    // The observing place: degrees (north and east positive) and metres.
    struct Observer {
        double latitude = 0;
        double longitude = 0;
        double elevationMeters = 0;
    };

    // `clock` tells which eclipses are over: the real time, not a rehearsal's.
    EclipseSelectionView(EclipseCatalog& catalog, Clock& clock, std::function<void()> onChange,
                         QWidget* parent = nullptr);
    ~EclipseSelectionView() override;

    // Rebuilds the entries in the given interface locale and shows the catalog's selection.
    void setLocale(const QString& locale);
    // The place the entries describe; none leaves them without the visibility.
    void setObserver(std::optional<Observer> observer);
    // Re-reads the catalog (its entries or its selection changed elsewhere).
    void refresh();

    // What the place sees of each entry, in catalog order (empty without an observer).
    const std::vector<EclipseVisibility>& visibilities() const { return visibilities_; }

  private:
    void chosen(int index);
    // Solves every entry at the observer, then waits for the next eclipse to end.
    void solve();

    EclipseCatalog& catalog_;
    Clock& clock_;
    std::function<void()> onChange_;
    QString locale_ = QStringLiteral("en");
    std::optional<Observer> observer_;
    std::vector<EclipseVisibility> visibilities_;
    std::unique_ptr<DelayedTask> nextEnd_;
    bool filling_ = false;
};
