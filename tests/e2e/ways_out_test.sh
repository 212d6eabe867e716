#!/usr/bin/env bash
# Every way out of the built program with its other windows open ends it with status 0, and in
# the sanitizer build with none of its windows left behind (e2e_lib.sh fails the test on any
# block the program's code allocated that is still there at exit, and on any sanitizer report):
# SIGTERM, SIGINT and SIGHUP, and a session end that sends no save request (a session manager's
# Die alone), each with the exit lock, the About dialog and a message box open; the right
# password with the About dialog open, which then keeps the program running until it closes.
# A session manager's checkpoint, which asks to save while the session goes on, is no way out.
#
# Usage: ways_out_test.sh PROGRAM SAMPLE_DATA_DIR TEST_SESSION_MANAGER
set -euo pipefail

program=$1
samples=$2
session_manager=$3
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"
readonly box_title="Tollory Shoes System"
readonly about_title="About Tollory Shoes System"

require_programs Xvfb xdpyinfo openbox wmctrl xdotool
make_test_dir
start_xvfb
use_private_user_dirs
use_no_session_bus
export QT_QPA_PLATFORM=xcb
# Only the session manager of the session-end case below.
unset SESSION_MANAGER
start_openbox
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt
password=$(head -n 1 "$samples/Password.txt" | tr -d '"\r')

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log" || true
  echo "--- session manager output"
  cat "$E2E_TMP/session-manager.log" 2>/dev/null || true
  echo "--- windows"
  wmctrl -l || true
}

# The first visible window with exactly this caption, waited for.
window_named() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# Activates the window and presses the keys.
keys_to() {
  timeout 5 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"
  shift
  xdotool key --clearmodifiers "$@"
}

start_form() {
  "$program" >>"$E2E_TMP/program.log" 2>&1 &
  program_pid=$!
  track "$program_pid"
  form=$(window_named "$caption") || fail "the order form did not map"
}

# The About dialog, the exit lock, and the message a wrong password brings.
open_other_windows() {
  keys_to "$form" alt+h a
  window_named "$about_title" >/dev/null || fail "Help, About opened no window"
  keys_to "$form" alt+f x
  lock=$(window_named Password) || fail "File, Exit opened no password window"
  keys_to "$lock" ctrl+a
  xdotool type --delay 20 "not-$password"
  xdotool key --clearmodifiers Return
  window_named "$box_title" >/dev/null || fail "a wrong password brought no message"
}

expect_clean_exit() {
  wait_for_exit "$program_pid" 30 || fail "still running 30 s after $1"
  ((E2E_STATUS == 0)) || fail "exit status $E2E_STATUS after $1, expected 0"
  echo "ended with status 0 after $1"
}

for signal in TERM INT HUP; do
  echo "== SIG$signal with the About dialog, the exit lock and a message box open"
  start_form
  open_other_windows
  kill -"$signal" "$program_pid"
  expect_clean_exit "SIG$signal"
done

echo "== A session manager's checkpoint leaves the order form open"
"$session_manager" "$E2E_TMP/session-manager" 2>>"$E2E_TMP/session-manager.log" &
manager_pid=$!
track "$manager_pid"
wait_until 10 test -s "$E2E_TMP/session-manager" || fail "the session manager did not start"
SESSION_MANAGER=$(<"$E2E_TMP/session-manager")
export SESSION_MANAGER
start_form
unset SESSION_MANAGER
wait_until 10 grep -q "a client registered" "$E2E_TMP/session-manager.log" ||
  fail "the program did not register with the session manager"
kill -USR2 "$manager_pid"
wait_until 10 grep -q "a client saved" "$E2E_TMP/session-manager.log" ||
  fail "the program did not answer the checkpoint"
sleep 0.5
is_running "$program_pid" || fail "the program ended at a checkpoint"
window_named "$caption" >/dev/null || fail "the order form closed at a checkpoint"

echo "== The session ends without a save request, with the About dialog, the exit lock and a message box open"
open_other_windows
kill -USR1 "$manager_pid"
expect_clean_exit "the session manager's Die"
wait_for_exit "$manager_pid" 10 || fail "the session manager still waits for the program to leave"
((E2E_STATUS == 0)) || fail "the session manager saw no client leave after Die"

echo "== The right password with the About dialog open, then the About dialog's OK"
start_form
keys_to "$form" alt+h a
about=$(window_named "$about_title") || fail "Help, About opened no window"
keys_to "$form" alt+f x
lock=$(window_named Password) || fail "File, Exit opened no password window"
keys_to "$lock" ctrl+a
xdotool type --delay 20 "$password"
xdotool key --clearmodifiers Return
box=$(window_named "$box_title") || fail "no goodbye after the right password"
keys_to "$box" Return
wait_until 20 eval '[[ -z $(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null) ]]' ||
  fail "the order form stayed open after the right password"
sleep 0.5
is_running "$program_pid" || fail "the program ended while its About dialog was open"
keys_to "$about" Return
expect_clean_exit "the About dialog closed"

echo "PASS"
