# shellcheck shell=bash
# Shared by the end-to-end tests (sourced, not run): a private X server, bounded waits and
# a clean-up that ends every process the test started.

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

E2E_PIDS=()

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Fails naming the programs that are missing (scripts/install-deps.sh --tests installs them).
require_programs() {
  local missing=() program
  for program in "$@"; do command -v "$program" >/dev/null || missing+=("$program"); done
  ((${#missing[@]} == 0)) || fail "missing programs: ${missing[*]} (run scripts/install-deps.sh --tests)"
}

# Runs the command after the first argument until it succeeds, for at most that many seconds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Remembers a process for the clean-up.
track() { E2E_PIDS+=("$1"); }

is_running() { kill -0 "$1" 2>/dev/null; }

# The colour of the order form's inner area at its bottom-right corner, where no control
# stands, as #RRGGBB: window $1, read off a screenshot written to $2.
window_background() {
  import -window "$1" "$2" &&
    convert "$2" -gravity SouthEast -crop 1x1+4+4 -format '#%[hex:u.p{0,0}]' info:
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end; its exit status
# goes into E2E_STATUS.
wait_for_exit() {
  local pid=$1 seconds=$2
  wait_until "$seconds" eval "! is_running $pid" || return 1
  E2E_STATUS=0
  # shellcheck disable=SC2034  # read by the tests
  wait "$pid" || E2E_STATUS=$?
}

# Ends the tracked processes, newest first: politely, then for good.
end_tracked() {
  local pid i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    kill -TERM "${E2E_PIDS[i]}" 2>/dev/null || true
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait_until 3 eval "! is_running $pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  E2E_PIDS=()
}

# What a bus started for the test outlives it: a service that the bus activated, such as
# at-spi-bus-launcher, is left to init when its bus ends. Every process the test started
# carries its mark (make_test_dir) in its environment; those still running when the test ends
# end here, but the test's own shell and those that started it.
end_strays() {
  [[ -n ${TOLLORY_E2E_RUN:-} ]] || return 0
  local mark="TOLLORY_E2E_RUN=$TOLLORY_E2E_RUN" pid ancestors=" " proc strays=()
  pid=$BASHPID
  while ((pid > 1)); do
    ancestors+="$pid "
    pid=$(awk '/^PPid:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || break
    [[ -n $pid ]] || break
  done
  for proc in /proc/[0-9]*; do
    pid=${proc#/proc/}
    [[ $ancestors == *" $pid "* ]] && continue
    grep -qzxF -- "$mark" "$proc/environ" 2>/dev/null && strays+=("$pid")
  done
  ((${#strays[@]})) || return 0
  kill -TERM "${strays[@]}" 2>/dev/null || true
  for pid in "${strays[@]}"; do
    wait_until 3 eval "! is_running $pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# The accessibility bus beside the session bus that the test uses: at-spi-bus-launcher, its log
# in $1, waited for up to $2 seconds (10 unless given).
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1" 2>&1 &
  track $!
  wait_until "${2:-10}" accessibility_bus_up || fail "the accessibility bus did not come up"
}
# Asking the bus itself would start a second one through D-Bus activation; ask who owns it.
# shellcheck disable=SC2317  # called through wait_until
accessibility_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# On a failure the test's e2e_on_failure, when it has one, says what it saw; then every
# process ends and the temporary folder goes.
e2e_exit() {
  local status=$?
  if ((status != 0)) && declare -F e2e_on_failure >/dev/null; then e2e_on_failure >&2 || true; fi
  end_tracked
  end_strays
  sanitizer_reports || status=1
  rm -rf "$E2E_TMP"
  # From the EXIT trap only exit, not return, sets the test's status.
  exit "$status"
}

# The program's own sources, where a leak of its own was allocated.
E2E_SOURCES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)

# A sanitizer build's reports go to files in the test folder, so that a report fails the test
# even when the program's exit status is not looked at. Any report but the leak check's fails
# it. The leak check at exit also counts what only Qt's globals and thread data still point at
# (make_test_dir): a window that nobody deleted stays in Qt's lists, and would pass for freed.
# Of that, a block allocated from the program's own sources fails the test; what Qt allocated
# for itself, to keep for the life of the process, does not.
sanitizer_reports() {
  local report own clean=1
  for report in "$E2E_TMP"/sanitizer/report.*; do
    [[ -e $report ]] || continue
    if grep -q 'ERROR: LeakSanitizer' "$report" &&
      ! grep -qE 'ERROR: AddressSanitizer|runtime error:' "$report"; then
      own=$(own_leaks <"$report")
      [[ -z $own ]] && continue
      echo "FAIL: leaked at exit, allocated by the program's code ($(basename "$report")):" >&2
      echo "$own" >&2
    else
      echo "FAIL: sanitizer report $(basename "$report"):" >&2
      cat "$report" >&2
    fi
    clean=0
  done
  ((clean))
}

# The leak check's records (a "Direct leak" or "Indirect leak" line and the allocation's stack,
# up to a blank line) with a frame in the program's own sources.
own_leaks() {
  awk -v sources="$E2E_SOURCES" '
    function own_frame(line, folder) {
      for (folder in folders) if (index(line, " " sources "/" folders[folder] "/")) return 1
      return 0
    }
    BEGIN { split("app core host ui", folders, " ") }
    /^(Direct|Indirect) leak of / { record = $0; own = 0; inside = 1; next }
    inside && /^[[:space:]]*$/ { if (own) print record "\n"; inside = 0; next }
    inside { record = record "\n" $0; if (own_frame($0)) own = 1 }
    END { if (inside && own) print record }'
}

# A temporary folder for everything the test writes, removed with the processes on exit.
make_test_dir() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tollory-e2e.XXXXXX")
  mkdir "$E2E_TMP/sanitizer"
  # The mark of every process the test starts (end_strays).
  export TOLLORY_E2E_RUN=$E2E_TMP
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$E2E_TMP/sanitizer/report"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$E2E_TMP/sanitizer/report"
  # Only the report, read by sanitizer_reports, says whether anything leaked: the exit status
  # stays the program's own.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_globals=0:use_tls=0:exitcode=0"
  trap e2e_exit EXIT
  # Being stopped still cleans up.
  trap 'exit 143' TERM INT HUP
}

# A virtual X server of the test's own (exports DISPLAY), its screen 1280x1024x24 unless given
# (WIDTHxHEIGHTxDEPTH), ended with the test's other processes.
start_xvfb() {
  start_virtual_display "$E2E_TMP" "$@" || fail "no virtual X server"
  track "$virtual_display_pid"
}
start_openbox() {
  start_window_manager "$E2E_TMP" || fail "no window manager"
  track "$window_manager_pid"
}
# Xfce's window manager with its stock settings, without its compositor (Xvfb has no GL). It
# reads its settings from xfconf over a session bus: one of its own, which ends with it (and
# it ends with the X server).
start_xfwm4() {
  require_programs xfwm4 wmctrl dbus-run-session
  env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- \
    xfwm4 --compositor=off --sm-client-disable >"$E2E_TMP/xfwm4.log" 2>&1 &
  track $!
  wait_until 30 eval 'wmctrl -m 2>/dev/null | grep -q "^Name: Xfwm4"' ||
    fail "xfwm4 did not take over $DISPLAY: $(cat "$E2E_TMP/xfwm4.log")"
}

# KDE's window manager on the X server, compositing (through Mesa's software OpenGL) so that
# its screenshot service runs, with a session bus of its own: its address goes into KWIN_BUS,
# while the program keeps whatever bus the test gave it. The screenshot service answers only
# programs that a desktop file grants it; this private KWin answers the test's own calls.
start_kwin_x11() {
  require_programs kwin_x11 dbus-daemon gdbus
  start_private_bus KWIN_BUS
  env DBUS_SESSION_BUS_ADDRESS="$KWIN_BUS" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    kwin_x11 --replace >"$E2E_TMP/kwin.log" 2>&1 &
  track $!
  wait_until 30 eval 'wmctrl -m 2>/dev/null | grep -q "^Name: KWin"' ||
    fail "kwin_x11 did not take over $DISPLAY: $(cat "$E2E_TMP/kwin.log")"
  # Its scripting and screenshot services come up a moment after it manages the screen.
  wait_until 30 kwin_call /Scripting org.kde.kwin.Scripting.isScriptLoaded none ||
    fail "kwin_x11 offers no scripting: $(cat "$E2E_TMP/kwin.log")"
}

# KDE's Wayland compositor on a virtual screen of 1280x1024, with its XWayland (whose display it
# exports as DISPLAY) and a session bus of its own (KWIN_BUS); its Wayland display's name goes
# into KWIN_WAYLAND_DISPLAY. Debian's kwin_wayland carries a file capability (to raise its
# limits) that a test machine may refuse to grant, which ends it at once: a copy without it runs.
# With --no-xwayland it offers Wayland alone, and exports no DISPLAY. It lets the test's own
# clients use its fake input (desktop_keys.py) and screenshots.
start_kwin_wayland() {
  local xwayland=true
  [[ ${1:-} != --no-xwayland ]] || xwayland=false
  require_programs kwin_wayland dbus-daemon gdbus
  ! $xwayland || require_programs Xwayland
  start_private_bus KWIN_BUS
  cp /usr/bin/kwin_wayland "$E2E_TMP/kwin_wayland"
  KWIN_WAYLAND_DISPLAY=tollory-kwin-$$
  local options=(--virtual --width 1280 --height 1024 --socket "$KWIN_WAYLAND_DISPLAY"
    --no-lockscreen)
  ! $xwayland || options+=(--xwayland)
  env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="$KWIN_BUS" \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    "$E2E_TMP/kwin_wayland" "${options[@]}" \
    >"$E2E_TMP/kwin.log" 2>&1 &
  local kwin_pid=$!
  track "$kwin_pid"
  if ! $xwayland; then
    if ! wait_until 30 kwin_call /Scripting org.kde.kwin.Scripting.isScriptLoaded none; then
      is_running "$kwin_pid" || {
        echo "SKIP: kwin_wayland cannot start here: $(tail -n 5 "$E2E_TMP/kwin.log")"
        exit 77
      }
      fail "kwin_wayland offers no scripting: $(tail -n 20 "$E2E_TMP/kwin.log")"
    fi
    return 0
  fi
  # Its XWayland is its child, started with the display number it chose.
  local display=
  find_display() {
    display=$(ps -o args= --ppid "$kwin_pid" | awk '$1 ~ /Xwayland$/ {print $2; exit}')
    [[ -n $display ]]
  }
  if ! wait_until 30 find_display; then
    is_running "$kwin_pid" || {
      echo "SKIP: kwin_wayland cannot start here: $(tail -n 5 "$E2E_TMP/kwin.log")"
      exit 77
    }
    fail "kwin_wayland started no XWayland: $(tail -n 20 "$E2E_TMP/kwin.log")"
  fi
  export DISPLAY=$display
  wait_until 30 eval 'wmctrl -m 2>/dev/null | grep -q "^Name: KWin"' ||
    fail "kwin_wayland's XWayland $DISPLAY has no window manager: $(cat "$E2E_TMP/kwin.log")"
  wait_until 30 kwin_call /Scripting org.kde.kwin.Scripting.isScriptLoaded none ||
    fail "kwin_wayland offers no scripting: $(cat "$E2E_TMP/kwin.log")"
}

# A session bus of the test's own (ended with its processes); its address goes into the
# variable named.
start_private_bus() {
  : >"$E2E_TMP/bus-$1"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$E2E_TMP/bus-$1" >"$E2E_TMP/bus-$1.log" 2>&1 &
  track $!
  wait_until 10 test -s "$E2E_TMP/bus-$1" || fail "no private session bus"
  printf -v "$1" '%s' "$(head -n 1 "$E2E_TMP/bus-$1")"
}

# Calls KWin over its bus: object path, method, arguments (gdbus's notation).
kwin_call() {
  local path=$1 method=$2
  shift 2
  DBUS_SESSION_BUS_ADDRESS=$KWIN_BUS timeout 10 gdbus call --session --dest org.kde.KWin \
    --object-path "$path" --method "$method" "$@" >/dev/null 2>&1
}

# Runs a script in KWin and prints what it printed. Its text is on standard input; each line it
# prints starts with MARK|, and it ends by printing MARK|done.
kwin_script() {
  # Named afresh on each call, from subshells too.
  local script mark
  script=$(mktemp "$E2E_TMP/kwin-script.XXXXXX")
  mark=$(basename "$script")
  sed "s/MARK/$mark/g" >"$script"
  kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$script" "$mark" &&
    kwin_call /Scripting org.kde.kwin.Scripting.start || fail "KWin did not run its script"
  wait_until 10 grep -q "$mark|done" "$E2E_TMP/kwin.log" || fail "KWin's script printed nothing"
  kwin_call /Scripting org.kde.kwin.Scripting.unloadScript "$mark" || true
  awk -v mark="$mark|" 'index($0, mark) {
    line = substr($0, index($0, mark) + length(mark))
    if (line != "done") print line
  }' "$E2E_TMP/kwin.log"
}

# What KWin holds of each window, one line per window in its stacking order, the bottom one first
# (kwin_window_facts.js):
#   CAPTION|minimizable=B|maximizable=B|closeable=B|frame=X,Y,WIDTH,HEIGHT|minimized=B|
#   transient=OWNER'S CAPTION|maximized=B|fullscreen=B|decoration=server or client|
kwin_window_facts() { kwin_script <"$(dirname "${BASH_SOURCE[0]}")/kwin_window_facts.js"; }

# Has KWin do STATEMENT (JavaScript, on the window w) to each window captioned CAPTION.
kwin_do() {
  local name=${1//\\/\\\\}
  name=${name//\"/\\\"}
  kwin_script >/dev/null <<SCRIPT
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
  var w = windows[i];
  if (w.caption == "$name") { $2; }
}
print("MARK|done");
SCRIPT
}

# A picture of the screen through KWin's screenshot service, written as a PNG file.
kwin_screenshot() {
  local size
  size=$(DBUS_SESSION_BUS_ADDRESS=$KWIN_BUS timeout 20 /usr/bin/python3 \
    "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" "$E2E_TMP/screen.bgra") ||
    fail "KWin's screenshot service gave no picture"
  convert -size "${size/ /x}" -depth 8 "bgra:$E2E_TMP/screen.bgra" "$1"
}

# Runs the test script again in a mount namespace of its own with a fresh /tmp, unless it runs
# in one already: GNOME Shell's XWayland takes only the display numbers :0 to :49 whose locks
# in /tmp it can take, which another desktop on the machine may hold. Exits 77 (skipped) where
# the machine grants no namespace. Call it first, with the script's own arguments.
run_with_own_tmp() {
  [[ -z ${TOLLORY_E2E_OWN_TMP:-} ]] || return 0
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP: this machine grants no mount namespace, which GNOME Shell's XWayland needs here"
    exit 77
  fi
  # Everything in /tmp but the X servers' sockets and locks comes along into the fresh /tmp,
  # through the machine's /tmp kept aside: the test's own files may lie there too.
  local aside status=0
  aside=$(mktemp -d /run/tollory-e2e-tmp.XXXXXX) || fail "no folder in /run to keep /tmp in"
  unshare -m --propagation private env TOLLORY_E2E_OWN_TMP=1 TOLLORY_E2E_ASIDE="$aside" bash -c '
    mount --bind /tmp "$TOLLORY_E2E_ASIDE" && mount -t tmpfs tollory-e2e /tmp &&
      mkdir -m 1777 /tmp/.X11-unix || exit 1
    shopt -s dotglob nullglob
    for entry in "$TOLLORY_E2E_ASIDE"/*; do
      name=${entry##*/}
      case $name in .X11-unix | .X*-lock) continue ;; esac
      if [[ -L $entry ]]; then
        cp -P "$entry" "/tmp/$name"
        continue
      fi
      if [[ -d $entry ]]; then mkdir "/tmp/$name"; else touch "/tmp/$name"; fi
      # Other programs come and go in /tmp meanwhile: what is gone stays out.
      mount --bind "$entry" "/tmp/$name" 2>/dev/null || [[ ! -e $entry ]] || exit 1
    done
    exec bash "$@"' bash "$0" "$@" || status=$?
  rmdir "$aside" 2>/dev/null || true
  exit "$status"
}

# GNOME Shell headless, as a Wayland compositor with one virtual monitor and with XWayland, in
# unsafe mode so that its Eval answers the test. It gets a session bus of its own (address in
# GNOME_BUS) and a stand-in system bus, without which it aborts at start-up. Exports DISPLAY
# and XAUTHORITY of its XWayland and sets GNOME_WAYLAND_DISPLAY. Exits 77 (skipped) when
# GNOME Shell cannot start on this machine. With --no-x11 it offers Wayland alone, and exports
# no DISPLAY.
start_gnome_shell() {
  local x11=true
  [[ ${1:-} != --no-x11 ]] || x11=false
  require_programs gnome-shell dbus-daemon gdbus
  ! $x11 || require_programs Xwayland
  start_private_bus GNOME_BUS
  start_private_bus GNOME_SYSTEM_BUS
  local options=(--headless --wayland --virtual-monitor 1280x1024 --unsafe-mode)
  $x11 || options+=(--no-x11)
  env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="$GNOME_BUS" \
    DBUS_SYSTEM_BUS_ADDRESS="$GNOME_SYSTEM_BUS" XDG_SESSION_TYPE=wayland \
    gnome-shell "${options[@]}" >"$E2E_TMP/gnome-shell.log" 2>&1 &
  local shell_pid=$!
  track "$shell_pid"
  if ! wait_until 60 eval '[[ $(gnome_eval "global.display.get_n_monitors()") == 1 ]]'; then
    is_running "$shell_pid" || {
      echo "SKIP: GNOME Shell cannot start here: $(tail -n 5 "$E2E_TMP/gnome-shell.log")"
      exit 77
    }
    fail "GNOME Shell does not answer: $(tail -n 20 "$E2E_TMP/gnome-shell.log")"
  fi
  # It starts in the overview and greets root with a notification; the desktop a clerk sees is
  # the plain one.
  wait_until 30 eval '[[ $(gnome_eval "Main.layoutManager._startingUp") == false ]]' ||
    fail "GNOME Shell does not end its start-up"
  wait_until 20 eval '[[ $(gnome_eval "Main.overview.hide();
    Main.messageTray.getSources().forEach(s => s.destroy());
    Main.overview.visible || Main.overview.animationInProgress") == false ]]' ||
    fail "GNOME Shell stays in its overview"
  GNOME_WAYLAND_DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("WAYLAND_DISPLAY")')
  $x11 || return 0
  DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("DISPLAY")')
  XAUTHORITY=$(gnome_eval 'imports.gi.GLib.getenv("XAUTHORITY")')
  export DISPLAY XAUTHORITY
  wait_until 30 xdpyinfo >/dev/null 2>&1 || fail "GNOME Shell's XWayland $DISPLAY does not answer"
}

# The value of a JavaScript expression in GNOME Shell, as its text (a string without quotes).
# Fails when the expression throws.
gnome_eval() {
  local answer
  answer=$(DBUS_SESSION_BUS_ADDRESS=$GNOME_BUS timeout 10 gdbus call --session \
    --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1" \
    2>/dev/null) || return 1
  [[ $answer == "(true, "* ]] || return 1
  answer=${answer#(true, }
  answer=${answer%)}
  # gdbus quotes the JSON text of the value, which is empty for undefined.
  /usr/bin/python3 -c 'import ast, json, sys
text = ast.literal_eval(sys.argv[1])
value = json.loads(text) if text else ""
print(value if isinstance(value, str) else json.dumps(value))' "$answer"
}

# What GNOME Shell holds of each window, in kwin_window_facts' lines and order.
gnome_window_facts() {
  gnome_eval 'global.get_window_actors().map(a => a.meta_window).map(w => {
    const f = w.get_frame_rect();
    return [w.get_title(), "minimizable=" + w.can_minimize(), "maximizable=" + w.can_maximize(),
      "closeable=" + w.can_close(), "frame=" + [f.x, f.y, f.width, f.height].join(","),
      "minimized=" + w.minimized,
      "transient=" + (w.get_transient_for() ? w.get_transient_for().get_title() : ""),
      "maximized=" + (w.get_maximized() == imports.gi.Meta.MaximizeFlags.BOTH),
      "fullscreen=" + w.is_fullscreen(), "decoration=" + (w.decorated ? "server" : "client"),
      ""].join("|");
  }).join(String.fromCharCode(10))'
}

# Has the compositor of desktop $1 (kwin_* or gnome_*) do $3 (close, maximise, fullscreen,
# minimise, unminimise) to the window captioned $2, as its title bar's buttons, its keys and its
# menus do.
compositor_do() {
  case $1:$3 in
    kwin_*:close) kwin_do "$2" "w.closeWindow()" ;;
    kwin_*:maximise) kwin_do "$2" "w.setMaximize(true, true)" ;;
    kwin_*:fullscreen) kwin_do "$2" "w.fullScreen = true" ;;
    kwin_*:minimise) kwin_do "$2" "w.minimized = true" ;;
    kwin_*:unminimise) kwin_do "$2" "w.minimized = false" ;;
    gnome_*:close) gnome_do "$2" "w.delete(global.get_current_time())" ;;
    gnome_*:maximise) gnome_do "$2" "w.maximize(imports.gi.Meta.MaximizeFlags.BOTH)" ;;
    gnome_*:fullscreen) gnome_do "$2" "w.make_fullscreen()" ;;
    gnome_*:minimise) gnome_do "$2" "w.minimize()" ;;
    gnome_*:unminimise) gnome_do "$2" "w.unminimize()" ;;
    *) fail "no compositor action $3 on $1" ;;
  esac
}

# Has GNOME Shell do STATEMENT (JavaScript, on the window w) to each window titled CAPTION.
gnome_do() {
  local name=${1//\\/\\\\}
  name=${name//\"/\\\"}
  gnome_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() == \"$name\").forEach(w => { $2; }); true" >/dev/null ||
    fail "GNOME Shell could not run: $2"
}

# A picture of the screen through GNOME Shell's screenshot service, as a PNG file.
gnome_screenshot() {
  DBUS_SESSION_BUS_ADDRESS=$GNOME_BUS timeout 20 gdbus call --session \
    --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null &&
    [[ -s $1 ]] || fail "GNOME Shell's screenshot service gave no picture"
}

# The program's per-user folders inside the test folder (settings, runtime files, the data
# home), so that nothing of the user's own is read or changed.
use_private_user_dirs() {
  export XDG_CONFIG_HOME=$E2E_TMP/config XDG_RUNTIME_DIR=$E2E_TMP/runtime
  export XDG_DATA_HOME=$E2E_TMP/data
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# No session bus: without this libdbus would autolaunch one that outlives the test.
use_no_session_bus() {
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
}

# Sets `python` to an interpreter that has Debian's python3-pyatspi, which lives with the
# system interpreter that another python3 earlier in PATH may lack.
find_pyatspi_python() {
  python=
  local candidate
  for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
      python=$candidate
      return 0
    fi
  done
  fail "no python3 with pyatspi (Debian package python3-pyatspi)"
}

# Makes a data home whose data folder holds the named sample files.
make_data_home() {
  local home=$1 samples=$2
  shift 2
  mkdir -p "$home/Tavo Project"
  local file
  for file in "$@"; do cp "$samples/$file" "$home/Tavo Project/"; done
}
