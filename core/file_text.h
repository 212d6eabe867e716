#pragma once

#include <string>
#include <string_view>

namespace tollory {

// A text read from a data file, quoted, as any message shows it: on one line and at most 40
// characters ("..." after them), with each byte of a control character (C0, DEL and C1: line
// ends, NUL, terminal escapes) written as \xNN, so that it can neither break the message's one
// line, end the message early nor steer a terminal.
std::string QuotedFromFile(std::string_view text);

}  // namespace tollory
