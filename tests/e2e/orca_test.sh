#!/usr/bin/env bash
# One order and the way out by ear: Debian's screen reader Orca runs as a real client of the
# built program, on a private Xvfb with a private D-Bus session and accessibility bus; its
# speech goes through a private speech-dispatcher whose only output module appends each
# utterance to a file. orca_order.py presses the keys and checks what was spoken.
#
# Usage: orca_test.sh PROGRAM SAMPLE_DATA_DIR
# Exits 0 when everything was heard, 77 (skipped) when the user's own Orca runs, else 1.
set -euo pipefail

program=$1
samples=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

find_pyatspi_python

if [[ -z ${TOLLORY_E2E_ON_BUS:-} ]]; then
  require_programs Xvfb xdpyinfo openbox xdotool dbus-run-session dbus-send orca \
    speech-dispatcher /usr/libexec/at-spi-bus-launcher flock pgrep
  [[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] ||
    fail "no generic speech module (Debian package speech-dispatcher)"
  # Orca runs once per user on the whole machine: it will not start while another of the
  # user's runs, and its --replace would end that one, whoever started it. So this test waits
  # for its turn (a lock taken by every run of it) and for any other Orca to end.
  exec {orca_lock}>"/tmp/tollory-orca-test.$(id -u).lock"
  flock -w 240 "$orca_lock" || fail "another run of this test kept the Orca lock for 240 s"
  # shellcheck disable=SC2317  # called through wait_until
  no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
  # One that outlasts the wait is not a test's but the user's own screen reader: skipped.
  if ! wait_until 120 no_other_orca; then
    echo "SKIP: the user's own Orca runs (pid $(pgrep -u "$(id -u)" -x orca | xargs))"
    exit 77
  fi
  make_test_dir
  start_xvfb
  echo "Display $DISPLAY"
  use_private_user_dirs
  export XDG_CACHE_HOME=$E2E_TMP/cache HOME=$E2E_TMP/home
  mkdir -p "$XDG_CACHE_HOME" "$HOME"
  make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt
  start_openbox
  status=0
  TOLLORY_E2E_ON_BUS=1 TOLLORY_E2E_TMP=$E2E_TMP timeout 400 dbus-run-session -- \
    "$BASH" "$0" "$@" || status=$?
  exit "$status"
fi

E2E_PIDS=()
trap end_tracked EXIT
trap 'exit 143' TERM INT HUP
tmp=$TOLLORY_E2E_TMP
spoken=$tmp/spoken.txt
: >"$spoken"

start_accessibility_bus "$tmp/bus-launcher.log" 20

# The speech server: one output module, whose "synthesis" appends the text to a file; the
# sound device it must open is ALSA's null device, since there is no sound card.
speechd=$tmp/speechd
mkdir -p "$speechd/modules" "$speechd/log" "$XDG_RUNTIME_DIR/speech-dispatcher"
cat >"$speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$speechd/log"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat >"$speechd/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
GenericMaxChunkLength 10000
AddVoice "en" "MALE1" "capture"
DefaultVoice "capture"
GenericLanguage "en" "en" "utf-8"
CONF
socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speech-dispatcher -s -t 0 -C "$speechd" -m /usr/lib/speech-dispatcher-modules \
  -c unix_socket -S "$socket" >"$speechd/log/server.out" 2>&1 &
track $!
wait_until 20 test -S "$socket" || fail "speech-dispatcher did not open $socket"
export SPEECHD_ADDRESS=unix_socket:$socket

# Orca with speech only, its own preferences, and a debug log to show when something fails.
# It greets when it is ready; the program starts after that, so that Orca meets its window.
prefs=$tmp/orca-prefs
mkdir -p "$prefs"
cp "$here/orca-user-settings.conf" "$prefs/user-settings.conf"
orca -u "$prefs" -e speech --debug-file="$tmp/orca.log" >"$tmp/orca.out" 2>&1 &
orca_pid=$!
track "$orca_pid"
# shellcheck disable=SC2317  # called through wait_until
orca_ready() { grep -qi 'screen reader on' "$spoken"; }
wait_until 60 orca_ready || fail "Orca did not say it was on; it said: $(cat "$spoken")"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
  "$program" >"$tmp/program.log" 2>&1 &
program_pid=$!
track "$program_pid"

status=0
# Whatever the program, Orca and the speech server wrote is searched for the typed passwords.
timeout 300 "$python" "$here/orca_order.py" "$spoken" "$XDG_DATA_HOME/Tavo Project" \
  "$tmp/orca.log" "$tmp/program.log" "$tmp/orca.out" "$speechd"/log/* || status=$?
# The right password ends the program, by itself and well.
if ((status == 0)); then
  if ! wait_for_exit "$program_pid" 20; then
    echo "FAIL: the program still runs after the right password" >&2
    status=1
  elif ((E2E_STATUS != 0)); then
    echo "FAIL: the program ended with status $E2E_STATUS" >&2
    status=1
  fi
fi
# Orca leaves on Ctrl+C, not on SIGTERM.
kill -INT "$orca_pid" 2>/dev/null || true
wait_until 10 eval "! is_running $orca_pid" || true
if ((status != 0)); then
  echo "--- program output" >&2
  cat "$tmp/program.log" >&2
  echo "--- what Orca said of itself (last lines)" >&2
  tail -n 80 "$tmp/orca.log" >&2 || true
fi
exit "$status"
