#pragma once

namespace tollory {

// How a window's pixels reach an X server. Qt hands them over in memory shared with the server,
// and before it paints again over pixels it handed over it waits a round trip for the server to
// have read them: the order form's repaints are small, and that wait came with nearly every one
// of them, most of the time an order took. Sent over the display connection instead, a small
// repaint costs a copy of its pixels and no wait. Qt makes the choice from its environment when
// it connects to the display: this makes it for the toolkit's start, before the QApplication,
// and Done() (or the destructor) takes it back once the application is made, so that the
// programs this one starts do not inherit it. A choice the user made stays as it is. Other
// platforms read nothing of it.
class PixelsOverConnection {
 public:
  PixelsOverConnection();
  ~PixelsOverConnection();
  PixelsOverConnection(const PixelsOverConnection&) = delete;
  PixelsOverConnection& operator=(const PixelsOverConnection&) = delete;

  void Done();

 private:
  bool chosen_ = false;
};

}  // namespace tollory
