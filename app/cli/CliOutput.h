#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Cli {

// Writes a command's --output FILE. A regular file (or none yet) is written beside its place
// and renamed in, so that a reader never sees half of it and a failure leaves the old one; a
// FIFO or character device (/dev/stdout, a terminal, a pipe someone reads) is opened and written
// through, never replaced; anything else (a directory, a socket, a block device) is refused.
// The error is one line for standard error, naming the file and why.
std::optional<QString> writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace Cli
