#!/usr/bin/env bash
# Checks the set-up as a new user meets it: clones the committed repository into an empty
# folder and runs there the README's run command exactly as the README writes it, with a
# virtual X server and a home of its own, so it finds no data folder and copies the samples; it
# is ended once the order form is up. The README's test command is what CI runs: .ci/run in the
# clone must start it as the README writes it, from the clone's root. (CI itself runs that
# command on a fresh clone, so it is not run a second time here.)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
repo=$PWD

form_title="Tollory Feet - Dellimar's Shoe Store"
# The run command builds the program first, which takes a while on a fresh clone.
run_timeout=1200

say() { echo "test-readme: $*"; }
fail() {
  echo "test-readme: FAILED: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/tollory-readme.XXXXXX)
[[ -d $work ]] || fail "no temporary folder"
run_pid=
cleanup() {
  local status=$?
  [[ -n $run_pid ]] && kill -KILL "$run_pid" 2>/dev/null
  stop_virtual_display
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

clone=$work/clone
git clone --quiet "$repo" "$clone" || fail "git clone $repo failed"
say "cloned $(git -C "$clone" rev-parse --short HEAD) into an empty folder"

# The first command shown under a heading of the README.
readme_command() {
  awk -v heading="## $1" '$0 == heading { inside = 1; next }
    /^## / { inside = 0 }
    inside && /^    [^ ]/ { sub(/^    /, ""); print; exit }' "$clone/README.md"
}
run_command=$(readme_command "Run it")
test_command=$(readme_command "Test it")
[[ -n $run_command ]] || fail "the README shows no command under \"## Run it\""
[[ -n $test_command ]] || fail "the README shows no command under \"## Test it\""

# A virtual X server of its own.
start_virtual_display "$work" || fail "no virtual X server"

say "running the README's run command: $run_command"
mkdir "$work/home"
(cd "$clone" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
  bash -c "$run_command") >"$work/run.log" 2>&1 &
run_pid=$!
deadline=$((SECONDS + run_timeout))
until xdotool search --onlyvisible --name "^$form_title\$" >/dev/null 2>&1; do
  if ! kill -0 "$run_pid" 2>/dev/null; then
    tail -50 "$work/run.log"
    fail "the run command ended before the order form came up"
  fi
  if ((SECONDS > deadline)); then
    tail -50 "$work/run.log"
    fail "the order form did not come up within $run_timeout seconds"
  fi
  sleep 1
done
grep -qF "$work/home/.local/share/Tavo Project" "$work/run.log" ||
  fail "the run command did not say where it put the samples"
for name in Adultprices.txt Childprices.txt Password.txt; do
  cmp -s "$clone/data/$name" "$work/home/.local/share/Tavo Project/$name" ||
    fail "the run command did not copy $name into the new data folder"
done
# The program, whichever process the run command made it, ends on SIGTERM.
program_pid=$(xdotool search --onlyvisible --name "^$form_title\$" getwindowpid | head -1)
[[ -n $program_pid ]] || fail "the order form's window names no process"
kill -TERM "$program_pid"
for _ in $(seq 100); do
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$run_pid" 2>/dev/null && fail "the run command did not end after SIGTERM"
status=0
wait "$run_pid" || status=$?
run_pid=
[[ $status -eq 0 ]] || fail "the program ended with status $status on SIGTERM"
say "the run command built the program, filled the data folder and showed the order form"

# The test command's program is replaced in the clone by one that records how it was started.
read -r -a test_words <<<"$test_command"
test_program=${test_words[0]}
[[ -f $clone/$test_program ]] || fail "the README's test command names no file of the clone: $test_program"
started=$work/test-command.started
cat >"$clone/$test_program" <<EOF
#!/usr/bin/env bash
{ pwd -P; printf '%s\n' "\$@"; } >"$started"
EOF
(cd / && "$clone/.ci/run") >"$work/ci.log" 2>&1 || {
  cat "$work/ci.log"
  fail ".ci/run failed with the test command's program replaced"
}
[[ -f $started ]] || fail ".ci/run does not start the README's test command: $test_command"
expected=$( (cd "$clone" && pwd -P) && printf '%s\n' "${test_words[@]:1}")
[[ $(cat "$started") == "$expected" ]] ||
  fail ".ci/run starts $test_program otherwise than the README's \"$test_command\": $(cat "$started")"
say "passed: the run command works on a fresh clone, and .ci/run is the README's test command"
