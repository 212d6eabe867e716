#pragma once

// Stand-ins for the host services, so that tests neither block on dialogs nor touch the user's
// settings, files or programs. The message box's is tests/support/recording_messages.h, the
// clock's tests/support/main_window_harness.h.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "host/colour_dialog.h"
#include "host/file_checker.h"
#include "host/program_starter.h"
#include "host/settings_store.h"
#include "host/system_colours.h"

namespace tollory::testing {

class FakeSettings : public SettingsStore {
 public:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override {
    const auto found = values.find({application, section, key});
    return found == values.end() ? fallback : found->second;
  }
  bool Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& text) override {
    if (failWrites) return false;
    values[{application, section, key}] = text;
    return true;
  }
  std::map<Key, std::string> values;
  bool failWrites = false;
};

class FakeColourDialog : public ColourDialog {
 public:
  std::optional<std::uint32_t> ShowColor(std::uint32_t initial) override {
    shownWith.push_back(initial);
    if (fail) throw std::runtime_error("dialog failed");
    return answer;
  }
  std::optional<std::uint32_t> answer;  // nothing: the user cancels
  bool fail = false;
  std::vector<std::uint32_t> shownWith;
};

class FakeSystemColours : public SystemColours {
 public:
  std::optional<std::uint32_t> Rgb(int index) const override {
    if (index == 10) return 0x00B4B4B4u;
    if (index == 15) return 0x00F0F0F0u;
    return std::nullopt;
  }
};

// Records each start it is asked for; the starts of the paths in `failing` fail.
class RecordingStarter : public ProgramStarter {
 public:
  bool Start(const std::string& path) override {
    started.push_back(path);
    return !failing.contains(path);
  }
  std::vector<std::string> started;
  std::set<std::string> failing;
};

// Only the files in `existing` are there; records each path it is asked about.
class FakeFileChecker : public FileChecker {
 public:
  bool FileExists(const std::string& path) override {
    checked.push_back(path);
    return existing.contains(path);
  }
  std::set<std::string> existing;
  std::vector<std::string> checked;
};

}  // namespace tollory::testing
