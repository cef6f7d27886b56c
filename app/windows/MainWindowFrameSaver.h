#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class SettingsStore;

// Remembers the main window's frame under "mainWindowFrame" and puts it back when the window is
// created again, but only when the remembered frame still lies on an attached screen.
class MainWindowFrameSaver : public QObject {
    Q_OBJECT
  public:
    static inline const char* const key = "mainWindowFrame";

    MainWindowFrameSaver(QWidget* window, SettingsStore& store);

    // Restores the remembered frame, then starts saving every move and resize. Deferred by one
    // turn of the event loop so that the window exists on its screen first.
    void restoreThenTrack();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void save();

    QPointer<QWidget> window_;
    SettingsStore& store_;
    bool tracking_ = false;
};
