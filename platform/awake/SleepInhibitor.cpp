#include "platform/awake/SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTextStream>

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString login1Service = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString login1Manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString applicationName = QStringLiteral("Corvexa");

} // namespace

// The process's buses are only connected to at the first activation: a window that is never
// near an eclipse never touches D-Bus.
SleepInhibitor::SleepInhibitor(QString reason, QObject* parent)
    : SleepInhibitor(QDBusConnection(QString()), QDBusConnection(QString()), std::move(reason),
                     parent) {
    processBuses_ = true;
}

SleepInhibitor::SleepInhibitor(QDBusConnection session, QDBusConnection system, QString reason,
                               QObject* parent)
    : QObject(parent), session_(std::move(session)), system_(std::move(system)),
      reason_(std::move(reason)) {}

SleepInhibitor::~SleepInhibitor() {
    releaseAll();
}

void SleepInhibitor::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    ++generation_;
    if (!active) {
        releaseAll();
        return;
    }
    if (processBuses_) {
        processBuses_ = false;
        session_ = QDBusConnection::sessionBus();
        system_ = QDBusConnection::systemBus();
    }
    inhibitScreenSaver();
    inhibitLogind();
}

void SleepInhibitor::inhibitScreenSaver() {
    if (!session_.isConnected()) {
        reportMissing(QStringLiteral("no session bus"));
        setScreenMayBlank(true);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << applicationName << reason_;
    auto* watcher = new QDBusPendingCallWatcher(session_.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, watcher, generation = generation_] {
            watcher->deleteLater();
            const QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
                reportMissing(screenSaverService + QStringLiteral(": ") + reply.error().message());
                setScreenMayBlank(true);
            } else if (generation != generation_ || !active_) {
                // Released while the answer was on its way: give it straight back.
                QDBusMessage release =
                    QDBusMessage::createMethodCall(screenSaverService, screenSaverPath,
                                                   screenSaverService, QStringLiteral("UnInhibit"));
                release << reply.value();
                session_.asyncCall(release);
            } else {
                cookie_ = reply.value();
                setScreenMayBlank(false);
            }
            emit settled();
        });
}

void SleepInhibitor::inhibitLogind() {
    if (!system_.isConnected()) {
        reportMissing(QStringLiteral("no system bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(login1Service, login1Path, login1Manager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("idle:sleep") << applicationName << reason_ << QStringLiteral("block");
    auto* watcher = new QDBusPendingCallWatcher(system_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, generation = generation_] {
                watcher->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
                if (reply.isError())
                    reportMissing(login1Service + QStringLiteral(": ") + reply.error().message());
                // The lock lasts as long as the descriptor is open; an answer that comes after a
                // release is dropped here, which closes it.
                else if (generation == generation_ && active_)
                    lock_ = reply.value();
                emit settled();
            });
}

void SleepInhibitor::releaseAll() {
    if (cookie_ && session_.isConnected()) {
        QDBusMessage release = QDBusMessage::createMethodCall(
            screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
        release << *cookie_;
        session_.asyncCall(release);
    }
    cookie_.reset();
    lock_ = QDBusUnixFileDescriptor(); // closing our copy ends logind's lock
}

void SleepInhibitor::reportMissing(const QString& what) {
    if (reported_)
        return;
    reported_ = true;
    QTextStream(stdout) << "SleepInhibitor: " << what
                        << "; the screen may blank or the machine sleep during the eclipse\n";
}

void SleepInhibitor::setScreenMayBlank(bool mayBlank) {
    if (mayBlank == screenMayBlank_)
        return;
    screenMayBlank_ = mayBlank;
    emit screenMayBlankChanged();
}
