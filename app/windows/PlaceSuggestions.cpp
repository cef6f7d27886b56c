#include "app/windows/PlaceSuggestions.h"

#include <QKeyEvent>
#include <algorithm>

PlaceSuggestions::PlaceSuggestions(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hide();
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(row(item)); });
}

void PlaceSuggestions::setPlaces(const std::vector<PlaceLookup::FoundPlace>& places) {
    places_ = places;
    clear();
    for (const PlaceLookup::FoundPlace& place : places) {
        const QString name = place.name.value_or(QStringLiteral("%1, %2")
                                                     .arg(place.position.latitude, 0, 'f', 5)
                                                     .arg(place.position.longitude, 0, 'f', 5));
        auto* item = new QListWidgetItem(name, this);
        item->setSizeHint({0, rowHeight()});
        // A name too long for the list is cut with an ellipsis; the whole of it stays readable.
        item->setToolTip(name);
    }
    setVisible(!places.empty());
    updateGeometry();
}

void PlaceSuggestions::choose(int row) {
    if (row < 0 || row >= int(places_.size()))
        return;
    // A copy: whoever is told may well empty the list.
    const PlaceLookup::FoundPlace place = places_[std::size_t(row)];
    emit chosen(place);
}

int PlaceSuggestions::rowHeight() const {
    return fontMetrics().height() + 8;
}

// Every row shown, no scrolling: there are never more than a handful.
QSize PlaceSuggestions::sizeHint() const {
    return {QListWidget::sizeHint().width(), std::max(1, count()) * rowHeight() + 2 * frameWidth()};
}

QSize PlaceSuggestions::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 12, sizeHint().height()};
}

void PlaceSuggestions::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Chosen here, never passed on to the dialog's default button.
        choose(currentRow());
        event->accept();
        return;
    case Qt::Key_Escape:
        emit leftForTheField();
        event->accept();
        return;
    case Qt::Key_Up:
        if (currentRow() <= 0) {
            emit leftForTheField();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListWidget::keyPressEvent(event);
}
