#pragma once

#include <QString>

namespace common {

// The folder for the per-user sockets and hand-over files of the program:
// XDG_RUNTIME_DIR when it is a folder of this user that nobody else may
// enter, else "orvix-vaduvod-<uid>" in the temporary folder, else
// ".orvix-vaduvod" in the home folder. The two fallbacks are made with mode
// 0700 when missing. A folder is taken only when it is a real folder (not a
// link) owned by this user without rights for the group or others; one of our
// own with wider rights is narrowed. Empty when none qualifies.
//
// Sockets and files placed there cannot be replaced, read or answered by
// another user of the machine, which the shared /tmp and the abstract socket
// namespace do not guarantee.
QString privateFolder();

// Whether path is such a folder; with create, a missing one is made (0700) and
// one of ours with wider rights is narrowed.
bool isPrivateFolder(const QString& path, bool create = false);

} // namespace common
