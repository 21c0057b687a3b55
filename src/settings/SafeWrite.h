#pragma once

#include <QByteArray>
#include <QString>

namespace settings {

// Replaces the file at path with bytes so that a crash or a full disk never
// leaves a half-written file: the bytes go to a temporary file in the same
// folder (created with mode 0600), are flushed to disk and only then renamed
// over the old file. The result has mode 0600 whatever the old file had.
// Returns false and fills error when the file could not be written.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* error);

} // namespace settings
