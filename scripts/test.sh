#!/usr/bin/env bash
# Builds everything and runs every test: the sanitizer build, the fuzzers, the Windows cross
# build under Wine, then the main build (whose windows are tested under a virtual X server when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

run_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@"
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

# TOLLORY_QUICK=1 leaves out the sanitizer build and the fuzzers (the README check runs this
# script once more, on a fresh clone).
if [[ "${TOLLORY_QUICK:-}" == 1 ]]; then
  echo "== Sanitizer build and fuzzers: left out (TOLLORY_QUICK=1)"
else
echo "== Sanitizer build (address, undefined behaviour)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLLORY_SANITIZE=ON \
  -DTOLLORY_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
run_ctest build-asan

echo "== Fuzzers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLLORY_BUILD_FUZZERS=ON -DTOLLORY_BUILD_GUI=OFF -DTOLLORY_BUILD_TESTS=OFF \
  -DTOLLORY_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
run_ctest build-fuzz
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
fi

echo "== Windows cross build, tested under Wine"
scripts/test-windows.sh

# Installing the package changes the machine's packages: in CI, or when asked for.
if [[ "${CI:-}" == "true" || "${TOLLORY_TEST_PACKAGE:-}" == 1 ]]; then
  echo "== Debian package: built, installed, started and removed"
  scripts/test-package.sh
fi

echo "== Main build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
run_ctest build

if [[ "${CI:-}" == "true" && "${TOLLORY_NO_README_CHECK:-}" != 1 ]]; then
  echo "== The README's two commands on a fresh clone"
  scripts/test-readme.sh
fi
