#!/usr/bin/env bash
# The built program read over AT-SPI, as a screen reader reads it: on a private Xvfb, with a
# private D-Bus session and accessibility bus, read_accessible_tree.py finds the order form,
# checks every control's name, text and state, and that they follow two clicks.
#
# Usage: accessibility_test.sh PROGRAM SAMPLE_DATA_DIR
set -euo pipefail

program=$1
samples=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

find_pyatspi_python

if [[ -z ${TOLLORY_E2E_ON_BUS:-} ]]; then
  require_programs Xvfb xdpyinfo openbox wmctrl xdotool dbus-run-session dbus-send \
    /usr/libexec/at-spi-bus-launcher
  make_test_dir
  start_xvfb
  echo "Display $DISPLAY"
  use_private_user_dirs
  make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt
  # The window manager makes the form the active window, where its focus counts.
  start_openbox
  # The rest runs again on a session bus of its own, which ends with it.
  status=0
  TOLLORY_E2E_ON_BUS=1 timeout 100 dbus-run-session -- "$BASH" "$0" "$@" || status=$?
  exit "$status"
fi

E2E_PIDS=()
trap end_tracked EXIT
trap 'exit 143' TERM INT HUP

start_accessibility_bus "$XDG_RUNTIME_DIR/bus-launcher.log"

# Qt offers its accessibility tree only when asked to, or when a screen reader runs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
  "$program" >"$XDG_RUNTIME_DIR/program.log" 2>&1 &
track $!

status=0
prices="$XDG_DATA_HOME/Tavo Project/Adultprices.txt"
timeout 80 "$python" "$here/read_accessible_tree.py" "$prices" || status=$?
if ((status != 0)); then
  echo "--- program output" >&2
  cat "$XDG_RUNTIME_DIR/program.log" >&2
fi
exit "$status"
