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

# Fails naming the programs that are missing (scripts/install-deps.sh installs them).
require_programs() {
  local missing=() program
  for program in "$@"; do command -v "$program" >/dev/null || missing+=("$program"); done
  ((${#missing[@]} == 0)) || fail "missing programs: ${missing[*]} (run scripts/install-deps.sh)"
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

# On a failure the test's e2e_on_failure, when it has one, says what it saw; then every
# process ends and the temporary folder goes.
e2e_exit() {
  local status=$?
  if ((status != 0)) && declare -F e2e_on_failure >/dev/null; then e2e_on_failure >&2 || true; fi
  end_tracked
  sanitizer_reports || status=1
  rm -rf "$E2E_TMP"
  # From the EXIT trap only exit, not return, sets the test's status.
  exit "$status"
}

# A sanitizer build's reports (a leak at exit too) go to files in the test folder, so that a
# report fails the test even when the program's exit status is not looked at.
sanitizer_reports() {
  local report found=1
  for report in "$E2E_TMP"/sanitizer/report.*; do
    [[ -e $report ]] || continue
    echo "FAIL: sanitizer report $(basename "$report"):" >&2
    cat "$report" >&2
    found=0
  done
  ((found))
}

# A temporary folder for everything the test writes, removed with the processes on exit.
make_test_dir() {
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tollory-e2e.XXXXXX")
  mkdir "$E2E_TMP/sanitizer"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$E2E_TMP/sanitizer/report"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$E2E_TMP/sanitizer/report"
  trap e2e_exit EXIT
  # Being stopped still cleans up.
  trap 'exit 143' TERM INT HUP
}

# A virtual X server of the test's own (exports DISPLAY) and openbox on it, both ended with
# the test's other processes.
start_xvfb() {
  start_virtual_display "$E2E_TMP" || fail "no virtual X server"
  track "$virtual_display_pid"
}
start_openbox() {
  start_window_manager "$E2E_TMP" || fail "no window manager"
  track "$window_manager_pid"
}

# Makes a data home whose data folder holds the named sample files.
make_data_home() {
  local home=$1 samples=$2
  shift 2
  mkdir -p "$home/Tavo Project"
  local file
  for file in "$@"; do cp "$samples/$file" "$home/Tavo Project/"; done
}
