#!/usr/bin/env bash
# The built program natively on a Wayland compositor that offers no X11 (KWin's kwin_wayland, or
# GNOME Shell, headless), read from the compositor's own facts of each window and acted on by
# the compositor itself: no platform warning at start; which decoration each window gets
# (KWin's own title bar, or the one Qt draws on GNOME) and the buttons the compositor offers;
# every dialog and message box is a transient of the window that opened it and lies over it;
# the compositor's maximise and full screen leave the form as it was, and its close requests
# are refused; a minimise that Qt's own title bar asks for is undone (minimise_probe); the right password ends the program with status 0. Writes a screenshot of the
# form with its title bar, from the compositor's own screenshot service.
#
# Then, with the Wayland platform plugin hidden (as on a desktop without Debian's qt6-wayland)
# and an X11 display beside the Wayland one, the program runs through X11 without a word.
#
# A test cannot send keys or clicks to a Wayland program but through the compositor's input
# devices; it works the program's menus and buttons over AT-SPI instead (accessible_do.py).
#
# Usage: wayland_test.sh PROGRAM SAMPLE_DATA_DIR SCREENSHOT_PNG kwin_wayland|gnome_wayland
#          MINIMISE_PROBE
set -euo pipefail

program=$1
samples=$2
screenshot=$3
desktop=$4
probe=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"
readonly box_title="Tollory Shoes System"
readonly about_title="About $box_title"

require_programs dbus-daemon gdbus convert identify Xvfb xdotool unshare \
  /usr/libexec/at-spi-bus-launcher
find_pyatspi_python
make_test_dir
use_private_user_dirs
# A Wayland session without X11: the display of whoever runs the test is none of its own.
unset DISPLAY XAUTHORITY

case $desktop in
  kwin_wayland)
    start_kwin_wayland --no-xwayland
    wayland_display=$KWIN_WAYLAND_DISPLAY
    # KDE's session sets no XDG_SESSION_TYPE that Qt would go by: the user chooses Wayland.
    platform=(QT_QPA_PLATFORM=wayland)
    ;;
  gnome_wayland)
    start_gnome_shell --no-x11
    wayland_display=$GNOME_WAYLAND_DISPLAY
    # Qt picks Wayland by itself in a Wayland session.
    platform=(-u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland)
    ;;
  *) fail "unknown compositor \"$desktop\"" ;;
esac

# The program's own session bus, with the accessibility bus that the test acts over.
start_private_bus PROGRAM_BUS
export DBUS_SESSION_BUS_ADDRESS=$PROGRAM_BUS
start_accessibility_bus "$E2E_TMP/bus-launcher.log"

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log"
  echo "--- the compositor's windows"
  facts || true
  echo "--- the compositor's output"
  case $desktop in
    kwin_*) cat "$E2E_TMP/kwin.log" ;;
    gnome_*) grep -v '^libmutter-Message\|^GNOME Shell-Message' "$E2E_TMP/gnome-shell.log" ;;
  esac
}

# start_program [env's options, then assignments...]
start_program() {
  env -u DISPLAY "$@" WAYLAND_DISPLAY="$wayland_display" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >>"$E2E_TMP/program.log" 2>&1 &
  program_pid=$!
  track "$program_pid"
}

# Works a control of the window captioned $2 over AT-SPI: press NAME, or type NAME TEXT.
act() { timeout 20 "$python" "$here/accessible_do.py" "$@" || fail "could not $1 \"$3\" in \"$2\""; }

# The compositor's own facts of each window, one line each:
#   CAPTION|minimizable=B|maximizable=B|closeable=B|frame=X,Y,WIDTH,HEIGHT|minimized=B|
#   transient=OWNER|maximized=B|fullscreen=B|decoration=server or client|
facts() {
  case $desktop in
    kwin_*) kwin_window_facts ;;
    gnome_*) gnome_window_facts ;;
  esac
}
facts_of() { facts | awk -F '|' -v caption="$1" '$1 == caption'; }
# The value of fact $2 of the window captioned $1.
fact() { facts_of "$1" | tr '|' '\n' | sed -n "s/^$2=//p" | head -n 1; }
shows() { [[ -n $(facts_of "$1") ]]; }
expect_shown() {
  wait_until 20 shows "$1" || fail "the compositor holds no window \"$1\""
  echo "$desktop: $(facts_of "$1")"
}
gone() { ! shows "$1"; }

desktop_do() { compositor_do "$desktop" "$@"; }

# The window captioned $1 is the transient of the one captioned $2 and stacked above it. KWin
# puts a transient's centre inside its owner's frame; GNOME Shell 43 places a transient that is
# no dialog of its own kinds (X11's, GTK's) as it places any new window.
expect_over_owner() {
  local owner x y w h ox oy ow oh
  owner=$(fact "$1" transient)
  [[ $owner == "$2" ]] || fail "\"$1\" is the transient of \"$owner\", expected \"$2\""
  facts | awk -F '|' -v owner="$2" -v window="$1" '
    $1 == owner { seen = 1 } $1 == window { above = seen } END { exit !above }' ||
    fail "\"$1\" is stacked below \"$2\""
  IFS=, read -r x y w h <<<"$(fact "$1" frame)"
  IFS=, read -r ox oy ow oh <<<"$(fact "$2" frame)"
  local cx=$((x + w / 2)) cy=$((y + h / 2))
  if [[ $desktop == kwin_* ]]; then
    ((cx > ox && cx < ox + ow && cy > oy && cy < oy + oh)) ||
      fail "\"$1\" ($x,$y ${w}x$h) does not lie over \"$2\" ($ox,$oy ${ow}x$oh)"
  fi
  echo "\"$1\" at $x,$y ${w}x$h, \"$2\" at $ox,$oy ${ow}x$oh: its transient, stacked above it"
}

desktop_screenshot() {
  case $desktop in
    kwin_*) kwin_screenshot "$1" ;;
    gnome_*) gnome_screenshot "$1" ;;
  esac
}

echo "== On a Wayland-only desktop the order form opens natively, without a platform warning"
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt
start_program "${platform[@]}"
expect_shown "$caption"
sleep 1
! grep -i 'qt.qpa\|wayland' "$E2E_TMP/program.log" ||
  fail "the start printed a platform warning: $(cat "$E2E_TMP/program.log")"
form_before=$(fact "$caption" frame)

echo "== Its decoration, and the buttons the compositor offers"
decoration=$(fact "$caption" decoration)
case $desktop in
  # KWin decorates every window that asks, and Qt asks for it.
  kwin_*) [[ $decoration == server ]] || fail "KWin does not decorate the form ($decoration)" ;;
  # GNOME Shell draws no title bar on a Wayland window: Qt's own decoration does.
  gnome_*) [[ $decoration == client ]] || fail "the form's title bar is GNOME's ($decoration)" ;;
esac
echo "title bar drawn by the $decoration"
mkdir -p "$(dirname "$screenshot")"
IFS=, read -r x y w h <<<"$form_before"
desktop_screenshot "$E2E_TMP/desktop.png" &&
  convert "$E2E_TMP/desktop.png" -crop "${w}x$h+$x+$y" +repage "$screenshot" ||
  fail "no screenshot of the order form"
read -r width height colours <<<"$(identify -format '%w %h %k' "$screenshot")"
((width >= 300 && height >= 300 && colours >= 16)) ||
  fail "the screenshot is ${width}x$height with $colours colours: no painted form"
echo "$screenshot (${width}x$height, $colours colours)"

echo "== The compositor's close, maximise and full screen leave the form as it was"
as_it_was() {
  [[ $(fact "$caption" frame) == "$form_before" && $(fact "$caption" maximized) == false &&
    $(fact "$caption" fullscreen) == false && $(fact "$caption" minimized) == false ]]
}
for action in close maximise fullscreen; do
  desktop_do "$caption" "$action"
  sleep 1
  is_running "$program_pid" || fail "the program ended after the compositor's $action"
  wait_until 10 as_it_was || fail "after the compositor's $action the form is $(facts_of "$caption")"
  echo "as it was after $action"
done

echo "== The compositor's minimise: the program is not told of it (xdg-shell has no such state)"
desktop_do "$caption" minimise
sleep 1
echo "minimised: $(fact "$caption" minimized)"
desktop_do "$caption" unminimise
wait_until 10 as_it_was || fail "after minimise and restore the form is $(facts_of "$caption")"
echo "as it was once the compositor restored it"

echo "== A minimise that the program hears of (Qt's own title bar's) is undone"
# The program's own windows cannot be made to minimise themselves: a probe window can, as Qt's
# title bar would have it do. Left alone it stays minimised, which shows that the compositor
# took the minimise; kept in its normal state, it comes back.
probe_is() { [[ $(fact tollory-minimise-probe minimized) == "$1" ]]; }
for keep in "" --keep; do
  env -u DISPLAY "${platform[@]}" WAYLAND_DISPLAY="$wayland_display" "$probe" $keep \
    >"$E2E_TMP/probe.log" 2>&1 &
  probe_pid=$!
  track "$probe_pid"
  wait_until 10 grep -q minimised "$E2E_TMP/probe.log" || fail "the probe window did not minimise"
  sleep 1
  if [[ -z $keep ]]; then
    wait_until 10 probe_is true || fail "the compositor did not minimise the probe window"
  else
    wait_until 10 probe_is false || fail "the kept window stays minimised: $(facts_of tollory-minimise-probe)"
  fi
  echo "${keep:-left alone}: $(facts_of tollory-minimise-probe)"
  kill "$probe_pid"
  wait_for_exit "$probe_pid" 10 || fail "the probe window did not end"
  wait_until 10 gone tollory-minimise-probe || fail "the probe window stays"
done

echo "== Help, About: a transient of the form, over it"
act press "$caption" "About..."
expect_shown "$about_title"
expect_over_owner "$about_title" "$caption"
[[ $(fact "$about_title" maximizable) == false ]] ||
  fail "the compositor offers maximise on the fixed-size About dialog"
act press "$about_title" OK
wait_until 10 gone "$about_title" || fail "OK did not close the About dialog"

echo "== File, Exit: the password window, a transient of the form, over it; it closes on request"
act press "$caption" Exit
expect_shown Password
expect_over_owner Password "$caption"
# A close request reaches a window of the program that may close, so the form's refusal counts.
desktop_do Password close
wait_until 10 gone Password || fail "the compositor's close did not close the password window"
is_running "$program_pid" || fail "closing the password window ended the program"
echo "the password window closed on request; the form stays"

echo "== A wrong and then the right password: each message box a transient of the password window"
# The sample password file holds one quoted field.
password=$(head -n 1 "$samples/Password.txt" | tr -d '"\r')
enter_password() {
  act press "$caption" Exit
  expect_shown Password
  act type Password Password "$1"
  act press Password OK
  expect_shown "$box_title"
  expect_over_owner "$box_title" Password
  [[ $(fact "$box_title" maximizable) == false ]] ||
    fail "the compositor offers maximise on a message box"
  act press "$box_title" OK
}
enter_password "not-$password"
wait_until 10 gone "$box_title" || fail "OK did not close the message box"
is_running "$program_pid" || fail "a wrong password ended the program"
enter_password "$password"
wait_for_exit "$program_pid" 10 || fail "still running 10 s after the right password"
((E2E_STATUS == 0)) || fail "exit status $E2E_STATUS after the right password, expected 0"
echo "exit status 0"

echo "== Without the Wayland plugin, with an X11 display too: X11, without a platform warning"
# A private mount namespace whose Qt platform-plugin folder holds all but the Wayland plugins.
plugins=$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)")
[[ -d $plugins ]] || fail "no Qt platform-plugin folder"
if ! unshare -m --propagation private true 2>/dev/null; then
  echo "SKIP: this machine grants no mount namespace, in which the plugin could be hidden"
  exit 77
fi
mkdir "$E2E_TMP/platforms"
find "$plugins" -maxdepth 1 -name '*.so' ! -name 'libqwayland*' -exec cp {} "$E2E_TMP/platforms/" \;
start_xvfb
: >"$E2E_TMP/program.log"
unshare -m --propagation private env -u QT_QPA_PLATFORM PLUGINS="$plugins" OWN="$E2E_TMP/platforms" \
  WAYLAND_DISPLAY="$wayland_display" XDG_SESSION_TYPE=wayland \
  bash -c 'mount --bind "$OWN" "$PLUGINS" && exec "$0"' "$program" >"$E2E_TMP/program.log" 2>&1 &
program_pid=$!
track "$program_pid"
timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" >/dev/null ||
  fail "the order form did not open on the X11 display"
! grep -i 'qt.qpa\|wayland' "$E2E_TMP/program.log" ||
  fail "the start printed a platform warning: $(cat "$E2E_TMP/program.log")"
echo "on X11 ($DISPLAY), no warning"
kill -TERM "$program_pid"
wait_for_exit "$program_pid" 10 || fail "still running 10 s after SIGTERM"

echo "PASS"
