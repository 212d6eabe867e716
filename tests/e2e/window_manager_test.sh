#!/usr/bin/env bash
# The built program under a real window manager (openbox) on a private Xvfb: the window maps
# with its caption, its window-manager hints offer no close, minimise or maximise, close
# requests leave it open, the window manager's own maximise and minimise (which openbox offers
# whatever the hints say) leave it and the About dialog as they were, SIGTERM ends it cleanly, the exit password ends it with status 0, and
# a missing price file ends it after one message box. Writes a screenshot of the order form.
#
# Under xfwm4, which takes a program's word on its buttons, the window manager's own list of
# allowed actions offers no minimise or maximise, and the title bar draws no window menu.
#
# Under KWin, which offers minimise and maximise on any resizable window whatever it asks, KWin's
# own facts of each window (read by a script it runs) offer no close on the order form and no
# minimise or maximise on the About dialog and the message boxes; KWin's
# own minimise, maximise and close leave the form as it was; the screenshot comes from KWin's
# screenshot service.
#
# On every window manager the order form's inner area, the About dialog and the password
# window lie at their places, and a message box is centred on the window that shows it. The
# desktop's own key bindings for maximise, minimise, fullscreen and close, pressed through the
# desktop's own input (XTest on X11, GNOME's remote desktop service, KWin's fake input), leave
# the form as it was. The window tests' check of whole texts in the About dialog and the
# password window passes when run as a program of the desktop, at its text scaling factors 1
# and 1.25. The screenshot shows the frame the desktop drew.
#
# Under KWin's Wayland compositor and GNOME Shell (headless, the program through their
# XWayland), the compositor's own facts of each window (GNOME Shell's through its Eval) and its
# own actions are checked alike, and the screenshot comes from its own screenshot service.
#
# Usage: window_manager_test.sh PROGRAM SAMPLE_DATA_DIR SCREENSHOT_PNG
#          openbox|xfwm4|kwin_x11|kwin_xwayland|gnome_xwayland WINDOW_TEST...
# where each WINDOW_TEST is a window test program with a textsAreWholeWhateverTheDesktopFont.
set -euo pipefail

program=$1
samples=$2
screenshot=$3
desktop=$4
window_tests=("${@:5}")
((${#window_tests[@]} > 0)) || { echo "usage: $0 PROGRAM SAMPLES SCREENSHOT DESKTOP WINDOW_TEST..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
[[ $desktop != gnome_* ]] || run_with_own_tmp "$@"

readonly caption="Tollory Feet - Dellimar's Shoe Store"
readonly box_title="Tollory Shoes System"
readonly control_title="tollory-e2e-control"

require_programs Xvfb xdpyinfo openbox wmctrl xdotool xprop xwininfo xmessage import identify
make_test_dir
use_private_user_dirs
# A display that is no Wayland display: the program must not try it.
wayland_display=tollory-no-such-wayland-display
case $desktop in
  gnome_xwayland)
    start_gnome_shell
    wayland_display=$GNOME_WAYLAND_DISPLAY
    ;;
  kwin_xwayland)
    start_kwin_wayland
    wayland_display=$KWIN_WAYLAND_DISPLAY
    ;;
  *) start_xvfb ;;
esac
echo "Display $DISPLAY"

use_no_session_bus
export QT_QPA_PLATFORM=xcb

case $desktop in
  openbox) start_openbox ;;
  xfwm4) start_xfwm4 ;;
  kwin_x11) start_kwin_x11 ;;
  gnome_xwayland | kwin_xwayland) ;;
  *) fail "unknown window manager \"$desktop\"" ;;
esac
# Whether the desktop tells of its windows and acts on them itself (KWin's scripting, GNOME
# Shell's Eval), and takes screenshots through a service of its own.
own_facts=false
[[ $desktop != kwin_* && $desktop != gnome_* ]] || own_facts=true

visible_windows() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# start_program DATA_HOME [env's options and assignments...]
start_program() {
  local home=$1
  shift
  env "$@" XDG_DATA_HOME="$home" "$program" >>"$E2E_TMP/program.log" 2>&1 &
  program_pid=$!
  track "$program_pid"
}

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log"
  echo "--- windows"
  wmctrl -l || true
  if [[ $desktop == kwin_* ]]; then
    echo "--- KWin's output"
    cat "$E2E_TMP/kwin.log"
  elif [[ $desktop == gnome_* ]]; then
    echo "--- GNOME Shell's windows and output"
    gnome_window_facts || true
    grep -v '^libmutter-Message\|^GNOME Shell-Message' "$E2E_TMP/gnome-shell.log"
  fi
}

# The places of a window's inside and of its frame, from the X server: X Y (the inside's top
# left) and FRAME_X FRAME_Y FRAME_WIDTH FRAME_HEIGHT.
inside_of() { xwininfo -id "$1" | awk '/Absolute upper-left/ {printf "%s ", $NF}'; }
frame_of() { xwininfo -id "$1" -frame | awk '/Absolute|Width|Height/ {printf "%s ", $NF}'; }
# Waits for window $1's inside to lie at $2,$3 (the window manager frames and the program
# places it a moment after it maps).
lies_at() { [[ $(inside_of "$1") == "$2 $3 " ]]; }
expect_place() {
  wait_until 10 lies_at "$1" "$2" "$3" ||
    fail "$4 lies at $(inside_of "$1"), expected $2 $3"
  echo "$4 at $2,$3"
}
# Window $1's frame is centred on window $2's, to a pixel.
expect_centred_on() {
  local bx by bw bh ox oy ow oh
  read -r bx by bw bh <<<"$(frame_of "$1")"
  read -r ox oy ow oh <<<"$(frame_of "$2")"
  local dx=$(((2 * bx + bw) - (2 * ox + ow))) dy=$(((2 * by + bh) - (2 * oy + oh)))
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
    fail "$3 ($bx,$by ${bw}x$bh) is not centred on its owner ($ox,$oy ${ow}x$oh): off by $((dx / 2)),$((dy / 2))"
  echo "$3 centred on its owner"
}

# The desktop's own facts of the window captioned $1: the line of kwin_window_facts.
facts_of() {
  case $desktop in
    kwin_*) kwin_window_facts ;;
    gnome_*) gnome_window_facts ;;
  esac | awk -F '|' -v caption="$1" '$1 == caption'
}
desktop_do() { compositor_do "$desktop" "$@"; }
# The desktop's own default key bindings for its window actions, as keys pressed together
# (desktop_keys.py names them): xfwm4's in the xfce4-keyboard-shortcuts.xml that Xfce installs,
# KWin's as its kglobalaccel holds them, GNOME's in org.gnome.desktop.wm.keybindings. openbox's
# rc.xml binds only close, and Alt+space to the window menu, whose Maximize and Iconify its
# keys pick.
declare -A bound_keys=([close]="Alt F4")
case $desktop in
  openbox) bound_keys+=([maximise]="Alt space, x" [minimise]="Alt space, n") ;;
  xfwm4) bound_keys+=([maximise]="Alt F10" [minimise]="Alt F9" [fullscreen]="Alt F11") ;;
  kwin_*) bound_keys+=([maximise]="Super Page_Up" [minimise]="Super Page_Down") ;;
  gnome_*) bound_keys+=([maximise]="Super Up" [minimise]="Super h") ;;
esac
# Presses keys together as the desktop's own input devices do: on X11 as XTest events of the X
# server, which the window manager's key grabs see; a Wayland compositor sees only its own
# devices, which desktop_keys.py drives.
press_keys() {
  case $desktop in
    gnome_*) DBUS_SESSION_BUS_ADDRESS=$GNOME_BUS /usr/bin/python3 "$here/desktop_keys.py" gnome "$@" ;;
    kwin_xwayland)
      WAYLAND_DISPLAY=$KWIN_WAYLAND_DISPLAY /usr/bin/python3 "$here/desktop_keys.py" kwin "$@"
      ;;
    *)
      local keys=("${@/#Alt/Alt_L}")
      keys=("${keys[@]/#Super/Super_L}")
      local up=() i
      for ((i = ${#keys[@]} - 1; i >= 0; i--)); do up+=("${keys[i]}"); done
      xdotool keydown --delay 50 "${keys[@]}" keyup --delay 50 "${up[@]}"
      ;;
  esac
}
# Makes window $2 the active one and presses the keys bound to action $1, each group of keys
# before a comma after the other.
press_bound_keys() {
  local target=$2
  timeout 5 xdotool windowactivate --sync "$target" || fail "cannot activate window $target"
  wait_until 5 eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$target" ]]' ||
    fail "window $target is not the active window"
  local group
  IFS=, read -r -a groups <<<"${bound_keys[$1]}"
  for group in "${groups[@]}"; do
    # shellcheck disable=SC2086  # a group is keys between blanks
    press_keys $group || fail "could not press ${bound_keys[$1]}"
    sleep 0.3
  done
}

# The desktop offers on the window captioned $1 none of the buttons named (minimizable, maximizable, closeable).
expect_no_desktop_buttons() {
  local name=$1 facts button
  shift
  facts=$(facts_of "$name")
  echo "$desktop: $facts"
  [[ -n $facts ]] || fail "$desktop holds no window \"$name\""
  for button in "$@"; do
    [[ $facts == *"|$button=false|"* ]] || fail "$desktop offers $button on \"$name\": $facts"
  done
}

# A picture of the whole screen: through the desktop's own screenshot service where it has one.
desktop_screenshot() {
  case $desktop in
    kwin_*) kwin_screenshot "$1" ;;
    gnome_*) gnome_screenshot "$1" ;;
    *) import -window root "$1" ;;
  esac
}
is_red_at() {
  [[ $(convert "$1" -crop "1x1+$2+$3" -format '%[hex:u.p{0,0}]' info:) == FF0000* ]]
}

echo "== In a Wayland session that has an X11 display, the order form maps there, with its caption"
make_data_home "$E2E_TMP/data" "$samples" Adultprices.txt Childprices.txt Password.txt
# No platform chosen by the user.
start_program "$E2E_TMP/data" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland \
  WAYLAND_DISPLAY="$wayland_display"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) ||
  fail "no visible window with the caption \"$caption\" within 20 s"
title=$(xdotool getwindowname "$window")
[[ $title == "$caption" ]] || fail "caption is \"$title\", expected \"$caption\""
# Qt tries Wayland first in a Wayland session and warns when its plugin is missing or fails.
! grep -i 'qt.qpa\|wayland' "$E2E_TMP/program.log" ||
  fail "the start printed a platform warning: $(cat "$E2E_TMP/program.log")"

echo "== Its window-manager hints offer no close, minimise or maximise"
hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
echo "$hints"
[[ $hints == *" = "* ]] || fail "the window sets no _MOTIF_WM_HINTS"
IFS=', ' read -r -a fields <<<"${hints#* = }"
flags=$((fields[0]))
functions=$((fields[1]))
# flags bit 0: the functions field counts; otherwise the window manager offers everything.
((flags & 1)) || fail "_MOTIF_WM_HINTS sets no functions, so every function is offered"
declare -A function_bits=([ALL]=1 [MINIMIZE]=8 [MAXIMIZE]=16 [CLOSE]=32)
offered=()
for name in ALL MINIMIZE MAXIMIZE CLOSE; do
  if ((functions & function_bits[$name])); then offered+=("$name"); fi
done
((${#offered[@]} == 0)) || fail "the hints offer ${offered[*]} (functions $functions)"

if [[ $desktop == xfwm4 ]]; then
  echo "== xfwm4 allows no minimise or maximise and draws no window menu"
  actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
  echo "$actions"
  [[ $actions != *MINIMIZE* && $actions != *MAXIMIZE* ]] || fail "xfwm4 allows $actions"
  # The window menu's button is the window's icon at the title bar's left end; without it
  # that end is the plain title bar.
  # The order form's place on the screen and within the frame that xfwm4 puts it in.
  framed() {
    local x y dx dy
    read -r x y dx dy < <(xwininfo -id "$window" |
      awk '/(Absolute|Relative) upper-left/ {printf "%s ", $NF} END {print ""}')
    frame_x=$((x - dx)) frame_y=$((y - dy)) title_height=$dy
    ((title_height >= 10))
  }
  # The window manager frames a window a moment after it maps.
  wait_until 10 framed || fail "no title bar above the order form ($title_height px)"
  import -window root "$E2E_TMP/desktop.png"
  title_end=$(convert "$E2E_TMP/desktop.png" -crop "40x$((title_height - 4))+$((frame_x + 2))+$((frame_y + 2))" \
    -format '%k' info:)
  ((title_end < 8)) || fail "the title bar's left end holds $title_end colours: a window menu button"
fi

echo "== Its inner area lies at its place"
# The first start paints it red: its top left pixel is the first red one, seen on the screen.
area_at_place() {
  desktop_screenshot "$E2E_TMP/desktop.png" && is_red_at "$E2E_TMP/desktop.png" 304 208 &&
    ! is_red_at "$E2E_TMP/desktop.png" 303 208 && ! is_red_at "$E2E_TMP/desktop.png" 304 207
}
wait_until 15 area_at_place ||
  fail "the order form's inner area does not begin at 304,208 (inside at $(inside_of "$window"))"
echo "inner area at 304,208"

if $own_facts; then
  echo "== The desktop offers no close on the order form"
  expect_no_desktop_buttons "$caption" closeable
fi

echo "== Close requests leave it open"
# Each request also goes to an ordinary window that must close from it, or the check would
# pass without the request ever reaching a window.
close_by_wmctrl() { wmctrl -F -c "$1"; }
close_by_desktop() { desktop_do "$1" close; }
close_by_key() {
  local target
  target=$(visible_windows "^$1\$" | head -n 1)
  press_bound_keys close "$target"
}
close_requests=(close_by_wmctrl close_by_key)
! $own_facts || close_requests+=(close_by_desktop)
for request in "${close_requests[@]}"; do
  "$request" "$caption"
  xmessage -title "$control_title" "closes on request" >/dev/null 2>&1 &
  control_pid=$!
  track "$control_pid"
  timeout 10 xdotool search --sync --onlyvisible --name "^$control_title\$" >/dev/null ||
    fail "the control window did not map"
  "$request" "$control_title"
  wait_for_exit "$control_pid" 10 || fail "$request did not close an ordinary window either"
  sleep 0.5
  is_running "$program_pid" || fail "the program ended after $request"
  [[ -n $(visible_windows "^$caption\$") ]] || fail "the order form is gone after $request"
  echo "still open after $request"
done

echo "== The desktop's maximise and minimise leave it as it was"
# What the window manager reports: the frame's place and size, its state atoms, and whether
# the window is mapped. Each action also goes to an ordinary window, which must change by it,
# or the check would pass without the action ever reaching the window manager.
mapped() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
wm_state() { xprop -id "$1" _NET_WM_STATE; }
is_maximised() { [[ $(wm_state "$1") == *_NET_WM_STATE_MAXIMIZED_VERT* ]]; }
is_minimised() { ! mapped "$1" || [[ $(wm_state "$1") == *_NET_WM_STATE_HIDDEN* ]]; }
is_fullscreen() { [[ $(wm_state "$1") == *_NET_WM_STATE_FULLSCREEN* ]]; }
as_it_was() {
  mapped "$window" && [[ $(frame_of "$window") == "$before" ]] && ! is_maximised "$window" &&
    ! is_minimised "$window" && ! is_fullscreen "$window"
}
maximise_by_wmctrl() { wmctrl -i -r "$1" -b add,maximized_vert,maximized_horz; }
maximise_by_title_double_click() {
  timeout 5 xdotool windowactivate --sync "$1" || fail "cannot activate window $1"
  local x y
  # The client area's place on the screen (xdotool's own answer counts the frame twice here).
  read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left/ {printf "%s ", $NF} END {print ""}')
  # On the title bar, clear of its buttons.
  xdotool mousemove --sync $((x + 40)) $((y - 8))
  xdotool click --repeat 2 --delay 100 1
}
minimise_by_xdotool() { xdotool windowminimize "$1"; }
# The desktop's own actions, on the window captioned as window $1.
maximise_by_desktop() { desktop_do "$(xdotool getwindowname "$1")" maximise; }
minimise_by_desktop() { desktop_do "$(xdotool getwindowname "$1")" minimise; }
maximise_by_key() { press_bound_keys maximise "$1"; }
minimise_by_key() { press_bound_keys minimise "$1"; }
fullscreen_by_key() { press_bound_keys fullscreen "$1"; }
actions=(maximise_by_wmctrl minimise_by_xdotool)
# A Wayland compositor takes its clicks from its own input devices, not from XWayland's test
# events: there its own maximise stands for the title-bar click.
[[ $desktop == *_xwayland ]] || actions+=(maximise_by_title_double_click)
! $own_facts || actions+=(maximise_by_desktop minimise_by_desktop)
for action in maximise minimise fullscreen; do
  [[ -z ${bound_keys[$action]:-} ]] || actions+=("${action}_by_key")
done
before=$(frame_of "$window")
for action in "${actions[@]}"; do
  xmessage -geometry 400x120 -title "$control_title" "changes on request" >/dev/null 2>&1 &
  control_pid=$!
  track "$control_pid"
  control=$(timeout 10 xdotool search --sync --onlyvisible --name "^$control_title\$" |
    head -n 1) || fail "the control window did not map"
  "$action" "$control"
  case $action in
    minimise_*) wait_until 10 is_minimised "$control" ;;
    fullscreen_*) wait_until 10 is_fullscreen "$control" ;;
    *) wait_until 10 is_maximised "$control" ;;
  esac || fail "$action did not change an ordinary window either"
  kill "$control_pid" 2>/dev/null || true
  wait_for_exit "$control_pid" 10 || true
  "$action" "$window"
  sleep 1
  wait_until 10 as_it_was ||
    fail "after $action the order form is $(frame_of "$window")/$(wm_state "$window"), was $before"
  echo "as it was after $action"
done

echo "== Minimising the About dialog, which iconifies its owner too, leaves both as they were"
# Help, About by its access keys. A busy compositor may hand the menu its keyboard after the
# second key has gone by: then the menu is closed and the keys are sent again.
open_about() {
  local try
  for try in 1 2 3; do
    timeout 5 xdotool windowactivate --sync "$window" || fail "cannot activate the order form"
    xdotool key --clearmodifiers alt+h
    sleep 0.5
    xdotool key --clearmodifiers a
    about=$(timeout 5 xdotool search --sync --onlyvisible --name "^About " | head -n 1) &&
      return 0
    xdotool key --clearmodifiers Escape Escape
  done
  return 1
}
open_about || fail "Help, About opened no dialog"
expect_place "$about" 156 129 "the About dialog"
# What the window manager says it allows on each window, for the record.
echo "allowed on the order form: $(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
echo "allowed on the About dialog: $(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)"
! $own_facts || expect_no_desktop_buttons "$(xdotool getwindowname "$about")" minimizable maximizable
about_before=$(frame_of "$about")
xdotool windowminimize "$about"
sleep 1
about_as_it_was() { mapped "$about" && [[ $(frame_of "$about") == "$about_before" ]]; }
wait_until 10 about_as_it_was || fail "the About dialog is $(frame_of "$about"), was $about_before"
wait_until 10 as_it_was || fail "the order form is $(frame_of "$window")/$(wm_state "$window")"
timeout 5 xdotool windowactivate --sync "$about" || fail "cannot activate the About dialog"
xdotool key --clearmodifiers Escape
wait_until 10 eval '! mapped "$about" 2>/dev/null' || fail "the About dialog did not close"

echo "== Screenshot of the order form"
mkdir -p "$(dirname "$screenshot")"
timeout 5 xdotool windowactivate --sync "$window" || true
sleep 0.3
# With the frame the desktop drew, title-bar buttons included: where the desktop says it is, or
# the window and the frame extents the window manager gives it.
if $own_facts; then
  frame=$(facts_of "$caption" | sed -n 's/.*|frame=\([0-9,]*\)|.*/\1/p')
  IFS=, read -r x y w h <<<"$frame"
else
  read -r x y w h <<<"$(frame_of "$window")"
  IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
  ((x -= left, y -= top, w += left + right, h += top + bottom))
fi
desktop_screenshot "$E2E_TMP/desktop.png" &&
  convert "$E2E_TMP/desktop.png" -crop "${w}x$h+$x+$y" +repage "$screenshot" ||
  fail "no screenshot of the order form"
read -r width height colours <<<"$(identify -format '%w %h %k' "$screenshot")"
((width >= 300 && height >= 300)) || fail "the screenshot is only ${width}x$height"
# A grab of an unpainted window is one flat colour.
((colours >= 16)) || fail "the screenshot has only $colours colours"
echo "$screenshot (${width}x$height, $colours colours)"

echo "== SIGTERM ends it with exit status 0"
kill -TERM "$program_pid"
wait_for_exit "$program_pid" 10 || fail "still running 10 s after SIGTERM"
((E2E_STATUS == 0)) || fail "exit status $E2E_STATUS after SIGTERM, expected 0"

echo "== File, Exit with a wrong and then the sample password: goodbye, exit status 0"
start_program "$E2E_TMP/data"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) ||
  fail "the order form did not come back"
# The sample password file holds one quoted field.
password=$(head -n 1 "$samples/Password.txt" | tr -d '"\r')
enter_password() {
  local lock
  timeout 5 xdotool windowactivate --sync "$window" || fail "cannot activate the order form"
  xdotool key --clearmodifiers alt+f x
  lock=$(timeout 10 xdotool search --sync --onlyvisible --name "^Password\$" | head -n 1) ||
    fail "File, Exit opened no password window"
  expect_place "$lock" 404 330 "the password window"
  timeout 5 xdotool windowactivate --sync "$lock" || fail "cannot activate the password window"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key --clearmodifiers Return
  box=$(timeout 10 xdotool search --sync --onlyvisible --name "^$box_title\$" | head -n 1) ||
    fail "no message after the password"
  expect_centred_on "$box" "$lock" "the message box"
  echo "allowed on the message box: $(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)"
  # The clerk's next key goes to it.
  wait_until 10 eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$box" ]]' ||
    fail "the message box did not take the focus"
  ! $own_facts || expect_no_desktop_buttons "$box_title" minimizable maximizable
  # Minimising the box, which openbox offers and which takes the password window along, leaves
  # both shown: the program waits for the box.
  xdotool windowminimize "$box"
  sleep 1
  shown() { mapped "$1" && [[ $(wm_state "$1") != *_NET_WM_STATE_HIDDEN* ]]; }
  wait_until 10 eval 'shown "$box" && shown "$lock"' ||
    fail "after a minimise the message box is $(wm_state "$box"), the password window $(wm_state "$lock")"
  timeout 5 xdotool windowactivate --sync "$box" || true
  xdotool key --clearmodifiers Return
}
enter_password "not-$password"
sleep 0.5
is_running "$program_pid" || fail "a wrong password ended the program"
enter_password "$password"
wait_for_exit "$program_pid" 10 || fail "still running 10 s after the right password"
((E2E_STATUS == 0)) || fail "exit status $E2E_STATUS after the right password, expected 0"

echo "== A missing price file: one message box, then a non-zero exit"
make_data_home "$E2E_TMP/partial" "$samples" Adultprices.txt Password.txt
start_program "$E2E_TMP/partial"
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^$box_title\$" | head -n 1) ||
  fail "no message box \"$box_title\" within 20 s"
boxes=$(visible_windows "^$box_title\$" | wc -l)
((boxes == 1)) || fail "$boxes message boxes at once, expected one"
[[ -z $(visible_windows "^$caption\$") ]] || fail "the order form opened without its prices"
! $own_facts || expect_no_desktop_buttons "$box_title" minimizable maximizable
wait_until 10 eval '[[ $(xdotool getactivewindow 2>/dev/null) == "$box" ]]' ||
  fail "the message box did not take the focus"
timeout 5 xdotool windowactivate --sync "$box" || fail "cannot activate the message box"
xdotool key --clearmodifiers Return
# A second box would keep the program waiting, so it shows as a program still running.
wait_for_exit "$program_pid" 10 || fail "still running 10 s after the message box was dismissed"
((E2E_STATUS != 0)) || fail "exit status 0 after a failed start-up"
echo "exit status $E2E_STATUS"

echo "== Every text of the About dialog and the password window is whole at the desktop's text scaling factors 1 and 1.25"
# The window tests' own check of whole texts, run as a program of this desktop's session is:
# with the desktop's name, by which Qt takes its platform theme (GTK's under GNOME and Xfce,
# its own reader of KDE's kdeglobals under KDE), on the desktop's bus, and each factor set
# through the desktop's own settings. GNOME's settings daemon turns its text scaling factor
# into the X resource Xft.dpi that Qt reads; Xfce's (not installed here: it brings in
# systemd) and Plasma's start-up (from its forced font DPI) write that same resource.
desktop_env=(-u XDG_CURRENT_DESKTOP -u KDE_SESSION_VERSION QT_LOGGING_RULES=qt.qpa.theme=true)
theme=generic
case $desktop in
  xfwm4) desktop_env+=(XDG_CURRENT_DESKTOP=XFCE) theme=gtk3 ;;
  kwin_*)
    desktop_env+=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
      DBUS_SESSION_BUS_ADDRESS="$KWIN_BUS")
    theme=kde
    # Plasma's own font, which its font settings write here.
    printf '[General]\nfont=Noto Sans,10,-1,5,50,0,0,0,0,0\n' >"$XDG_CONFIG_HOME/kdeglobals"
    ;;
  gnome_*)
    desktop_env+=(XDG_CURRENT_DESKTOP=GNOME DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS")
    theme=gtk3
    require_programs /usr/libexec/gsd-xsettings gsettings
    env DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS" GDK_BACKEND=x11 /usr/libexec/gsd-xsettings \
      >"$E2E_TMP/gsd-xsettings.log" 2>&1 &
    track $!
    ;;
esac
set_text_scaling() {
  case $desktop in
    gnome_*)
      DBUS_SESSION_BUS_ADDRESS=$GNOME_BUS gsettings set org.gnome.desktop.interface \
        text-scaling-factor "$1"
      ;;
    *) xrdb -merge <<<"Xft.dpi: $2" ;;
  esac
}
xft_dpi() { xrdb -query | awk '$1 == "Xft.dpi:" {print $2}'; }
for scaling in "1 96" "1.25 120"; do
  read -r factor dpi <<<"$scaling"
  set_text_scaling "$factor" "$dpi"
  wait_until 10 eval '[[ $(xft_dpi) == "$dpi" ]]' ||
    fail "text scaling $factor left Xft.dpi at $(xft_dpi), expected $dpi"
  for window_test in "${window_tests[@]}"; do
    name=$(basename "$window_test")
    env "${desktop_env[@]}" "$window_test" textsAreWholeWhateverTheDesktopFont \
      >"$E2E_TMP/$name.log" 2>&1 || {
      grep -v '^QDEBUG' "$E2E_TMP/$name.log"
      fail "$name finds cut texts on $desktop at text scaling $factor"
    }
    grep -q "Successfully created platform theme \"$theme\"" "$E2E_TMP/$name.log" ||
      fail "$name ran without the platform theme $theme: $(grep 'platform theme' "$E2E_TMP/$name.log")"
    grep -q '^PASS   : .*textsAreWholeWhateverTheDesktopFont(toolkit default)' "$E2E_TMP/$name.log" ||
      fail "$name checked no texts: $(cat "$E2E_TMP/$name.log")"
  done
  echo "texts whole at text scaling $factor (Xft.dpi $dpi, platform theme $theme)"
done

echo "PASS"
