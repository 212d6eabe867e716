#pragma once

#include <string>

namespace tollory {

// A per-user store of texts under an application, a section and a key.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::string Read(const std::string& application, const std::string& section,
                           const std::string& key, const std::string& fallback) = 0;
  // False when the text did not fully reach the store; what was stored before then stays.
  virtual bool Write(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& text) = 0;
};

}  // namespace tollory
