#pragma once

#include <filesystem>

namespace tollory {

// One of the user's own XDG folders: the variable's value when it is an absolute path, else
// `underHome` in the home folder. A relative or empty value counts as not set, as the XDG base
// directory rules say; empty when there is no absolute home folder either. The data folder
// (XDG_DATA_HOME) and the settings folder (XDG_CONFIG_HOME) follow this one rule.
std::filesystem::path XdgUserFolder(const char* variable, const char* underHome);

}  // namespace tollory
