#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes `bytes` to `path`. A regular file (or a new one) is written beside its place and
// renamed over it, so a failed write never leaves half a file behind; anything else that
// already exists there (a terminal, a pipe, /dev/stdout) is written to directly. Absent on
// success, else the system's reason.
std::optional<QString> writeFileSafely(const QString& path, const QByteArray& bytes);
