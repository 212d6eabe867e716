#!/usr/bin/env bash
# Cross-builds the Windows side (core/, the Windows host services and their tests) with
# MinGW-w64 and runs the tests under Wine, in a Wine prefix made for this run and removed after
# it. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

TOLLORY_EXTRA_PACKAGES="${TOLLORY_EXTRA_PACKAGES:-} g++-mingw-w64-x86-64 wine wine64 googletest" \
  scripts/install-deps.sh
jobs=$(nproc)

cmake --preset windows
cmake --build --preset windows -j "$jobs"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tollory-wine.XXXXXX")
# 64-bit only (no i386 packages needed), no display, no Mono or Gecko install dialogs, and a
# fixed code page (1252) for the registry's 8-bit calls.
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all DISPLAY= \
  WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

echo "-- Setting up the Wine prefix $prefix"
wineboot -i 2>&1 | grep -v -e 'syswow64' -e 'has been updated' || true
wineserver -w
# One server for the whole run, so each test process starts quickly. The first program started
# also starts Wine's background services, which would keep open the output pipe they inherit;
# here they inherit nothing of ctest's.
wineserver -p
wine cmd.exe /c exit </dev/null >/dev/null 2>&1

ctest --preset windows -j "$jobs"
