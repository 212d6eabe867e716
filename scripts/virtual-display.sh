# shellcheck shell=bash
# The one virtual X server of the test scripts, the end-to-end tests and the benchmarks (sourced,
# not run). Each server takes the first free display from :90 up, which leaves the numbers
# below to the developers' own displays.
#
#   start_virtual_display FOLDER [SCREEN]
#                                  Xvfb, its screen SCREEN (WIDTHxHEIGHTxDEPTH, 1280x1024x24
#                                  unless given); exports DISPLAY and sets virtual_display_pid.
#                                  FOLDER keeps its log.
#   start_window_manager FOLDER    openbox on DISPLAY with its stock configuration, whatever
#                                  the user's own (Alt+F4 closes, each new window is activated);
#                                  sets window_manager_pid.
#   stop_virtual_display           ends the window manager, then the server, and waits for both.
#
# A start that fails says why on standard error and returns 1.

virtual_display_pid=
window_manager_pid=

start_virtual_display() {
  local folder=${1:-} screen=${2:-1280x1024x24} n pid deadline
  if [[ ! -d $folder ]]; then
    echo "start_virtual_display: no folder for the server's log given" >&2
    return 1
  fi
  _virtual_display_needs Xvfb || return 1
  for ((n = 90; n < 200; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    # Xvfb writes the number to fd 3 once it takes connections. Another server may take the
    # number between the check and the start: then this one ends and the next number is tried.
    : >"$folder/display"
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp \
      3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + 30))
    while [[ ! -s $folder/display ]] && kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
      sleep 0.1
    done
    if [[ -s $folder/display ]]; then
      virtual_display_pid=$pid
      export DISPLAY=":$n"
      return 0
    fi
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      echo "Xvfb :$n did not come up within 30 s: $(cat "$folder/xvfb.log")" >&2
      return 1
    fi
    wait "$pid" 2>/dev/null || true
  done
  echo "no free display for Xvfb from :90 up" >&2
  return 1
}

start_window_manager() {
  local folder=${1:-} deadline=$((SECONDS + 30))
  if [[ ! -d $folder ]]; then
    echo "start_window_manager: no folder for its log given" >&2
    return 1
  fi
  _virtual_display_needs openbox wmctrl || return 1
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$folder/openbox.log" 2>&1 &
  window_manager_pid=$!
  until wmctrl -m 2>/dev/null | grep -q '^Name: Openbox'; do
    if ! kill -0 "$window_manager_pid" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "openbox did not take over $DISPLAY: $(cat "$folder/openbox.log")" >&2
      return 1
    fi
    sleep 0.1
  done
}

stop_virtual_display() {
  local pid deadline
  for pid in "$window_manager_pid" "$virtual_display_pid"; do
    [[ -n $pid ]] || continue
    kill -TERM "$pid" 2>/dev/null || true
    deadline=$((SECONDS + 5))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  window_manager_pid=
  virtual_display_pid=
}

# Says which of the programs are missing, and fails when any is.
_virtual_display_needs() {
  local program missing=()
  for program in "$@"; do command -v "$program" >/dev/null || missing+=("$program"); done
  ((${#missing[@]} == 0)) && return 0
  echo "missing programs: ${missing[*]} (scripts/install-deps.sh --tests installs them)" >&2
  return 1
}
