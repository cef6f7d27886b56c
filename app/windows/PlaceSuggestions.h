#pragma once

#include "core/places/PlaceLookup.h"

#include <QListWidget>
#include <vector>

// The places a search text may mean, listed under the search field as the person types: each
// by its name, division and country, the best first. Clicking one, or Return on it, chooses
// it; Escape, or Up on the first, goes back to the field. Plain text only.
class PlaceSuggestions : public QListWidget {
    Q_OBJECT
  public:
    explicit PlaceSuggestions(QWidget* parent = nullptr);

    // Shows these places (hidden when there are none), as tall as they need.
    void setPlaces(const std::vector<PlaceLookup::FoundPlace>& places);
    const std::vector<PlaceLookup::FoundPlace>& places() const { return places_; }
    // Chooses the place of a row, as a click would.
    void choose(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void chosen(const PlaceLookup::FoundPlace& place);
    void leftForTheField();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int rowHeight() const;

    std::vector<PlaceLookup::FoundPlace> places_;
};
