#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <optional>

// Keeps the screen on and the machine out of idle sleep while active, through the desktop's
// D-Bus services: org.freedesktop.ScreenSaver on the session bus (screen blanking and, on most
// desktops, idle suspend) and logind's Inhibit("idle:sleep") on the system bus. Whichever
// exists is used; a missing one is a single diagnostic line for the life of the object, never a
// failure. Calls are asynchronous, so a slow bus never holds up the window. Main thread only.
class SleepInhibitor : public QObject {
    Q_OBJECT
  public:
    // The process's own session and system buses.
    explicit SleepInhibitor(QString reason, QObject* parent = nullptr);
    // Given buses (tests use a private session bus); a disconnected one counts as missing.
    SleepInhibitor(QDBusConnection session, QDBusConnection system, QString reason,
                   QObject* parent = nullptr);
    ~SleepInhibitor() override; // releases whatever it holds

    // Asks for (true) or releases (false) the inhibitions; repeating a state does nothing.
    void setActive(bool active);
    bool isActive() const { return active_; }

    // What is held right now: the ScreenSaver cookie and whether logind's lock is open.
    std::optional<uint> screenSaverCookie() const { return cookie_; }
    bool holdsLogindLock() const { return lock_.isValid(); }

    // Whether the screen may blank although it was asked to stay on: the desktop's screen saver
    // service is missing or refused. Known from the first activation on; false before.
    bool screenMayBlank() const { return screenMayBlank_; }

  signals:
    // After each answer of a service (held, refused or missing), for tests and status.
    void settled();
    void screenMayBlankChanged();

  private:
    void inhibitScreenSaver();
    void inhibitLogind();
    void releaseAll();
    void reportMissing(const QString& what);
    void setScreenMayBlank(bool mayBlank);

    QDBusConnection session_;
    QDBusConnection system_;
    QString reason_;
    bool active_ = false;
    // Bumped on every change of state: an answer that arrives for an older one is given back.
    int generation_ = 0;
    std::optional<uint> cookie_;
    QDBusUnixFileDescriptor lock_;
    bool reported_ = false;
    bool screenMayBlank_ = false;
    bool processBuses_ = false; // connect to the session and system buses at first use
};
