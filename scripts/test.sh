#!/usr/bin/env bash
# Builds everything and runs every test: the sanitizer build with all the tests and the
# benchmarks, the fuzzers, the program as it ships with its end-to-end tests, the Windows cross
# build under Wine (whose Qt builds in the background meanwhile when it is not cached yet),
# and in CI the Debian package and the README's run command. Window tests run under a virtual
# X server when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
jobs=$(nproc)

# Each stage's header says how many seconds the run has taken so far, so that a log shows
# where the time goes.
stage() { echo "== [${SECONDS} s] $*"; }

# Each build is a preset of CMakePresets.json, every warning an error in all of them.
build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "${2:-$1}" -j "$jobs"
}
run_ctest() {
  ctest --preset "$1" -j "$jobs"
}

# Qt for Windows takes longest of all when it is not cached yet, and only the Windows build
# needs it: it builds in a process group of its own, at a lower priority, while the Linux
# builds and tests run, and uses the time they spend waiting for windows.
qt_log=$(mktemp "${TMPDIR:-/tmp}/tollory-windows-qt.XXXXXX")
setsid nice -n 10 scripts/build-windows-qt.sh >"$qt_log" 2>&1 &
qt_pid=$!
stop_windows_qt() {
  [[ -n $qt_pid ]] && kill -TERM -- "-$qt_pid" 2>/dev/null
  wait "$qt_pid" 2>/dev/null || true
  rm -f "$qt_log"
}
trap stop_windows_qt EXIT

# The window tests need an X server: the developer's own display, or (in CI, or without one)
# a virtual one with a window manager for the whole run.
if [[ -z "${DISPLAY:-}" || "${CI:-}" == "true" ]]; then
  # shellcheck source=scripts/virtual-display.sh
  source scripts/virtual-display.sh
  display_folder=$(mktemp -d "${TMPDIR:-/tmp}/tollory-display.XXXXXX")
  trap 'stop_virtual_display; rm -rf "$display_folder"; stop_windows_qt' EXIT
  start_virtual_display "$display_folder"
  # A window manager, as on every desktop: it hands the focus back when a message box closes.
  start_window_manager "$display_folder"
fi

# TOLLORY_QUICK=1 leaves out the sanitizer build and the fuzzers, and runs every test in the
# main build instead.
if [[ "${TOLLORY_QUICK:-}" == 1 ]]; then
  stage "Sanitizer build and fuzzers: left out (TOLLORY_QUICK=1)"
else
  stage "Sanitizer build (address, undefined behaviour)"
  build_preset asan
  run_ctest asan

  stage "Fuzzers"
  build_preset fuzz
  run_ctest fuzz
fi

# Installing the package changes the machine's packages: in CI, or when asked for.
if [[ "${CI:-}" == "true" || "${TOLLORY_TEST_PACKAGE:-}" == 1 ]]; then
  stage "Debian package: built, installed, started and removed"
  scripts/test-package.sh
fi

# After the sanitizer build, which ran every test, the program as it ships (optimised, without
# the sanitizers) is what the end-to-end tests drive once more, Orca's among them; the Windows
# build runs the other tests optimised. Without the sanitizer build every test runs here.
if [[ "${TOLLORY_QUICK:-}" == 1 ]]; then
  stage "Main build"
  build_preset main
  run_ctest main
else
  stage "Main build: the program, with the end-to-end tests"
  build_preset main program
  run_ctest e2e
fi

# The README's check needs no Windows Qt: it runs while the last of that builds.
if [[ "${CI:-}" == "true" ]]; then
  stage "The README's run command on a fresh clone, and .ci/run as its test command"
  scripts/test-readme.sh
fi

stage "Qt for Windows: the rest of its background build"
if ! wait "$qt_pid"; then
  qt_pid=
  cat "$qt_log"
  echo "FAIL: building Qt for Windows failed" >&2
  exit 1
fi
qt_pid=
stage "Windows cross build, tested under Wine"
scripts/test-windows.sh
stage "All stages passed"
