#include "app/cli/CliOutput.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Cli {

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("cannot write %1: %2").arg(path, reason);
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QString> writeThrough(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return cannotWrite(path, systemReason(errno));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const int error = count < 0 ? errno : EIO;
            ::close(fd);
            return cannotWrite(path, systemReason(error));
        }
        written += count;
    }
    if (::close(fd) != 0)
        return cannotWrite(path, systemReason(errno));
    return std::nullopt;
}

} // namespace

std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes) {
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno != ENOENT)
            return cannotWrite(path, systemReason(errno));
    } else if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        return writeThrough(path, bytes);
    } else if (!S_ISREG(info.st_mode)) {
        return cannotWrite(path, S_ISDIR(info.st_mode)
                                     ? QStringLiteral("it is a directory")
                                     : QStringLiteral("it is neither a regular file, a FIFO nor "
                                                      "a character device"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return cannotWrite(path, file.errorString());
    return std::nullopt;
}

} // namespace Cli
