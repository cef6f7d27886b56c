#include "app/windows/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QByteArray activateRequest = "activate\n";
const QByteArray activatedAnswer = "activated\n";
constexpr qint64 longestRequest = 64;

// The user the process at the other end of a connected local socket runs as.
bool peerIsThisUser(const QLocalSocket& socket) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 ||
        getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}
} // namespace

bool SingleInstance::isPrivateDirectory(const QString& path) {
    struct stat status {};
    return QDir::isAbsolutePath(path) &&
           ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & 07777) == 0700;
}

QString SingleInstance::defaultDirectory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateDirectory(runtime))
        return runtime;
    // Never a shared place such as /tmp, where another user could make the directory first.
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/instance";
    QDir().mkpath(QFileInfo(own).path());
    const QByteArray path = QFile::encodeName(own);
    if (::mkdir(path.constData(), 0700) != 0) {
        // Made earlier, perhaps with the user's default mode: ours to close up, if it is ours.
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
            status.st_uid == getuid())
            ::chmod(path.constData(), 0700);
    }
    return isPrivateDirectory(own) ? own : QString();
}

QString SingleInstance::defaultName(const QString& display, const QString& settingsPath) {
    const QByteArray key = (display + QLatin1Char('\n') + settingsPath).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("corvexa-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest.left(16)));
}

SingleInstance::SingleInstance(QString directory, QString name, QObject* parent)
    : QObject(parent), directory_(std::move(directory)), name_(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const {
    return QDir(directory_).filePath(name_);
}

QString SingleInstance::lockPath() const {
    return socketPath() + QStringLiteral(".lock");
}

QString SingleInstance::untrusted() const {
    if (!isPrivateDirectory(directory_))
        return QStringLiteral("%1 is not a directory private to this user").arg(directory_);
    // What this user's instances leave: the lock as a file, the socket as a socket.
    const auto isOurs = [](const QString& path, mode_t type) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return errno == ENOENT;
        return (status.st_mode & S_IFMT) == type && status.st_uid == getuid();
    };
    for (const auto& [path, type] :
         {std::pair{lockPath(), mode_t(S_IFREG)}, std::pair{socketPath(), mode_t(S_IFSOCK)}}) {
        if (!isOurs(path, type))
            return QStringLiteral("%1 is not what this program leaves there").arg(path);
    }
    return {};
}

SingleInstance::Role SingleInstance::start(int timeoutMs) {
    if (const QString problem = untrusted(); !problem.isEmpty()) {
        QTextStream(stdout) << "SingleInstance: " << problem << "; running on its own\n";
        return Role::alone;
    }
    // Held while deciding, so that of two processes starting at once one listens and the other
    // finds it. A lock left by a process that is gone counts as free.
    QLockFile lock(lockPath());
    if (!lock.tryLock(timeoutMs))
        return Role::alone;

    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(timeoutMs)) {
        if (!peerIsThisUser(socket))
            return Role::alone;
        socket.write(activateRequest);
        socket.flush();
        lock.unlock();
        while (socket.bytesAvailable() < activatedAnswer.size() &&
               socket.waitForReadyRead(timeoutMs)) {
        }
        return socket.readAll().startsWith(activatedAnswer) ? Role::handedOver : Role::alone;
    }

    // Nobody answers: whatever socket is there was left by a process that ended.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath())) {
        QTextStream(stdout) << "SingleInstance: cannot listen on " << socketPath() << ": "
                            << server_->errorString() << "\n";
        delete server_;
        server_ = nullptr;
        return Role::alone;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return Role::primary;
}

void SingleInstance::answer() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (!peerIsThisUser(*client)) {
            client->abort();
            continue;
        }
        const auto handle = [this, client] {
            if (!client->canReadLine()) {
                if (client->bytesAvailable() > longestRequest)
                    client->abort();
                return;
            }
            const QByteArray request = client->readLine(longestRequest);
            if (request == activateRequest) {
                emit activationRequested();
                client->write(activatedAnswer);
                client->flush();
            }
            client->disconnectFromServer();
        };
        connect(client, &QLocalSocket::readyRead, this, handle);
        // The request may have come with the connection.
        if (client->bytesAvailable() > 0)
            handle();
    }
}
