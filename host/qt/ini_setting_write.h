#pragma once

#include <QString>

namespace tollory {

// Sets `key` (as QSettings names it: "Section/Key") in the INI file at `path` to `text` and
// keeps every other setting. QSettings saves the change, with its own atomic save, into a copy
// beside the file; the copy is read back from the disk and only then renamed over the old file.
// Writes of the file take turns under its lock. False when any step fails; the old file is then
// left byte for byte. A file that cannot be read, that is no regular file or that QSettings
// finds malformed is not replaced either: the settings in it would be lost.
bool WriteIniSetting(const QString& path, const QString& key, const QString& text);

// Removes what writes of the file at `path` left beside it when they were killed: the copies,
// QSettings' own save and lock files of a copy, and the file's lock. Only files of those names
// beside `path` are touched, and nothing while a live process holds the file's lock.
void RemoveInterruptedWrites(const QString& path);

}  // namespace tollory
