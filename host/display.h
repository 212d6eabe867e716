#pragma once

#include <string_view>

namespace tollory {

// Whether the window toolkit will find a display to connect to, judged before it tries: it
// aborts when there is none. `platform` is the toolkit's -platform option, empty when not
// given.
bool HasDisplay(std::string_view platform);

}  // namespace tollory
