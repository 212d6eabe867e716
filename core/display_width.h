#pragma once

namespace tollory {

// The columns a character takes on a terminal, as gcc counts them for its diagnostics: 2 for
// the wide letters of East Asian scripts and for emoji, 0 for combining marks and invisible
// format characters, 1 for every other one.
int DisplayWidth(unsigned code);

}  // namespace tollory
