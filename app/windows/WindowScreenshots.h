#pragma once

#include "app/location/ManualLocation.h"

#include <QSize>
#include <QString>
#include <optional>

class CorvexaViewModel;
class MainWindow;
class QWidget;

// Pictures of the windows for the documentation, made by the --screenshot options.
namespace WindowScreenshots {

// A place written as NAME;LAT;LON;ELEVATION; none unless all four parts are there and the three
// numbers are finite.
std::optional<ManualLocation> parsePlace(const QString& text);

// Writes a PNG of the window once it has been laid out and painted, then ends the run (exit code
// 1 when the file cannot be written).
void saveWhenLaidOut(QWidget* window, const QString& file);

// Opens the recents window at the given size, writes a PNG of it once it has been laid out and
// painted, then ends the run (exit code 1 when the file cannot be written).
void takeRecentsScreenshot(CorvexaViewModel& viewModel, const QString& file, const QSize& size);

// Opens the main window's field display at the given size (the size of a screen), writes a PNG
// of it once it has been painted, then ends the run.
void takeFieldScreenshot(MainWindow& window, const QString& file, const QSize& size);

} // namespace WindowScreenshots
