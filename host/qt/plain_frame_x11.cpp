/*
 * Sets window manager hints on a widget's native window: raw X11 properties in two of the
 * functions, Qt's transient parent on Wayland in the third. The X11 pair borrow Qt's own xcb
 * connection, turn property names into atoms, write the property and flush, and they return early
 * when Qt is not running on X11. All three call winId(), which creates the native window if there
 * is none yet.
 */
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "host/qt/plain_frame.h"

namespace tollory {
namespace {

// The Motif window-manager hint, as X11 window managers read it.
constexpr std::uint32_t kFunctionsGiven = 1U << 0;
constexpr std::uint32_t kDecorationsGiven = 1U << 1;
constexpr std::uint32_t kFunctionResize = 1U << 1;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorResizeHandle = 1U << 2;
constexpr std::uint32_t kDecorTitle = 1U << 3;
// The words are, in order, flags, functions, decorations, input mode and status.
constexpr int kHintWords = 5;

// Waits a round trip for the server. The 0 argument makes the server create a missing atom, so
// XCB_ATOM_NONE here means that the request failed. `length` leaves out the terminating null,
// hence the callers' sizeof minus 1.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, std::size_t length) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name),
      nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void AskForPlainFrame(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  const xcb_atom_t hintsAtom = Atom(connection, kName, sizeof kName - 1);
  if (hintsAtom == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window->winId());

  // Qt's own hint says which functions the window allows; those stay as they are.
  std::array<std::uint32_t, kHintWords> hints{};
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, hintsAtom, hintsAtom, 0, kHintWords),
      nullptr);
  if (reply != nullptr) {
    // The length is in bytes, so five words need 20. A missing, shorter or differently formatted
    // property leaves the hints all zero.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4 * kHintWords) {
      const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      for (int i = 0; i < kHintWords; ++i) hints[static_cast<std::size_t>(i)] = words[i];
    }
    std::free(reply);
  }
  // Without the functions flag nothing is restricted, so the window counts as resizable. The
  // decorations then come to 2 + 8 + 4 = 14, against 10 for a fixed size.
  const bool resizable = !(hints[0] & kFunctionsGiven) || (hints[1] & kFunctionResize);
  hints[0] |= kDecorationsGiven;
  hints[2] = kDecorBorder | kDecorTitle | (resizable ? kDecorResizeHandle : 0U);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, kHintWords,
                      hints.data());
  // xcb only queues the change; the flush sends it now.
  xcb_flush(connection);
}

void AskForOwnerlessUtility(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || window == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  static constexpr char kType[] = "_NET_WM_WINDOW_TYPE";
  static constexpr char kUtility[] = "_NET_WM_WINDOW_TYPE_UTILITY";
  const xcb_atom_t type = Atom(connection, kType, sizeof kType - 1);
  const xcb_atom_t utility = Atom(connection, kUtility, sizeof kUtility - 1);
  if (type == XCB_ATOM_NONE || utility == XCB_ATOM_NONE) return;
  // Replacing drops whatever window types were listed before, leaving utility as the only one.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      type, XCB_ATOM_ATOM, 32, 1, &utility);
  xcb_flush(connection);
}

void AskToBePlacedByOwner(QWidget* window, QWidget* owner) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  window->winId();  // its native window, which the transient link is set on
  // windowHandle() is null until the native window exists, so the winId() call must come first.
  window->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace tollory
