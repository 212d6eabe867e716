#pragma once

#include <QString>

namespace tollory {

// Sets `key` (as QSettings names it: "Section/Key") in the INI file at `path` to `text` and
// keeps every other setting. The file is never written in place: a copy beside it takes the
// change through QSettings, is flushed to the disk and read back, and only then is renamed
// over the old file. False when any step fails; the old file is then left byte for byte. A
// file that cannot be read, or that QSettings finds malformed, is not replaced either: the
// settings in it would be lost.
bool WriteIniSetting(const QString& path, const QString& key, const QString& text);

// Removes what interrupted writes of the file at `path` left beside it: the copies, and
// QSettings' own save and lock files of a copy. No other file is touched.
void RemoveInterruptedWrites(const QString& path);

}  // namespace tollory
