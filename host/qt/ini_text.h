#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tollory::ini {

// The INI text of a settings file, read and written the way QSettings' IniFormat reads it, so
// that one setting can be changed without touching any other line of the file.

// The text stored under `section` and `key`; nothing when the key is absent or holds something
// other than one text (a list or a typed value). An empty section is the file's top level.
std::optional<QString> FindValue(QByteArrayView data, const QString& section, const QString& key);

// `data` with `section`/`key` set to `value`: the key's lines are replaced, or a line is added to
// the section, or the section is added at the end. All other bytes stay as they were.
QByteArray WithValue(QByteArrayView data, const QString& section, const QString& key,
                     const QString& value);

// How a section or key name and a value are spelt in the file.
QByteArray EscapedName(const QString& name);
QByteArray EscapedValue(const QString& value);

}  // namespace tollory::ini
