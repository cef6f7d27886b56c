#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running application per user, display and settings file. The first process to start
// listens on a local socket; a later one hands its request over to it and ends. The socket lives
// in a directory only this user can enter; a socket left behind by a process that crashed is
// replaced, and a lock file keeps two processes that start together from both becoming the
// first. Both ends check that the peer runs as the same user. Anything at the socket or lock path
// that is not what this user's instances leave there is not touched: the process then runs on
// its own at once, after one diagnostic line.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Role {
        primary,    // this process listens: it is the running application
        handedOver, // a running one took the request; this process should end
        alone,      // neither (the socket cannot be used): carry on as a lone instance
    };

    // The socket's directory: $XDG_RUNTIME_DIR when it is private to this user (an absolute
    // path to a directory, not a link, owned by the user, mode 0700); otherwise "instance" in
    // the user's cache location, created private. Empty when neither is to be had.
    static QString defaultDirectory();
    static bool isPrivateDirectory(const QString& path);
    // A name unique to the user, the display and the settings file in use.
    static QString defaultName(const QString& display, const QString& settingsPath);

    SingleInstance(QString directory, QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running application, or asks the running one to come to the front and waits
    // up to `timeoutMs` for its answer. Blocks the calling thread meanwhile. Alone at once when
    // the directory is not private or something not ours is at the socket or lock path.
    Role start(int timeoutMs = 3000);
    QString socketPath() const;
    QString lockPath() const;

  signals:
    // A later start asked this (primary) process to show its window.
    void activationRequested();

  private:
    void answer();
    // Why the directory or what is at its paths cannot be trusted; empty when all is well.
    QString untrusted() const;

    QString directory_;
    QString name_;
    QLocalServer* server_ = nullptr;
};
