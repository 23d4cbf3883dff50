#pragma once
// Every file the chart writes (its pictures and its template) goes through a save file: a new
// file gets the permissions of any new file (the umask's), a replaced one keeps its own, and a
// write that fails anywhere, its last bytes included, leaves the old file as it was.

#include <QIODevice>
#include <QString>
#include <functional>

namespace caldon {

// Writes the file at `path` with `write`, which returns false when it could not write it all.
// False when anything failed; the file is then as it was.
bool writeThroughSaveFile(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace caldon
