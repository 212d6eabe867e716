#include "host/win/registry_win32.h"

#include <windows.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "host/win/code_page.h"

namespace tollory {
namespace {

constexpr Registry::Key kFirstRoot = 0x80000000u;
constexpr Registry::Key kLastRoot = 0x800000FFu;

// Windows' 64-bit handles for the root keys are their 32-bit numbers sign-extended
// (HKEY_LOCAL_MACHINE is 0xFFFFFFFF80000002), while the program passes the 32-bit numbers.
HKEY ToHandle(Registry::Key key) {
  if (key >= kFirstRoot && key <= kLastRoot) {
    const auto root = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    return reinterpret_cast<HKEY>(static_cast<std::intptr_t>(root));
  }
  return reinterpret_cast<HKEY>(key);
}

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A NUL inside a name would silently cut it short.
std::optional<std::string> AnsiName(const std::string& utf8) {
  if (utf8.find('\0') != std::string::npos) return std::nullopt;
  return Utf8ToAnsi(utf8);
}

}  // namespace

bool Win32Registry::Open(Key root, const std::string& path, Key& opened) {
  opened = 0;
  const auto name = AnsiName(path);
  if (!name) return false;
  HKEY handle = nullptr;
  if (RegOpenKeyExA(ToHandle(root), name->c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
    return false;
  }
  opened = reinterpret_cast<Key>(handle);
  return true;
}

bool Win32Registry::Query(Key key, const std::string& valueName, std::size_t capacity,
                          std::vector<unsigned char>& data, std::uint32_t& type) {
  const auto name = AnsiName(valueName);
  if (!name || capacity > std::numeric_limits<DWORD>::max()) return false;
  // Never a null buffer: with one the call only measures the value and reports success.
  std::vector<unsigned char> buffer(capacity == 0 ? 1 : capacity);
  DWORD size = static_cast<DWORD>(capacity);
  DWORD valueType = REG_NONE;
  // ERROR_MORE_DATA, a value longer than the buffer, is a failure like any other.
  if (RegQueryValueExA(ToHandle(key), name->c_str(), nullptr, &valueType, buffer.data(), &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  buffer.resize(size);
  if (IsText(valueType)) {
    const auto utf8 =
        AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
    // The caller's capacity holds for what it gets, too.
    if (!utf8 || utf8->size() > capacity) return false;
    buffer.assign(utf8->begin(), utf8->end());
  }
  data = std::move(buffer);
  type = valueType;
  return true;
}

void Win32Registry::Close(Key key) { RegCloseKey(ToHandle(key)); }

}  // namespace tollory
