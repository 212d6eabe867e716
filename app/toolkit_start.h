#pragma once

namespace tollory {

// Held while the toolkit connects to the display. The toolkit aborts when it cannot (a display
// that is set but not there, a platform plugin that cannot load); instead the program then says
// so in one line, with the toolkit's first word on it, and ends with status 1. What the toolkit
// says on a good start is passed on unchanged.
class ToolkitStart {
 public:
  ToolkitStart();
  ~ToolkitStart();
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;

  // The toolkit is up: its messages go their usual way again.
  void Done();
  // The toolkit is up, but the program ends without opening a window, having answered its
  // command line: what the toolkit said while it started is no concern of that answer.
  void Discard();
};

}  // namespace tollory
