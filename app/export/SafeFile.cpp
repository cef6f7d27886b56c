/*
 * Writes bytes to a path by one of two routes, picked from what stat finds there. A FIFO or
 * character device goes through raw POSIX calls, while a regular file or a free name goes through
 * QSaveFile. Both routes end alike, in nothing or a short reason.
 */
#include "app/export/SafeFile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Never creates the file and never takes it as a controlling terminal; a failed write or close
// (a full disk shows only there) is a failure.
std::optional<QString> writeThrough(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    qsizetype written = 0;
    // A write may take fewer bytes than offered, so each round resumes after those already taken.
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // The error is saved first because close may change errno; a count of zero sets none,
            // so EIO stands in.
            const int error = count < 0 ? errno : EIO;
            ::close(fd);
            return systemReason(error);
        }
        written += count;
    }
    if (::close(fd) != 0)
        return systemReason(errno);
    return std::nullopt;
}

} // namespace

std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes) {
    struct stat info = {};
    // ENOENT is no failure here: there is no file yet, and QSaveFile will create it.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            return systemReason(errno);
    } else if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        return writeThrough(path, bytes);
    } else if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? QStringLiteral("it is a directory")
                                     : QStringLiteral("it is neither a regular file, a FIFO nor "
                                                      "a character device");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
