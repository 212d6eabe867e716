#!/usr/bin/env bash
# Builds everything and runs every test: the sanitizer build with all the tests and the
# benchmarks, the fuzzers, the program as it ships with its end-to-end tests, in CI the Debian
# package made from that same build and the README's run command, and the Windows cross build
# under Wine (which builds in the background, its Qt too when that is not cached yet, from the
# start of the run). Window tests run under a virtual X server when there is no display.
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

# The Windows program takes longest of all, its Qt most when that is not cached yet, and only
# the Wine tests at the end need them: Qt for Windows and the Windows build
# (scripts/build-windows.sh) run in the background from the start, at the lowest priority, and
# use the time that the Linux builds and tests leave idle. They run in a session, and so a
# process group, of their own, which ends with everything in it when the run ends. With the
# kernel's autogroups a new session is also a new scheduling group, which would share the
# processors evenly with the run's own whatever its processes' nice value: the group itself is
# given the lowest priority (/proc/self/autogroup; where that is missing, nice alone does it).
# The file it leaves says when it was ready, so the log shows whether the run waited for it.
windows_log=$(mktemp "${TMPDIR:-/tmp}/tollory-windows.XXXXXX")
windows_ready=$(mktemp "${TMPDIR:-/tmp}/tollory-windows-ready.XXXXXX")
run_started=$(($(date +%s) - SECONDS))
# shellcheck disable=SC2016 # expanded by the background shell
setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null
  nice -n 19 scripts/build-windows.sh && date +%s >"$1"' windows-build "$windows_ready" \
  >"$windows_log" 2>&1 &
windows_pid=$!
stop_windows_build() {
  [[ -n $windows_pid ]] && kill -TERM -- "-$windows_pid" 2>/dev/null
  wait "$windows_pid" 2>/dev/null || true
  rm -f "$windows_log" "$windows_ready"
}
trap stop_windows_build EXIT

# The window tests need an X server: the developer's own display, or (in CI, or without one)
# a virtual one with a window manager for the whole run.
if [[ -z "${DISPLAY:-}" || "${CI:-}" == "true" ]]; then
  # shellcheck source=scripts/virtual-display.sh
  source scripts/virtual-display.sh
  display_folder=$(mktemp -d "${TMPDIR:-/tmp}/tollory-display.XXXXXX")
  trap 'stop_virtual_display; rm -rf "$display_folder"; stop_windows_build' EXIT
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

# The Debian package is made from the main build, after its end-to-end tests, so that it holds
# the very program they drove. Installing it changes the machine's packages: in CI, or when
# asked for.
if [[ "${CI:-}" == "true" || "${TOLLORY_TEST_PACKAGE:-}" == 1 ]]; then
  stage "Debian package from the main build: made, installed, started and removed"
  scripts/test-package.sh
fi

# The README's check needs nothing of the Windows build: it runs while the last of that builds.
if [[ "${CI:-}" == "true" ]]; then
  stage "The README's run command on a fresh clone, and .ci/run as its test command"
  scripts/test-readme.sh
fi

stage "Qt for Windows and the Windows build: the rest of their background build"
if ! wait "$windows_pid"; then
  windows_pid=
  cat "$windows_log"
  echo "FAIL: building Qt for Windows or the Windows program failed" >&2
  exit 1
fi
windows_pid=
stage "Qt for Windows and the Windows build: ready since $(($(cat "$windows_ready") - run_started)) s"
tail -n 2 "$windows_log"
stage "The Windows program's tests and its installer under Wine"
scripts/test-windows.sh --built
stage "All stages passed"
