#!/usr/bin/env bash
# Runs a window test on a session bus and an accessibility bus of its own, with the toolkit's
# accessibility bridge switched on as a screen reader would switch it on; both buses end with
# the test. Usage: on_accessibility_bus.sh TEST_PROGRAM [ARGUMENTS...]
set -euo pipefail
if [[ ${TOLLORY_ON_BUS:-} != 1 ]]; then
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/tollory-a11y.XXXXXX")
  trap 'rm -rf "$runtime"' EXIT
  status=0
  XDG_RUNTIME_DIR=$runtime TOLLORY_ON_BUS=1 timeout 60 dbus-run-session -- "$BASH" "$0" "$@" ||
    status=$?
  exit "$status"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$XDG_RUNTIME_DIR/launcher.log" 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null || true' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
