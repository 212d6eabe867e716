#include "host/qt/ini_text.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>

namespace tollory::ini {
namespace {

// Names compare the way QSettings compares them for INI files on this platform.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

bool IsLineSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool IsHexDigit(char16_t ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
int OctalValue(char ch) { return ch >= '0' && ch <= '7' ? ch - '0' : -1; }

QByteArray Hex(char16_t code, int digits) {
  return QByteArray::number(code, 16).toUpper().rightJustified(digits, '0');
}

// One logical line of the file: data[start, start + length). `equals` is the position of its
// first '=' outside quotes, or -1.
struct Line {
  qsizetype start = 0;
  qsizetype length = 0;
  qsizetype equals = -1;
};

// Reads the logical line that starts at or after `pos`. As QSettings reads them, quotes may run
// over a line end, a backslash joins the next line, a ';' at the start of a line makes it a
// comment that is skipped, and an unquoted ';' later on ends the line.
bool NextLine(QByteArrayView data, qsizetype& pos, Line& line) {
  const qsizetype size = data.size();
  bool inQuotes = false;
  line.equals = -1;
  qsizetype start = pos;
  while (start < size && IsLineSpace(data[start])) ++start;
  qsizetype i = start;
  bool ended = false;
  while (i < size && !ended) {
    const char ch = data[i++];
    switch (ch) {
      case '=':
        if (!inQuotes && line.equals < 0) line.equals = i - 1;
        break;
      case '\n':
      case '\r':
        if (!inQuotes) {
          --i;
          ended = true;
        }
        break;
      case '\\':
        if (i < size) {
          const char next = data[i++];
          if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
            ++i;
        }
        break;
      case '"':
        inQuotes = !inQuotes;
        break;
      case ';':
        if (i == start + 1) {
          while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
          while (i < size && IsLineSpace(data[i])) ++i;
          start = i;
        } else if (!inQuotes) {
          --i;
          ended = true;
        }
        break;
      default:
        break;
    }
  }
  pos = i;
  line.start = start;
  line.length = i - start;
  return line.length > 0;
}

// A section or key name as written: '\' stands for '/', %XX and %UXXXX for other characters.
QString UnescapedName(QByteArrayView raw) {
  const QString text = QString::fromUtf8(raw);
  QString name;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i] == u'\\') {
      name += u'/';
      ++i;
      continue;
    }
    if (text[i] == u'%' && i + 1 < text.size()) {
      const bool wide = text[i + 1] == u'U';
      const qsizetype first = i + (wide ? 2 : 1);
      const qsizetype digits = wide ? 4 : 2;
      if (first + digits <= text.size()) {
        bool ok = false;
        const ushort code = QStringView(text).sliced(first, digits).toUShort(&ok, 16);
        if (ok) {
          name += QChar(code);
          i = first + digits;
          continue;
        }
      }
    }
    name += text[i++];
  }
  return name;
}

void ChopTrailingSpaces(QString& text, qsizetype limit) {
  while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

// A value as QSettings reads it: unquoted spaces at either end dropped, escapes decoded, and
// split into a list at every comma outside quotes. Nothing when it is a list or a typed value.
std::optional<QString> UnescapedText(QByteArrayView raw) {
  static constexpr std::array<std::array<char, 2>, 11> kEscapes{{{'a', '\a'},
                                                                 {'b', '\b'},
                                                                 {'f', '\f'},
                                                                 {'n', '\n'},
                                                                 {'r', '\r'},
                                                                 {'t', '\t'},
                                                                 {'v', '\v'},
                                                                 {'"', '"'},
                                                                 {'?', '?'},
                                                                 {'\'', '\''},
                                                                 {'\\', '\\'}}};
  const qsizetype size = raw.size();
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  bool chopAtEnd = true;
  QString current;
  qsizetype i = 0;
  qsizetype chopLimit = 0;
  const auto skipSpaces = [&] {
    while (i < size && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    chopLimit = current.size();
  };
  // Reads a numeric escape's digits; false when the value ended inside it.
  const auto readNumber = [&](int base, int (*digit)(char), int first) {
    char16_t code = static_cast<char16_t>(first);
    while (i < size && digit(raw[i]) >= 0)
      code = static_cast<char16_t>(code * base + digit(raw[i++]));
    current += QChar(code);
    chopLimit = current.size();
    return i < size;
  };

  skipSpaces();
  while (i < size) {
    const char ch = raw[i];
    if (ch == '\\') {
      if (++i >= size) {
        chopAtEnd = false;
        break;
      }
      const char code = raw[i++];
      const auto* simple = std::find_if(kEscapes.begin(), kEscapes.end(),
                                        [code](const auto& escape) { return escape[0] == code; });
      if (simple != kEscapes.end()) {
        current += QLatin1Char((*simple)[1]);
      } else if (code == 'x') {
        if (i >= size) {
          chopAtEnd = false;
          break;
        }
        if (HexValue(raw[i]) >= 0 && !readNumber(16, HexValue, 0)) {
          chopAtEnd = false;
          break;
        }
      } else if (OctalValue(code) >= 0) {
        if (!readNumber(8, OctalValue, OctalValue(code))) {
          chopAtEnd = false;
          break;
        }
      } else if ((code == '\n' || code == '\r') && i < size && (raw[i] == '\n' || raw[i] == '\r') &&
                 raw[i] != code) {
        ++i;  // a joined line ended by a two-character line end
      }
      chopLimit = current.size();
    } else if (ch == '"') {
      ++i;
      quoted = true;
      inQuotes = !inQuotes;
      if (!inQuotes) skipSpaces();
    } else if (ch == ',' && !inQuotes) {
      if (!quoted) ChopTrailingSpaces(current, chopLimit);
      isList = true;
      current.clear();
      quoted = false;
      ++i;
      skipSpaces();
    } else {
      qsizetype end = i + 1;
      while (end < size && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',') ++end;
      current += QString::fromUtf8(raw.sliced(i, end - i));
      i = end;
    }
  }
  if (chopAtEnd && !quoted) ChopTrailingSpaces(current, chopLimit);
  if (isList) return std::nullopt;

  // A leading '@' marks a typed value; a text of its own that starts with '@' doubles it, and
  // one that holds a NUL is wrapped as @String(...).
  if (current.startsWith(u"@@")) return current.sliced(1);
  if (current.startsWith(u"@String(") && current.endsWith(u')'))
    return current.sliced(8).chopped(1);
  static const std::array<QString, 7> kTyped{"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(",
                                             "@Size(",      "@Point(",   "@Invalid("};
  if (current.endsWith(u')')) {
    for (const QString& prefix : kTyped)
      if (current.startsWith(prefix)) return std::nullopt;
  }
  return current;
}

struct Entry {
  enum class Kind { Header, Key };
  Kind kind;
  Line line;
  QString section;
  QString key;
  QByteArrayView value;
};

qsizetype BodyStart(QByteArrayView data) {
  return data.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

QList<Entry> Parse(QByteArrayView data) {
  QList<Entry> entries;
  QString section;
  qsizetype pos = BodyStart(data);
  Line line;
  while (NextLine(data, pos, line)) {
    const QByteArrayView text = data.sliced(line.start, line.length);
    if (text.startsWith('[')) {
      qsizetype close = text.indexOf(']');
      if (close < 0) close = text.size();
      const QByteArrayView name = text.sliced(1, close - 1).trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0)
        section.clear();  // the file's top level
      else if (name.compare("%general", Qt::CaseInsensitive) == 0)
        section = QString::fromLatin1(name.sliced(1));
      else
        section = UnescapedName(name);
      entries.append({Entry::Kind::Header, line, section, {}, {}});
    } else if (line.equals >= 0) {
      const QByteArrayView key = data.sliced(line.start, line.equals - line.start).trimmed();
      const qsizetype valueStart = line.equals + 1;
      entries.append({Entry::Kind::Key, line, section, UnescapedName(key),
                      data.sliced(valueStart, line.start + line.length - valueStart)});
    }
  }
  return entries;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, kNameCase) == 0; }

bool IsKey(const Entry& entry, const QString& section, const QString& key) {
  return entry.kind == Entry::Kind::Key && SameName(entry.section, section) &&
         SameName(entry.key, key);
}

QByteArray HeaderName(const QString& section) {
  const QByteArray name = EscapedName(section);
  if (name.isEmpty()) return "General";
  // A section really called "general" is told apart from the top level by a '%'.
  if (name.compare("general", Qt::CaseInsensitive) == 0) return '%' + name;
  return name;
}

}  // namespace

QByteArray EscapedName(const QString& name) {
  QByteArray out;
  for (const QChar qch : name) {
    const char16_t ch = qch.unicode();
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                       (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';
    if (ch == '/')
      out += '\\';
    else if (plain)
      out += static_cast<char>(ch);
    else if (ch <= 0xFF)
      out += '%' + Hex(ch, 2);
    else
      out += "%U" + Hex(ch, 4);
  }
  return out;
}

QByteArray EscapedValue(const QString& value) {
  const QString text = value.startsWith(u'@') ? u'@' + value : value;
  QByteArray out;
  QString plain;  // a run of characters written as they are, UTF-8 encoded in one piece
  const auto escape = [&](const QByteArray& code) {
    out += plain.toUtf8();
    plain.clear();
    out += code;
  };
  bool needsQuotes = false;
  // After a numeric escape a hex digit would be read as part of it, so it is escaped as well.
  bool escapeHexDigit = false;
  for (const QChar qch : text) {
    const char16_t ch = qch.unicode();
    if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
    if (escapeHexDigit && IsHexDigit(ch)) {
      escape("\\x" + QByteArray::number(ch, 16));
      continue;
    }
    escapeHexDigit = false;
    switch (ch) {
      case '\0':
        escape("\\0");
        escapeHexDigit = true;
        break;
      case '\a':
        escape("\\a");
        break;
      case '\b':
        escape("\\b");
        break;
      case '\f':
        escape("\\f");
        break;
      case '\n':
        escape("\\n");
        break;
      case '\r':
        escape("\\r");
        break;
      case '\t':
        escape("\\t");
        break;
      case '\v':
        escape("\\v");
        break;
      case '"':
        escape("\\\"");
        break;
      case '\\':
        escape("\\\\");
        break;
      default:
        if (ch <= 0x1F || ch == 0x7F) {
          escape("\\x" + QByteArray::number(ch, 16));
          escapeHexDigit = true;
        } else {
          plain += qch;
        }
    }
  }
  out += plain.toUtf8();
  if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
  return out;
}

std::optional<QString> FindValue(QByteArrayView data, const QString& section, const QString& key) {
  // A key given twice counts with its last line, as QSettings reads it.
  const QList<Entry> entries = Parse(data);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (IsKey(*it, section, key)) return UnescapedText(it->value);
  }
  return std::nullopt;
}

QByteArray WithValue(QByteArrayView data, const QString& section, const QString& key,
                     const QString& value) {
  const QByteArray keyLine = EscapedName(key) + '=' + EscapedValue(value);
  const QList<Entry> entries = Parse(data);

  QByteArray out;
  qsizetype copied = 0;
  bool replaced = false;
  for (const Entry& entry : entries) {
    if (!IsKey(entry, section, key)) continue;
    out += data.sliced(copied, entry.line.start - copied);
    out += keyLine;
    copied = entry.line.start + entry.line.length;
    replaced = true;
  }
  if (replaced) return out.append(data.sliced(copied));

  // New key: after the last line of the section's last block. The top level starts the file
  // even when it has no line yet.
  qsizetype insertAt = section.isEmpty() ? BodyStart(data) : -1;
  bool afterLine = false;
  for (const Entry& entry : entries) {
    if (SameName(entry.section, section)) {
      insertAt = entry.line.start + entry.line.length;
      afterLine = true;
    }
  }
  if (insertAt >= 0) {
    out = data.first(insertAt).toByteArray();
    out += afterLine ? '\n' + keyLine : keyLine + '\n';
    return out.append(data.sliced(insertAt));
  }

  out = data.toByteArray();
  if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r')) out += '\n';
  if (!QByteArrayView(out).sliced(BodyStart(out)).trimmed().isEmpty()) out += '\n';
  out += '[' + HeaderName(section) + "]\n" + keyLine + '\n';
  return out;
}

}  // namespace tollory::ini
