#pragma once

#include <QByteArray>
#include <QString>

namespace settings {

// Replaces the file at path with bytes so that a crash or a full disk never
// leaves a half-written file: the bytes go to a temporary file in the same
// folder (created with mode 0600), are flushed to disk and only then renamed
// over the old file. The result has mode 0600 whatever the old file had, and
// the owner and group of the old file.
// A symbolic link stays as it is: the file it leads to is the one replaced (or
// created), by a temporary file in that file's folder. Anything but a regular
// file at the end of the path is refused, and so is a file whose owner cannot
// be kept.
// Returns false and fills error when the file could not be written.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error);

} // namespace settings
