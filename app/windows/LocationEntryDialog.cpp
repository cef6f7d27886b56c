#include "app/windows/LocationEntryDialog.h"

#include "app/location/ElevationLookup.h"
#include "app/location/LocationStore.h"
#include "app/state/text/Localized.h"
#include "app/windows/AppColors.h"
#include "app/windows/BusyIndicator.h"
#include "app/windows/PlaceSuggestions.h"
#include "core/location/CoordinateFormatting.h"
#include "core/location/CurrentLocationFinder.h"
#include "core/location/Hemispheres.h"
#include "core/text/PlaceName.h"
#include "ui/RefineAlert.h"
#include "ui/SegmentButton.h"
#include "ui/Symbols.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLineEdit* field(int width = 0) {
    auto* edit = new QLineEdit;
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

// A text, a degree sign or an apostrophe after a field: plain, never markup.
QLabel* sign(const QString& text = QString()) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A row of the form and, under it, the place for the message about that row.
QWidget* withMessage(QWidget* row, QLabel* message) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(row);
    layout->addWidget(message);
    return column;
}

QWidget* inRow(QLayout* layout) {
    auto* row = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
    return row;
}
} // namespace

LocationEntryDialog::LocationEntryDialog(LocationStore& store, Options options, QWidget* parent)
    : QDialog(parent), store_(store), options_(std::move(options)) {
    finder_ =
        options_.finder ? std::move(options_.finder) : std::make_unique<CurrentLocationFinder>();
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    build();
    retranslate();
    const ManualLocation start = options_.initial.value_or(store_.location());
    form_.load(start.name, start.latitude, start.longitude, start.elevationMeters);
    showForm();
    updateButtons();
}

LocationEntryDialog::~LocationEntryDialog() = default;

QString LocationEntryDialog::text(const char* key) const {
    return localized(QString::fromUtf8(key), options_.locale);
}

QLabel* LocationEntryDialog::messageLabel(Tone tone) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->hide();
    tones_[label] = tone;
    return label;
}

void LocationEntryDialog::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    setMinimumWidth(440 + 48);
    // Translated texts are set by retranslate(), now and at every change of language.
    const auto translate = [this](std::function<void()> apply) {
        retranslations_.push_back(std::move(apply));
    };

    heading_ = sign();
    QFont headingFont = heading_->font();
    headingFont.setPixelSize(17);
    headingFont.setBold(true);
    heading_->setFont(headingFont);
    column->addWidget(heading_);

    // Search by name or by the device's position.
    auto* searchGroup = new QVBoxLayout;
    searchGroup->setSpacing(6);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    auto* findLabel = sign();
    searchRow->addWidget(findLabel);
    searchField_ = field();
    searchField_->setMinimumWidth(200);
    searchField_->setClearButtonEnabled(true);
    findLabel->setBuddy(searchField_);
    searchRow->addWidget(searchField_, 1);
    searchButton_ = new QToolButton;
    searchButton_->setIcon(Symbols::icon(QStringLiteral("magnifyingglass")));
    searchBusy_ = new BusyIndicator(14, searchButton_);
    searchBusy_->move(5, 5);
    searchBusy_->hide();
    searchRow->addWidget(searchButton_);
    locateButton_ = new QToolButton;
    locateButton_->setIcon(Symbols::icon(QStringLiteral("location.fill")));
    locateBusy_ = new BusyIndicator(14, locateButton_);
    locateBusy_->move(5, 5);
    locateBusy_->hide();
    searchRow->addWidget(locateButton_);
    searchGroup->addLayout(searchRow);
    suggestions_ = new PlaceSuggestions;
    searchGroup->addWidget(suggestions_);
    searchError_ = messageLabel(Tone::warning);
    locationError_ = messageLabel(Tone::warning);
    searchGroup->addWidget(searchError_);
    searchGroup->addWidget(locationError_);
    auto* hint = sign();
    hint->setWordWrap(true);
    QFont hintFont = hint->font();
    hintFont.setPixelSize(11);
    hint->setFont(hintFont);
    hint->setForegroundRole(QPalette::PlaceholderText);
    searchGroup->addWidget(hint);
    recentsButton_ = new QToolButton;
    recentsButton_->setIcon(Symbols::icon(QStringLiteral("clock")));
    recentsButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    recentsButton_->setPopupMode(QToolButton::InstantPopup);
    recentsButton_->setAutoRaise(true);
    auto* recentsMenu = new QMenu(recentsButton_);
    recentsButton_->setMenu(recentsMenu);
    connect(recentsMenu, &QMenu::aboutToShow, this, &LocationEntryDialog::fillRecentsMenu);
    searchGroup->addWidget(recentsButton_, 0, Qt::AlignLeft);
    column->addLayout(searchGroup);
    translate([=, this] {
        findLabel->setText(text("Find by name"));
        searchField_->setPlaceholderText(text("e.g. Moorhead, Minnesota"));
        searchButton_->setToolTip(text("Find by name"));
        searchButton_->setAccessibleName(text("Find by name"));
        locateButton_->setToolTip(text("Use Current Location"));
        locateButton_->setAccessibleName(text("Use Current Location"));
        suggestions_->setAccessibleName(text("location.search.matches"));
        hint->setText(text("Fills in latitude, longitude, and, if the lookup succeeds, "
                           "elevation. It's worth fine-tuning the exact spot afterward. The "
                           "location arrow does the same from your device's current location."));
        recentsButton_->setText(text("Recent Locations"));
    });
    column->addWidget(divider());

    // The form itself; each row's message sits right under its field, and the dialog grows
    // to make room for it.
    auto* formLayout = new QFormLayout;
    formLayout->setVerticalSpacing(12);
    formLayout->setLabelAlignment(Qt::AlignRight);
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto addRow = [&](const char* key, QWidget* row, QWidget* buddy) {
        QLabel* label = sign();
        // As tall as the field and centred on it, whatever message grows under the field.
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(buddy->sizeHint().height());
        label->setBuddy(buddy);
        formLayout->addRow(label, row);
        translate([this, label, key] { label->setText(text(key)); });
    };
    nameField_ = field();
    nameField_->setMaxLength(int(PlaceName::maximumLength));
    nameField_->setMinimumWidth(220);
    nameError_ = messageLabel(Tone::error);
    addRow("Name", withMessage(nameField_, nameError_), nameField_);

    auto* modes = new QHBoxLayout;
    modes->setSpacing(0);
    modeGroup_ = new QButtonGroup(this);
    for (CoordinateEntryMode mode : {CoordinateEntryMode::decimal, CoordinateEntryMode::dms}) {
        auto* button = new SegmentButton(QString());
        modeGroup_->addButton(button, static_cast<int>(mode));
        modes->addWidget(button);
        translate([this, button, mode] { button->setText(title(mode, options_.locale)); });
    }
    modes->addStretch(1);
    addRow("Coordinate Format", inRow(modes), modeGroup_->button(0));

    // Latitude and longitude rows hold one page per entry mode, switched together.
    const auto decimalRow = [&](QLineEdit*& edit, const char* placeholder) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        edit = field();
        row->addWidget(edit, 1);
        row->addWidget(sign(QStringLiteral("°")));
        translate([this, edit, placeholder] { edit->setPlaceholderText(text(placeholder)); });
        return inRow(row);
    };
    const auto dmsRow = [&](QLineEdit*& degrees, QLineEdit*& minutes, QLineEdit*& seconds,
                            QComboBox*& hemisphere, std::function<QStringList()> symbols) {
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        degrees = field(50);
        minutes = field(40);
        seconds = field(72);
        hemisphere = new QComboBox;
        hemisphere->addItems(symbols());
        hemisphere->setFixedWidth(56);
        row->addWidget(degrees);
        row->addWidget(sign(QStringLiteral("°")));
        row->addWidget(minutes);
        row->addWidget(sign(QStringLiteral("'")));
        row->addWidget(seconds);
        row->addWidget(sign(QStringLiteral("\"")));
        row->addWidget(hemisphere);
        row->addStretch(1);
        translate([=, this] {
            degrees->setPlaceholderText(text("deg"));
            minutes->setPlaceholderText(text("min"));
            seconds->setPlaceholderText(text("sec"));
            const QStringList names = symbols();
            for (int i = 0; i < names.size(); ++i)
                hemisphere->setItemText(i, names[i]);
        });
        return inRow(row);
    };
    coordinates_ = new QStackedWidget;
    coordinates_->addWidget(decimalRow(latitudeField_, "Decimal degrees (N positive)"));
    coordinates_->addWidget(dmsRow(latDegrees_, latMinutes_, latSeconds_, latHemisphere_, [this] {
        return QStringList{localizedSymbol(LatitudeHemisphere::north, options_.locale),
                           localizedSymbol(LatitudeHemisphere::south, options_.locale)};
    }));
    longitudeStack_ = new QStackedWidget;
    longitudeStack_->addWidget(decimalRow(longitudeField_, "Decimal degrees (E positive)"));
    longitudeStack_->addWidget(
        dmsRow(lonDegrees_, lonMinutes_, lonSeconds_, lonHemisphere_, [this] {
            return QStringList{localizedSymbol(LongitudeHemisphere::east, options_.locale),
                               localizedSymbol(LongitudeHemisphere::west, options_.locale)};
        }));
    latitudeError_ = messageLabel(Tone::error);
    longitudeError_ = messageLabel(Tone::error);
    addRow("Latitude", withMessage(coordinates_, latitudeError_), latitudeField_);
    addRow("Longitude", withMessage(longitudeStack_, longitudeError_), longitudeField_);

    auto* elevationRow = new QHBoxLayout;
    elevationRow->setSpacing(4);
    elevationField_ = field();
    elevationRow->addWidget(elevationField_, 1);
    elevationRow->addWidget(sign(QStringLiteral("m")));
    translate([this] {
        nameField_->setPlaceholderText(text("e.g. Backyard"));
        elevationField_->setPlaceholderText(text("Meters above sea level"));
    });
    auto* elevationColumn =
        withMessage(inRow(elevationRow), elevationError_ = messageLabel(Tone::error));
    elevationNote_ = messageLabel(Tone::warning);
    elevationColumn->layout()->addWidget(elevationNote_);
    addRow("Elevation", elevationColumn, elevationField_);
    commitError_ = messageLabel(Tone::error);
    formLayout->addRow(commitError_);
    column->addLayout(formLayout);
    column->addWidget(divider());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton;
    auto* saveButton = new QPushButton;
    cancel->setAutoDefault(false);
    saveButton->setDefault(true);
    saveButton->setObjectName(QStringLiteral("save"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &LocationEntryDialog::save);
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    translate([this, cancel, saveButton] {
        cancel->setText(text("Cancel"));
        saveButton->setText(text("Save"));
    });
    colourMessages();

    connect(searchField_, &QLineEdit::textChanged, this, [this] {
        updateButtons();
        askForMatches();
    });
    connect(searchButton_, &QToolButton::clicked, this, &LocationEntryDialog::search);
    connect(locateButton_, &QToolButton::clicked, this, &LocationEntryDialog::useCurrentLocation);
    connect(suggestions_, &PlaceSuggestions::chosen, this, &LocationEntryDialog::choose);
    connect(suggestions_, &PlaceSuggestions::leftForTheField, this, [this] {
        suggestions_->clearSelection();
        searchField_->setFocus();
    });
    connect(modeGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { setMode(static_cast<CoordinateEntryMode>(id)); });
    // A typed elevation is the person's own: the note about a missing one has served.
    connect(elevationField_, &QLineEdit::textEdited, this,
            [this] { clearMessage(elevationNote_); });
    searchField_->installEventFilter(this);
}

void LocationEntryDialog::retranslate() {
    setWindowTitle(options_.titleOverride ? localized(*options_.titleOverride, options_.locale)
                                          : text("Observing Location"));
    heading_->setText(windowTitle());
    for (const auto& apply : retranslations_)
        apply();
    for (const auto& [label, render] : shown_)
        label->setText(render(options_.locale));
    fitHeight();
}

void LocationEntryDialog::setLocale(const QString& locale) {
    if (locale == options_.locale)
        return;
    options_.locale = locale;
    retranslate();
}

void LocationEntryDialog::colourMessages() {
    const bool dark = AppColors::isDark(QApplication::palette());
    for (const auto& [label, tone] : tones_) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, tone == Tone::error ? AppColors::errorText(dark)
                                                                   : AppColors::warningText(dark));
        label->setPalette(colours);
    }
}

void LocationEntryDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A window hears of a theme switch as a change of its own palette.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        colourMessages();
}

void LocationEntryDialog::showMessage(QLabel* label, Text render) {
    label->setText(render(options_.locale));
    shown_[label] = std::move(render);
    label->show();
    fitHeight();
}

void LocationEntryDialog::clearMessage(QLabel* label) {
    if (!shown_.erase(label))
        return;
    label->clear();
    label->hide();
    fitHeight();
}

// As tall as the content needs at the present width: a message or the suggestions make the
// dialog taller instead of squeezing the fields, and leave it as it was when they go.
void LocationEntryDialog::fitHeight() {
    if (!isVisible())
        return; // the first show sizes the dialog to its content anyway
    layout()->activate();
    const int needed = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    if (needed > 0 && needed != height())
        resize(width(), std::max(needed, minimumSizeHint().height()));
}

// Return in the search field searches, Down moves into the places offered, Escape closes them
// first; elsewhere Return saves.
bool LocationEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
        if (key == Qt::Key_Down && suggestions_->isVisible()) {
            suggestions_->setFocus();
            suggestions_->setCurrentRow(0);
            return true;
        }
        if (key == Qt::Key_Escape && suggestions_->isVisible()) {
            suggestions_->setPlaces({});
            fitHeight();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QAbstractButton* LocationEntryDialog::modeButton(CoordinateEntryMode mode) const {
    return modeGroup_->button(static_cast<int>(mode));
}

void LocationEntryDialog::setMode(CoordinateEntryMode mode) {
    readFields();
    const CoordinateEntryMode from = form_.mode;
    if (from != mode) {
        form_.mode = mode;
        form_.modeChanged(from, mode);
    }
    showForm();
}

void LocationEntryDialog::readFields() {
    form_.name = nameField_->text();
    form_.latitudeText = latitudeField_->text();
    form_.longitudeText = longitudeField_->text();
    form_.latDegreesText = latDegrees_->text();
    form_.latMinutesText = latMinutes_->text();
    form_.latSecondsText = latSeconds_->text();
    form_.latHemisphere =
        latHemisphere_->currentIndex() == 1 ? LatitudeHemisphere::south : LatitudeHemisphere::north;
    form_.lonDegreesText = lonDegrees_->text();
    form_.lonMinutesText = lonMinutes_->text();
    form_.lonSecondsText = lonSeconds_->text();
    form_.lonHemisphere =
        lonHemisphere_->currentIndex() == 1 ? LongitudeHemisphere::west : LongitudeHemisphere::east;
    form_.elevationText = elevationField_->text();
}

void LocationEntryDialog::showForm() {
    nameField_->setText(form_.name);
    latitudeField_->setText(form_.latitudeText);
    longitudeField_->setText(form_.longitudeText);
    latDegrees_->setText(form_.latDegreesText);
    latMinutes_->setText(form_.latMinutesText);
    latSeconds_->setText(form_.latSecondsText);
    latHemisphere_->setCurrentIndex(form_.latHemisphere == LatitudeHemisphere::south ? 1 : 0);
    lonDegrees_->setText(form_.lonDegreesText);
    lonMinutes_->setText(form_.lonMinutesText);
    lonSeconds_->setText(form_.lonSecondsText);
    lonHemisphere_->setCurrentIndex(form_.lonHemisphere == LongitudeHemisphere::west ? 1 : 0);
    elevationField_->setText(form_.elevationText);
    modeGroup_->button(static_cast<int>(form_.mode))->setChecked(true);
    coordinates_->setCurrentIndex(form_.mode == CoordinateEntryMode::dms ? 1 : 0);
    longitudeStack_->setCurrentIndex(coordinates_->currentIndex());
}

const CoordinateForm& LocationEntryDialog::form() {
    readFields();
    return form_;
}

void LocationEntryDialog::updateButtons() {
    searchButton_->setEnabled(!isSearching_ && !searchField_->text().trimmed().isEmpty());
    searchBusy_->setVisible(isSearching_);
    searchButton_->setIcon(isSearching_ ? QIcon()
                                        : Symbols::icon(QStringLiteral("magnifyingglass")));
    locateButton_->setEnabled(!isLocating_);
    locateBusy_->setVisible(isLocating_);
    locateButton_->setIcon(isLocating_ ? QIcon() : Symbols::icon(QStringLiteral("location.fill")));
    recentsButton_->setVisible(!store_.recentLocations().isEmpty());
}

QString LocationEntryDialog::validationError() const {
    for (QLabel* label :
         {nameError_, latitudeError_, longitudeError_, elevationError_, commitError_}) {
        if (shown_.count(label))
            return label->text();
    }
    return {};
}
QString LocationEntryDialog::searchError() const {
    return searchError_->text();
}
QString LocationEntryDialog::locationError() const {
    return locationError_->text();
}
QString LocationEntryDialog::elevationNote() const {
    return elevationNote_->text();
}

void LocationEntryDialog::fillRecentsMenu() {
    QMenu* menu = recentsButton_->menu();
    menu->clear();
    for (const ManualLocation& entry : store_.recentLocations()) {
        QString title =
            QStringLiteral("%1 (%2, %3)")
                .arg(entry.name,
                     CoordinateFormatting::formatLatitude(entry.latitude, options_.locale),
                     CoordinateFormatting::formatLongitude(entry.longitude, options_.locale));
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(title);
        connect(action, &QAction::triggered, this, [this, entry] {
            readFields();
            ++positionsFilled_; // an elevation still on its way is for another place
            form_.load(entry.name, entry.latitude, entry.longitude, entry.elevationMeters);
            clearMessage(elevationNote_);
            showForm();
        });
    }
}

// The gazetteer answers in microseconds once read; the first answer waits for it to be read,
// off the main thread, so typing never stalls.
void LocationEntryDialog::askForMatches() {
    const int asked = ++matchesAsked_;
    const QString text = searchField_->text().trimmed();
    if (text.isEmpty()) {
        suggestions_->setPlaces({});
        fitHeight();
        return;
    }
    PlaceLookup::matches(text, this,
                         [this, asked](const std::vector<PlaceLookup::FoundPlace>& places) {
                             if (asked != matchesAsked_)
                                 return;
                             suggestions_->setPlaces(places);
                             fitHeight();
                         });
}

void LocationEntryDialog::choose(const PlaceLookup::FoundPlace& place) {
    ++matchesAsked_; // whatever is still on its way is for the text before
    suggestions_->setPlaces({});
    clearMessage(searchError_);
    readFields();
    form_.name = place.name.value_or(form_.name);
    nameField_->setText(form_.name);
    fillPosition(place.position, place.elevationMeters, [] {});
    nameField_->setFocus();
}

void LocationEntryDialog::fillPosition(GeoCoordinate position, std::optional<double> elevation,
                                       std::function<void()> done) {
    readFields();
    form_.fill(position.latitude, position.longitude);
    const int filled = ++positionsFilled_;
    clearMessage(elevationNote_);
    const auto settle = [this](std::optional<double> metres) {
        if (metres) {
            form_.setElevation(*metres);
        } else {
            // Never another place's elevation: empty, and said so.
            form_.elevationText.clear();
            showMessage(elevationNote_, [](const QString& locale) {
                return localized(QStringLiteral("location.elevation.unknown"), locale);
            });
        }
        showForm();
    };
    if (elevation) {
        settle(elevation);
        done();
        return;
    }
    form_.elevationText.clear();
    showForm();
    lookupElevation(position.latitude, position.longitude, this,
                    [this, filled, settle, done](std::optional<double> metres) {
                        if (filled == positionsFilled_) {
                            readFields();
                            settle(metres);
                        }
                        done();
                    });
}

void LocationEntryDialog::search() {
    const QString query = searchField_->text().trimmed();
    if (query.isEmpty() || isSearching_)
        return;
    ++matchesAsked_;
    suggestions_->setPlaces({});
    isSearching_ = true;
    clearMessage(searchError_);
    updateButtons();
    PlaceLookup::coordinate(query, this, [this, query](const PlaceLookup::SearchResult& result) {
        const auto* failure = std::get_if<PlaceLookup::SearchFailure>(&result);
        const auto* found = std::get_if<std::optional<PlaceLookup::FoundPlace>>(&result);
        if (failure || !found || !*found) {
            const char* key = failure ? "location.error.searchFailed" : "location.error.noMatch";
            showMessage(searchError_, [key](const QString& locale) {
                return localized(QString::fromUtf8(key), locale);
            });
            isSearching_ = false;
            updateButtons();
            return;
        }
        readFields();
        form_.name = CoordinateForm::nameFromSearch(query);
        nameField_->setText(form_.name);
        fillPosition((*found)->position, (*found)->elevationMeters, [this] {
            isSearching_ = false;
            updateButtons();
        });
    });
}

void LocationEntryDialog::useCurrentLocation() {
    if (isLocating_)
        return;
    isLocating_ = true;
    clearMessage(locationError_);
    updateButtons();
    QPointer<LocationEntryDialog> self(this);
    finder_->currentLocation([self](const CurrentLocationFinder::Result& result) {
        if (!self)
            return;
        LocationEntryDialog* dialog = self.data();
        const auto* fix = std::get_if<LocationFix>(&result);
        if (!fix) {
            const auto* error = std::get_if<CurrentLocationFinder::LocationError>(&result);
            const bool denied =
                error && *error == CurrentLocationFinder::LocationError::permissionDenied;
            const char* key = denied ? "currentLocationFinder.error.permissionDenied"
                                     : "currentLocationFinder.error.unavailable";
            dialog->showMessage(dialog->locationError_, [key](const QString& locale) {
                return localized(QString::fromUtf8(key), locale);
            });
            dialog->isLocating_ = false;
            dialog->updateButtons();
            return;
        }
        const LocationFix position = *fix;
        dialog->readFields();
        dialog->form_.fill(position.latitude, position.longitude);
        dialog->showForm();
        PlaceLookup::place({position.latitude, position.longitude}, dialog,
                           [dialog, position](const std::optional<PlaceLookup::Place>& place) {
                               dialog->readFields();
                               if (place && place->name) {
                                   dialog->form_.name = *place->name;
                                   dialog->nameField_->setText(dialog->form_.name);
                               }
                               const std::optional<double> measured =
                                   position.verticalAccuracy >= 0 ? std::optional(position.altitude)
                                                                  : std::nullopt;
                               dialog->fillPosition({position.latitude, position.longitude},
                                                    measured, [dialog] {
                                                        dialog->isLocating_ = false;
                                                        dialog->updateButtons();
                                                    });
                           });
    });
}

void LocationEntryDialog::save() {
    readFields();
    const auto rule =
        options_.commit ? CoordinateFormNameRule::required : CoordinateFormNameRule::optional;
    const auto validated = form_.validated(rule, true);
    showForm();
    for (QLabel* label :
         {nameError_, latitudeError_, longitudeError_, elevationError_, commitError_})
        clearMessage(label);
    if (const auto* error = std::get_if<CoordinateFormError>(&validated)) {
        QLabel* beside = *error == CoordinateFormError::missingName    ? nameError_
                         : *error == CoordinateFormError::badLatitude  ? latitudeError_
                         : *error == CoordinateFormError::badLongitude ? longitudeError_
                                                                       : elevationError_;
        if (beside == elevationError_)
            clearMessage(elevationNote_);
        showMessage(beside,
                    [error = *error](const QString& locale) { return message(error, locale); });
        return;
    }
    const CoordinateEntry& entry = std::get<CoordinateEntry>(validated);
    ManualLocation location{entry.name.isEmpty() ? text("location.defaultName") : entry.name,
                            entry.latitude, entry.longitude, entry.elevationMeters.value_or(0)};
    if (options_.checksNearby) {
        if (const auto request = store_.refineRequest(location)) {
            askToRefine(*request);
            return;
        }
    }
    commitLocation(location);
}

void LocationEntryDialog::askToRefine(const RefineRequest& request) {
    refineQuestion_ = RefineAlert::present(
        this, request.existing.name, request.distance, options_.locale,
        [this, request] {
            const ManualLocation refined = store_.refine(request.existing, request.place);
            if (!options_.commit) {
                store_.setLocation(refined);
                if (options_.onSave)
                    options_.onSave();
            }
            accept();
        },
        [this, request] { commitLocation(request.place); }, [this] { refineQuestion_ = nullptr; });
}

void LocationEntryDialog::commitLocation(const ManualLocation& location) {
    if (options_.commit) {
        if (const auto problem = options_.commit(location)) {
            // The opener's own words, in the language it chose.
            showMessage(commitError_, [problem = *problem](const QString&) { return problem; });
            return;
        }
        accept();
        return;
    }
    store_.setLocation(location);
    if (options_.onSave)
        options_.onSave();
    accept();
}
