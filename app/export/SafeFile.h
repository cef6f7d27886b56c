#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes `bytes` to `path`, for every file a person names to export to. A regular file (or none
// yet) is written beside its place and renamed in, so that a reader never sees half of it and a
// failure leaves the old one; a FIFO or character device (/dev/stdout, a terminal, a pipe someone
// reads) is opened and written through, never replaced; anything else (a directory, a socket, a
// block device) is refused. Absent on success, else the reason, in a few words.
std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes);
