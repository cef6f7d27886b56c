#pragma once

#include "app/location/ManualLocation.h"
#include "app/windows/ContentLayout.h"
#include "core/location/DeviceLocationStatus.h"
#include "ui/LocationCommands.h"
#include "ui/RecentsMenu.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class AppearanceCommands;
class AppearanceController;
class AppearanceMenu;
class BusyIndicator;
class ClockStatusLine;
class SleepInhibitor;
class CorvexaViewModel;
class CountdownRowsView;
class CurrentLocationFinder;
class EclipseSelectionView;
class EclipseSummaryView;
class EclipsePathWindow;
struct EclipseElements;
class HeaderView;
class LocationArrowButton;
class LocationPinButton;
class MapOpener;
class MapPrefetchScheduler;
class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RecentsMenu;
class ShrinkingLabel;
class SettingsStore;

// The main window: for the selected eclipse and the in-use place, everything an observer needs
// at a glance, scaled down as a whole when the window is too small and arranged in one column
// below 820 points of width, two columns from there on. Every text is read again when the
// interface language changes.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    struct Dependencies {
        CorvexaViewModel& viewModel;
        AppearanceController& appearance;
        SettingsStore& settings;
        // The window's device-location finder; one over the configured source when null.
        std::unique_ptr<CurrentLocationFinder> finder;
        // Opens the recents window; nothing when absent.
        std::function<void()> manageRecents;
    };

    explicit MainWindow(Dependencies dependencies, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The actions the Location menu applies to this window.
    LocationMenuActions locationMenuActions();
    void useCurrentLocation();
    void editLocation();
    // Asks the device for its position once per process when that is the default location.
    void runLaunchLocationTask();
    // Shows the window again if it was closed or minimised, raises it and gives it the focus.
    void bringToFront();
    // For the screenshot option and tests: true once the fit scale has settled.
    bool hasSettled() const { return settled_; }
    double fitScale() const { return scale_; }
    bool isWideArrangement() const { return wide_; }

    // Widgets the checks look at.
    EclipseSummaryView* summaryView() const { return summary_; }
    CountdownRowsView* rowsView() const { return rows_; }
    QString locationErrorText() const;
    QString launchStatusText() const;
    QString eclipseTitleText() const;
    bool isLocating() const { return isLocating_; }

    // The process-wide flag of the launch-location task (tests reset it).
    static void resetLaunchLocationFlag();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildContent();
    void buildToolbar();
    void buildMenus();
    void retranslate();
    void refresh();
    void refreshNearestCentralNote(const EclipseElements& eclipse, const QString& loc);
    void openEclipsePath();
    void refreshRows();
    void refreshLocation();
    void refreshMapButtons();
    void updatePrefetch();
    void scheduleSettle();
    void settle();
    void arrange(bool wide);
    void applyScale(double scale);
    ContentLayout::Measurements measure() const;
    void openMap(int kind);
    void openInteractiveMap();
    void askToRefine(const RefineRequest& request);
    void setLaunchStatus(std::optional<DeviceLocationStatus> status);
    void updateBackground();
    QString locale() const;
    QString text(const char* key) const;
    RecentsMenuContent recentsContent();
    void addDefaultLocationItems(QMenu* menu);

    CorvexaViewModel& viewModel_;
    AppearanceController& appearance_;
    SettingsStore& settings_;
    std::unique_ptr<CurrentLocationFinder> finder_;
    std::function<void()> manageRecents_;
    MapOpener* mapOpener_;
    MapPrefetchScheduler* prefetch_;

    bool isLocating_ = false;
    std::optional<QString> locationError_;
    std::optional<DeviceLocationStatus> launchStatus_;
    QPointer<QWidget> refineQuestion_;

    // Content.
    QWidget* content_ = nullptr;
    QBoxLayout* arrangement_ = nullptr;
    QWidget* sections_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    QFrame* columnDivider_ = nullptr;
    HeaderView* header_ = nullptr;
    EclipseSelectionView* picker_ = nullptr;
    QWidget* eclipseBlock_ = nullptr;
    QLabel* simulatedBanner_ = nullptr;
    QLabel* eclipseTitle_ = nullptr;
    QLabel* sarosLine_ = nullptr;
    ShrinkingLabel* locationName_ = nullptr;
    ShrinkingLabel* locationCoordinates_ = nullptr;
    QLabel* locationErrorLabel_ = nullptr;
    QLabel* launchStatusLabel_ = nullptr;
    EclipseSummaryView* summary_ = nullptr;
    QFrame* mapDivider_ = nullptr;
    QWidget* mapButtons_ = nullptr;
    QPushButton* orthographicButton_ = nullptr;
    QPushButton* animatedButton_ = nullptr;
    QPushButton* interactiveButton_ = nullptr;
    QPushButton* pathButton_ = nullptr;
    QAction* pathAction_ = nullptr;
    QPointer<EclipsePathWindow> pathWindow_;
    BusyIndicator* orthographicBusy_ = nullptr;
    BusyIndicator* animatedBusy_ = nullptr;
    QLabel* mapError_ = nullptr;
    CountdownRowsView* rows_ = nullptr;
    QLabel* note_ = nullptr;

    // Toolbar and menus.
    LocationArrowButton* arrow_ = nullptr;
    LocationPinButton* pin_ = nullptr;
    RecentsMenu* recentsMenu_ = nullptr;
    AppearanceMenu* appearanceMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* newWindow_ = nullptr;
    QAction* closeWindow_ = nullptr;
    QAction* quit_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* exportCalendar_ = nullptr;
    QAction* openSequence_ = nullptr;
    ClockStatusLine* clockStatus_ = nullptr;
    SleepInhibitor* sleepInhibitor_ = nullptr;
    QAction* rehearse_ = nullptr; // Rehearse This Eclipse / Return to Real Predictions
    AppearanceCommands* appearanceCommands_ = nullptr;
    LocationCommands* locationCommands_ = nullptr;

    double scale_ = 1;
    bool wide_ = false;
    bool arranged_ = false;
    bool settlePending_ = false;
    bool settled_ = false;
    QSizeF sideBySideRows_;
    QSizeF stackedRows_;
};
