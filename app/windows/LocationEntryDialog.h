#pragma once

#include "app/location/ManualLocation.h"
#include "core/location/CoordinateForm.h"
#include "core/places/PlaceLookup.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class BusyIndicator;
class CurrentLocationFinder;
class LocationStore;
class PlaceSuggestions;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QStackedWidget;
class QToolButton;

// The one dialog in which a person types, searches for or fetches an observing location. It
// either puts the result in use or hands it to the opener's own save action, and offers to
// refine a nearby recent entry instead of adding a near-duplicate. Window-modal over its opener;
// searches, device fixes and elevation look-ups never block it.
//
// As the search field is typed in, the places it may mean are listed under it; choosing one
// fills the form with the place's position, elevation and full name. Every text, and every
// message already shown, follows setLocale() at once.
class LocationEntryDialog : public QDialog {
    Q_OBJECT
  public:
    // Returns an error text to show, or none when the location was saved.
    using Commit = std::function<std::optional<QString>(const ManualLocation&)>;

    struct Options {
        // A text key for the title ("Add Location"), looked up in the dialog's language, or any
        // text; "Observing Location" when absent.
        std::optional<QString> titleOverride;
        std::optional<ManualLocation> initial; // the in-use location when absent
        Commit commit;                         // when absent, the dialog sets the in-use location
        bool checksNearby = true;
        std::function<void()> onSave; // after the in-use location was set
        QString locale = QStringLiteral("en");
        // The dialog's own device-location finder; one over the configured source when null.
        std::unique_ptr<CurrentLocationFinder> finder;
    };

    LocationEntryDialog(LocationStore& store, Options options, QWidget* parent = nullptr);
    ~LocationEntryDialog() override;

    // The flows, also driven by the buttons.
    void search();
    void useCurrentLocation();
    void save();
    // Fills the form from a place the suggestions offered.
    void choose(const PlaceLookup::FoundPlace& place);

    // The interface language ("en", "es") of every text, those of messages already shown too.
    void setLocale(const QString& locale);

    const CoordinateForm& form();
    // The validation or save error shown, wherever it is shown; empty when none.
    QString validationError() const;
    QString searchError() const;
    QString locationError() const;
    // The note that no elevation is known for the place filled in; empty when none.
    QString elevationNote() const;
    bool isSearching() const { return isSearching_; }
    bool isLocating() const { return isLocating_; }
    // The refine question while it is shown.
    QMessageBox* refineQuestion() const { return refineQuestion_; }

    QLineEdit* searchField() const { return searchField_; }
    QToolButton* searchButton() const { return searchButton_; }
    PlaceSuggestions* suggestions() const { return suggestions_; }
    QLineEdit* nameField() const { return nameField_; }
    QLineEdit* latitudeField() const { return latitudeField_; }
    QLineEdit* longitudeField() const { return longitudeField_; }
    QLineEdit* elevationField() const { return elevationField_; }
    QAbstractButton* modeButton(CoordinateEntryMode mode) const;
    void setMode(CoordinateEntryMode mode);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A message in the dialog's language, rendered again when the language changes.
    using Text = std::function<QString(const QString& locale)>;
    enum class Tone { error, warning };

    void build();
    QLabel* messageLabel(Tone tone);
    void showMessage(QLabel* label, Text text);
    void clearMessage(QLabel* label);
    void colourMessages();
    void retranslate();
    void fitHeight();
    void readFields();
    void showForm();
    void updateButtons();
    void askForMatches();
    void fillRecentsMenu();
    // Puts a position in the form and settles its elevation: the one known, else the
    // elevation service's, else none (the field emptied and marked); then `done`.
    void fillPosition(GeoCoordinate position, std::optional<double> elevation,
                      std::function<void()> done);
    void commitLocation(const ManualLocation& location);
    void askToRefine(const RefineRequest& request);
    QString text(const char* key) const;

    LocationStore& store_;
    Options options_;
    std::unique_ptr<CurrentLocationFinder> finder_;
    CoordinateForm form_;
    bool isSearching_ = false;
    bool isLocating_ = false;
    int matchesAsked_ = 0;    // answers to earlier texts are dropped
    int positionsFilled_ = 0; // elevations for earlier positions are dropped
    QMessageBox* refineQuestion_ = nullptr;
    std::vector<std::function<void()>> retranslations_;
    std::map<QLabel*, Tone> tones_;
    std::map<QLabel*, Text> shown_;

    QLabel* heading_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    BusyIndicator* searchBusy_ = nullptr;
    QToolButton* locateButton_ = nullptr;
    BusyIndicator* locateBusy_ = nullptr;
    PlaceSuggestions* suggestions_ = nullptr;
    QLabel* searchError_ = nullptr;
    QLabel* locationError_ = nullptr;
    QToolButton* recentsButton_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLabel* nameError_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    QStackedWidget* coordinates_ = nullptr; // the latitude row's pages
    QStackedWidget* longitudeStack_ = nullptr;
    QLineEdit* latitudeField_ = nullptr;
    QLineEdit* longitudeField_ = nullptr;
    QLineEdit* latDegrees_ = nullptr;
    QLineEdit* latMinutes_ = nullptr;
    QLineEdit* latSeconds_ = nullptr;
    QComboBox* latHemisphere_ = nullptr;
    QLineEdit* lonDegrees_ = nullptr;
    QLineEdit* lonMinutes_ = nullptr;
    QLineEdit* lonSeconds_ = nullptr;
    QComboBox* lonHemisphere_ = nullptr;
    QLabel* latitudeError_ = nullptr;
    QLabel* longitudeError_ = nullptr;
    QLineEdit* elevationField_ = nullptr;
    QLabel* elevationError_ = nullptr;
    QLabel* elevationNote_ = nullptr;
    QLabel* commitError_ = nullptr;
};
