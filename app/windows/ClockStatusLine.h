#pragma once

#include "app/windows/ClockPanel.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

class ClockCheck;
class CorvexaViewModel;
class SettingsStore;

// The main window's line on the system clock: "Clock synchronized ±4 ms", or in orange "Clock
// not synchronized" / "Clock is 1.4 s fast". A flat button: pressing it opens the clock panel,
// which explains the line and checks again. Reads the kernel's status every minute and, when a
// time server is set, measures against it at once and every quarter of an hour.
class ClockStatusLine : public QPushButton {
    Q_OBJECT
  public:
    ClockStatusLine(CorvexaViewModel& viewModel, SettingsStore& settings,
                    QWidget* parent = nullptr);
    ~ClockStatusLine() override;

    ClockCheck& check() { return *check_; }
    // Redraws in the view model's interface language.
    void refresh();
    // Reads the kernel again and measures against the time server or receiver, if any.
    void checkNow();
    // Opens the panel (or brings it forward); the main window keeps it while it is open.
    ClockPanel* openPanel();
    ClockPanel* panel() const { return panel_; }
    // Whether the line is a warning (drawn in orange).
    bool isWarning() const { return warning_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;
    // Drawn as a line of text, underlined while it has the focus or the pointer.
    void paintEvent(QPaintEvent* event) override;

  private:
    void recolour();

    CorvexaViewModel& viewModel_;
    SettingsStore& settings_;
    ClockCheck* check_;
    QTimer kernelTimer_;
    QTimer serverTimer_;
    QPointer<ClockPanel> panel_;
    bool warning_ = false;
};
