#include "host/display.h"

namespace tollory {

// The desktop is always there for a program that a user starts.
bool HasDisplay(std::string_view) { return true; }

}  // namespace tollory
