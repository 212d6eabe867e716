#include "host/display.h"

namespace tollory {

// The desktop is always there for a program that a user starts.
bool HasDisplay(std::string_view) { return true; }

// Windows has one platform.
std::string PlatformToChoose(std::string_view) { return {}; }
void ChoosePlatform(std::string_view) {}

}  // namespace tollory
