#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QWidget;
class SettingsStore;

// Configures the window a view sits in: no full screen, and a frame that is saved in the settings
// store under an autosave name and restored from there when a window with that name is shown
// again (only when the remembered frame still lies on an attached screen).
//
// It draws nothing. Create it with the window's content (or the window itself) as `view`; it is
// a child of the view and ends with it. The configuration runs one turn of the event loop after
// creation and after each update(), so that the view sits in its window by then, and again when
// the view shows; a view in no window on screen is left alone.
class WindowSetup : public QObject {
    Q_OBJECT
  public:
    // `minimumSize`, when valid, becomes the view's minimum size at once.
    WindowSetup(QWidget* view, const QString& autosaveName, SettingsStore& store,
                const QSize& minimumSize = QSize());
    // Over the standard settings store.
    WindowSetup(QWidget* view, const QString& autosaveName, const QSize& minimumSize = QSize());

    const QString& autosaveName() const { return autosaveName_; }

    // Schedules the configuration again (for example after the view moved to another window).
    void update();

    // The name under which the window's frame is saved; empty when it has none.
    static QString autosaveName(const QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void configure();

    QPointer<QWidget> view_;
    QString autosaveName_;
    SettingsStore& store_;
};
