#!/usr/bin/env bash
# Builds everything and runs every test: the sanitizer build, the fuzzers, the Windows cross
# build under Wine, then the main build (whose windows are tested under a virtual X server when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
jobs=$(nproc)

# Each build is a preset of CMakePresets.json, every warning an error in all of them.
build_preset() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
}
run_ctest() {
  ctest --preset "$1" -j "$jobs"
}

# The window tests need an X server: the developer's own display, or (in CI, or without one)
# a virtual one with a window manager for the whole run.
if [[ -z "${DISPLAY:-}" || "${CI:-}" == "true" ]]; then
  # shellcheck source=scripts/virtual-display.sh
  source scripts/virtual-display.sh
  display_folder=$(mktemp -d "${TMPDIR:-/tmp}/tollory-display.XXXXXX")
  trap 'stop_virtual_display; rm -rf "$display_folder"' EXIT
  start_virtual_display "$display_folder"
  # A window manager, as on every desktop: it hands the focus back when a message box closes.
  start_window_manager "$display_folder"
fi

# TOLLORY_QUICK=1 leaves out the sanitizer build and the fuzzers.
if [[ "${TOLLORY_QUICK:-}" == 1 ]]; then
  echo "== Sanitizer build and fuzzers: left out (TOLLORY_QUICK=1)"
else
  echo "== Sanitizer build (address, undefined behaviour)"
  build_preset asan
  run_ctest asan

  echo "== Fuzzers"
  build_preset fuzz
  run_ctest fuzz
fi

echo "== Windows cross build, tested under Wine"
scripts/test-windows.sh

# Installing the package changes the machine's packages: in CI, or when asked for.
if [[ "${CI:-}" == "true" || "${TOLLORY_TEST_PACKAGE:-}" == 1 ]]; then
  echo "== Debian package: built, installed, started and removed"
  scripts/test-package.sh
fi

echo "== Main build"
build_preset main
run_ctest main

if [[ "${CI:-}" == "true" ]]; then
  echo "== The README's two commands on a fresh clone"
  scripts/test-readme.sh
fi
