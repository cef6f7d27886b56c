#pragma once

#include "app/location/ManualLocation.h"
#include "core/location/CoordinateForm.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class BusyIndicator;
class CurrentLocationFinder;
class LocationStore;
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
class LocationEntryDialog : public QDialog {
    Q_OBJECT
  public:
    // Returns an error text to show, or none when the location was saved.
    using Commit = std::function<std::optional<QString>(const ManualLocation&)>;

    struct Options {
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

    const CoordinateForm& form();
    QString validationError() const;
    QString searchError() const;
    QString locationError() const;
    bool isSearching() const { return isSearching_; }
    bool isLocating() const { return isLocating_; }
    // The refine question while it is shown.
    QMessageBox* refineQuestion() const { return refineQuestion_; }

    QLineEdit* searchField() const { return searchField_; }
    QToolButton* searchButton() const { return searchButton_; }
    QLineEdit* nameField() const { return nameField_; }
    QLineEdit* latitudeField() const { return latitudeField_; }
    QLineEdit* longitudeField() const { return longitudeField_; }
    QLineEdit* elevationField() const { return elevationField_; }
    void setMode(CoordinateEntryMode mode);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void readFields();
    void showForm();
    void updateButtons();
    void setError(QLabel* label, const std::optional<QString>& text);
    void fillRecentsMenu();
    void commitLocation(const ManualLocation& location);
    void askToRefine(const RefineRequest& request);
    QString text(const char* key) const;

    LocationStore& store_;
    Options options_;
    std::unique_ptr<CurrentLocationFinder> finder_;
    CoordinateForm form_;
    bool isSearching_ = false;
    bool isLocating_ = false;
    QMessageBox* refineQuestion_ = nullptr;

    QLineEdit* searchField_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    BusyIndicator* searchBusy_ = nullptr;
    QToolButton* locateButton_ = nullptr;
    BusyIndicator* locateBusy_ = nullptr;
    QLabel* searchError_ = nullptr;
    QLabel* locationError_ = nullptr;
    QToolButton* recentsButton_ = nullptr;
    QLineEdit* nameField_ = nullptr;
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
    QLineEdit* elevationField_ = nullptr;
    QLabel* validationError_ = nullptr;
};
