#pragma once

#include <QFrame>
#include <QLabel>

// Small pieces the main window's files share: its spacing, and labels whose font follows the
// window's fit scale.
namespace MainWindowParts {

// Empty room around the content, points.
inline constexpr int windowPadding = 20;
// Between the status line, the rows and the warnings under them, points.
inline constexpr int rowsColumnSpacing = 10;
// A widget's base font size in pixels at scale 1, for those whose font follows the fit scale.
inline constexpr const char* basePixelSizeProperty = "corvexaBasePixelSize";

// Points to whole pixels, never below one.
int px(double points);

// A plain-text label whose font follows the fit scale from a base size in pixels.
QLabel* scaledLabel(int pixelSize, bool bold, bool wraps = true);

// A divider, horizontal or vertical.
QFrame* line(QFrame::Shape shape);

// The height a widget takes at a width, its layout brought up to date first.
int heightAt(QWidget* widget, int width);

} // namespace MainWindowParts
