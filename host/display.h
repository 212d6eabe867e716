#pragma once

#include <string>
#include <string_view>

namespace tollory {

// Whether the window toolkit will find a display to connect to, judged before it tries: it
// aborts when there is none. `platform` is the toolkit's -platform option, empty when not
// given.
bool HasDisplay(std::string_view platform);

// The toolkit platform the program picks when the user has chosen none (no -platform option,
// `platform` empty, and no QT_QPA_PLATFORM): X11 through XWayland when a Wayland session also
// offers an X11 display, since only on X11 can a program place its windows and shape their
// frames. Empty: leave the choice to the toolkit.
std::string PlatformToChoose(std::string_view platform);

// Hands PlatformToChoose's answer, if any, to the toolkit, which reads QT_QPA_PLATFORM when it
// starts.
void ChoosePlatform(std::string_view platform);

}  // namespace tollory
