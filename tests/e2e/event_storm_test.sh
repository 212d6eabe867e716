#!/usr/bin/env bash
# A storm of random clicks and keys on the built program's own windows (the order form, the
# exit lock, the About dialog, message boxes, the colour dialog and its menus), for about a
# minute; then SIGTERM, which must end it with status 0. It fails when the program ends during
# the storm, when it does not end after SIGTERM (a hang) and, through e2e_lib.sh, on any
# sanitizer report. The seed is printed: the same seed draws the same numbers, so a replay makes
# the same events in the same order as long as the program's windows come and go alike.
#
# Usage: event_storm_test.sh PROGRAM SAMPLE_DATA_DIR [SEED]
# TOLLORY_STORM_SEED=N replays a seed too; TOLLORY_STORM_SECONDS sets the length (60).
set -euo pipefail

program=$1
samples=$2
seed=${3:-${TOLLORY_STORM_SEED:-}}
seconds=${TOLLORY_STORM_SECONDS:-60}
# shellcheck source=e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"

require_programs Xvfb xdpyinfo openbox wmctrl xdotool xprop xwininfo od
if [[ -z $seed ]]; then seed=$(($(od -An -N4 -tu4 /dev/urandom) % 2147483648)); fi
[[ $seed =~ ^[0-9]+$ ]] || fail "the seed must be a number, not \"$seed\""
echo "Storm seed $seed (replay: TOLLORY_STORM_SEED=$seed ctest -R e2e_event_storm)"
RANDOM=$seed

make_test_dir
start_xvfb
use_private_user_dirs
use_no_session_bus
mkdir -p "$E2E_TMP/no-programs"
export QT_QPA_PLATFORM=xcb
start_openbox
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt
# A password with a character the storm never types: only SIGTERM ends the program.
printf '"storm-never-types-this"\r\n' >"$XDG_DATA_HOME/Tavo Project/Password.txt"

e2e_on_failure() {
  echo "--- storm seed $seed, after $events events; the last ones:"
  printf '%s\n' "${recent[@]}"
  echo "--- program output"
  cat "$E2E_TMP/program.log" || true
  echo "--- windows"
  wmctrl -l || true
}

# System Info finds no program to start: the storm stays inside this program.
PATH=$E2E_TMP/no-programs "$program" >>"$E2E_TMP/program.log" 2>&1 &
program_pid=$!
track "$program_pid"
timeout 60 xdotool search --sync --onlyvisible --name "^$caption\$" >/dev/null ||
  fail "the order form did not map"

# Its access keys, the keys of dialogs and lists, digits and letters.
keys=(Tab shift+Tab space Return Escape BackSpace Up Down Left Right Home End
  alt+f alt+x alt+p alt+c alt+h alt+a alt+r alt+o alt+s)
for k in {0..9} {a..z}; do keys+=("$k"); done

# rand N: a number below N into r, from the seeded sequence (no subshell, which reseeds).
rand() { r=$((((RANDOM << 15) | RANDOM) % $1)); }

declare -A count=() seen=()
recent=()
events=0
note() {
  ((++count[$1]))
  recent+=("$events $*")
  ((${#recent[@]} <= 20)) || recent=("${recent[@]:1}")
}

# The program's visible windows, popup menus included, and the window manager's stacking of
# the framed ones, bottom first.
own_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; }
is_own() { [[ $'\n'$windows$'\n' == *$'\n'$1$'\n'* ]]; }
stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g'); do
    echo $((id))
  done
}

# The client area of window $1 on the screen into left, top, width and height.
client_area() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  ((width > 0 && height > 0))
}

storm_end=$((SECONDS + seconds))
while ((SECONDS < storm_end)); do
  is_running "$program_pid" || {
    wait "$program_pid" && status=0 || status=$?
    fail "the program ended during the storm, status $status, after $events events"
  }
  ((++events))
  windows=$(own_windows)
  if ((events % 10 == 1)); then
    while read -r id; do
      [[ -n $id ]] && seen[$(xdotool getwindowname "$id" 2>/dev/null || echo '?')]=1
    done <<<"$windows"
  fi
  [[ -n $windows ]] || { note "no window"; sleep 0.05; continue; }
  # The framed windows from the top down, and the unframed ones (menus and other popups),
  # which lie above them all.
  framed=()
  popups=()
  stacked=$'\n'$(stacking)$'\n'
  while read -r id; do is_own "$id" && framed=("$id" "${framed[@]}"); done <<<"${stacked:1}"
  while read -r id; do [[ $stacked == *$'\n'$id$'\n'* ]] || popups+=("$id"); done <<<"$windows"
  rand 100
  if ((r < 8 && ${#framed[@]} > 1)); then
    # Another of its windows to the front, as a click on its task-bar entry would.
    rand "${#framed[@]}"
    timeout 5 xdotool windowactivate "${framed[r]}" 2>/dev/null || true
    note "window to the front"
  elif ((r < 45)); then
    # A click at a random point of the topmost popup, else of the topmost framed window:
    # nothing but the program's own windows can lie over it, and no window frame.
    if ((${#popups[@]} > 0)); then
      target=${popups[-1]}
    elif ((${#framed[@]} > 0)); then
      target=${framed[0]}
    else
      note "click skipped (no window)"
      continue
    fi
    client_area "$target" || { note "click skipped (window gone)"; continue; }
    rand "$width"
    x=$((left + r))
    rand "$height"
    y=$((top + r))
    rand 5
    clicks=$((r == 0 ? 2 : 1))
    xdotool mousemove "$x" "$y" click --repeat "$clicks" 1
    note "click x$clicks"
  else
    rand "${#keys[@]}"
    key=${keys[r]}
    if is_own "$(xdotool getwindowfocus 2>/dev/null)"; then
      xdotool key "$key"
      case $key in
        [0-9]) note "key digit" ;;
        [a-z]) note "key letter" ;;
        *) note "key $key" ;;
      esac
    else
      note "key skipped (focus outside the program)"
    fi
  fi
done

echo "Storm of $events events in ${seconds} s:"
for kind in "${!count[@]}"; do printf '  %6d %s\n' "${count[$kind]}" "$kind"; done | sort -k2
echo "Windows it reached:"
for title in "${!seen[@]}"; do echo "  \"$title\""; done | sort
echo "Windows at the end:"
wmctrl -l | sed 's/^/  /'

# Waiting for the end also waits for every queued event: a program that hangs never gets to
# the signal.
kill -TERM "$program_pid"
wait_for_exit "$program_pid" 120 || fail "still running 120 s after SIGTERM: hung"
((E2E_STATUS == 0)) || fail "exit status $E2E_STATUS after SIGTERM, expected 0"
echo "PASS: ended with status 0 after SIGTERM"
