#!/usr/bin/env bash
# Builds the Windows program, its tests and its installer (scripts/build-windows.sh) and runs
# the tests under Wine: the core, host and window tests in a Wine prefix made for this run and
# removed after it, on the X server in DISPLAY (a virtual one when there is none) with Qt's
# Windows platform plugin, and the installer test in a prefix of its own. Exits non-zero when
# any test fails.
#
#   scripts/test-windows.sh [--built]
#
# --built  test the Windows build that is there without building it first (scripts/test.sh
#          builds it in the background while the Linux stages run)
set -euo pipefail
cd "$(dirname "$0")/.."

case ${1:-} in
  --built) build=0 ;;
  '') build=1 ;;
  *)
    echo "usage: scripts/test-windows.sh [--built]" >&2
    exit 2
    ;;
esac
# The build's packages, and the virtual X server's.
scripts/install-deps.sh --tests
[[ $build -eq 0 ]] || scripts/build-windows.sh
jobs=${TOLLORY_JOBS:-$(nproc)}

work=$(mktemp -d "${TMPDIR:-/tmp}/tollory-wine.XXXXXX")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT
if [[ -z ${DISPLAY:-} ]]; then
  start_virtual_display "$work" || fail "no virtual X server"
fi

# 64-bit only (no i386 packages needed), and a fixed code page (1252) for the registry's 8-bit
# calls.
export WINEPREFIX=$work/prefix LC_ALL=C.UTF-8
# shellcheck source=../tests/windows/wine_prefix.sh
source tests/windows/wine_prefix.sh
echo "-- Setting up the Wine prefix $WINEPREFIX"
make_wine_prefix
# One server for the whole run, so each test process starts quickly. The first program started
# also starts Wine's background services, which would keep open the output pipe they inherit;
# here they inherit nothing of ctest's.
wineserver -p
wine cmd.exe /c exit </dev/null >/dev/null 2>&1

# Now and then Wine fails to start a test process at all (no output, no time taken), so a test
# that fails runs once more (the windows test preset); one that fails twice fails the run.
ctest --preset windows -j "$jobs"
