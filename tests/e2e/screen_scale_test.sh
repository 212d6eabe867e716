#!/usr/bin/env bash
# The built program with the desktop scaled to 2 on a 1920x1080 screen under openbox: the
# order form, the password window and the About dialog each lie wholly inside the screen's
# work area, frame included, and keep their size.
#
# Usage: screen_scale_test.sh PROGRAM SAMPLE_DATA_DIR
set -euo pipefail

program=$1
samples=$2
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"

require_programs Xvfb xdpyinfo openbox wmctrl xdotool xprop xwininfo
make_test_dir
start_xvfb 1920x1080x24
echo "Display $DISPLAY"
use_private_user_dirs
use_no_session_bus
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2
start_openbox
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log" || true
  echo "--- windows"
  wmctrl -lG || true
}

# The work area: left top width height, once the window manager has published it.
wait_until 10 eval 'xprop -root _NET_WORKAREA | grep -q " = "' ||
  fail "the window manager published no work area"
read -r area_left area_top area_width area_height \
  <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4)"
echo "work area ${area_width}x$area_height+$area_left+$area_top"

# The frame of window $1 as left top right bottom (right and bottom just past it).
frame_of() {
  local info left top width height extents
  info=$(xwininfo -id "$1")
  left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  [[ -n $extents ]] || return 1
  read -r e_left e_right e_top e_bottom <<<"$extents"
  echo "$((left - e_left)) $((top - e_top)) $((left + width + e_right)) $((top + height + e_bottom))"
}

inside() {
  local frame
  frame=$(frame_of "$1") || return 1
  read -r f_left f_top f_right f_bottom <<<"$frame"
  ((f_left >= area_left && f_top >= area_top && f_right <= area_left + area_width &&
    f_bottom <= area_top + area_height))
}

client_width() { xwininfo -id "$1" | sed -n 's/^ *Width: *//p'; }

# Waits for the window named $1 to lie wholly inside the work area and checks its width
# against $2, the form's width in pixels at this scale.
check_window() {
  local name=$1 width=$2 window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1) ||
    fail "no visible window \"$name\""
  wait_until 10 inside "$window" ||
    fail "\"$name\" reaches past the work area: frame $(frame_of "$window" || echo unknown)"
  [[ $(client_width "$window") == "$width" ]] ||
    fail "\"$name\" is $(client_width "$window") pixels wide, expected $width"
  echo "\"$name\" lies inside: frame $(frame_of "$window")"
  last_window=$window
}

"$program" >>"$E2E_TMP/program.log" 2>&1 &
track $!

# Widths: the form's twips, 15 to a pixel, times the scale.
echo "== The order form"
check_window "$caption" $((6975 * 2 / 15))
form=$last_window

echo "== The password window"
timeout 5 xdotool windowactivate --sync "$form" || fail "cannot activate the order form"
xdotool key --clearmodifiers alt+f x
check_window "Password" $((4680 * 2 / 15))

echo "== The About dialog"
timeout 5 xdotool windowactivate --sync "$form" || fail "cannot activate the order form"
xdotool key --clearmodifiers alt+h a
check_window "About .*" $((5730 * 2 / 15))

echo "PASS"
