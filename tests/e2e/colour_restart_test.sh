#!/usr/bin/env bash
# The colour preference survives a restart: started twice with the same configuration folder,
# the program shows on the second start the colour chosen with Preferences, Colors, Custom on
# the first (read off a screenshot pixel of the window's background). A first start is red, and
# so is a start whose settings file is a named pipe, which is never opened.
#
# Usage: colour_restart_test.sh PROGRAM SAMPLE_DATA_DIR
set -euo pipefail

program=$1
samples=$2
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"

require_programs Xvfb xdpyinfo openbox wmctrl xdotool import convert
make_test_dir
start_xvfb
use_private_user_dirs
use_no_session_bus
export QT_QPA_PLATFORM=xcb
start_openbox
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log" || true
  echo "--- settings"
  find "$XDG_CONFIG_HOME" -type f -exec cat {} + || true
}

start_form() {
  "$program" >>"$E2E_TMP/program.log" 2>&1 &
  program_pid=$!
  track "$program_pid"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) ||
    fail "the order form did not map"
  timeout 5 xdotool windowactivate --sync "$window" || fail "cannot activate the order form"
  sleep 0.3
}

# Waits up to 10 s for the background to be $1 (#RRGGBB): a busy machine paints a moment after
# the window maps or the dialog closes. The last colour seen goes into colour.
background_is() {
  local deadline=$((SECONDS + 10))
  until colour=$(window_background "$window" "$E2E_TMP/shot.png") && [[ ${colour^^} == "$1" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

stop_form() {
  kill -TERM "$program_pid"
  wait_for_exit "$program_pid" 10 || fail "still running 10 s after SIGTERM"
}

echo "== A first start is red"
start_form
background_is "#FF0000" || fail "first start painted $colour, expected #FF0000"

echo "== Custom: pure blue through the colour dialog"
xdotool key --clearmodifiers alt+p c Return
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "^Select Color\$" | head -n 1) ||
  fail "Preferences, Colors, Custom showed no colour dialog"
timeout 5 xdotool windowactivate --sync "$dialog" || true
xdotool key --clearmodifiers alt+h ctrl+a
xdotool type --delay 20 "#0000ff"
xdotool key --clearmodifiers Return
wait_until 10 eval '[[ -z $(xdotool search --onlyvisible --name "^Select Color\$" 2>/dev/null) ]]' ||
  fail "the colour dialog did not close"
background_is "#0000FF" || fail "after Custom the form is $colour, expected #0000FF"
stop_form

echo "== The next start is blue"
start_form
background_is "#0000FF" || fail "the second start painted $colour, expected #0000FF"
stop_form

echo "== A settings file that is a named pipe: the form still starts, red"
settings_file=$XDG_CONFIG_HOME/Radorezu.conf
[[ -f $settings_file ]] || fail "no settings file at $settings_file"
rm "$settings_file"
mkfifo "$settings_file"
start_form
background_is "#FF0000" || fail "with a pipe for settings the form is $colour, expected #FF0000"
stop_form
[[ -p $settings_file ]] || fail "the pipe in place of the settings file is gone"

echo "PASS"
