#!/usr/bin/env bash
# Runs every fuzzer for longer than the test run does: SECONDS each (default 600), all at once,
# JOBS processes shared between them (default: one for each core; fewer on a shared machine).
# Each grows a working corpus in build-fuzz/fuzz-work from its committed seeds and saves what
# makes it fail in a folder of this run's own in build-fuzz/fuzz-findings. Exits 1 when anything
# was found.
#
# Usage: scripts/fuzz.sh [SECONDS] [--jobs JOBS] [--update-seeds]
# --update-seeds then minimises each committed seed corpus with what the run found (libFuzzer's
# -merge=1), keeping the seeds written by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh [SECONDS] [--jobs JOBS] [--update-seeds]" >&2
  exit 2
}
is_count() { [[ $1 =~ ^[1-9][0-9]*$ ]]; }

seconds=600
jobs=$(nproc)
update_seeds=0
while (($# > 0)); do
  case $1 in
    --update-seeds) update_seeds=1 ;;
    --jobs)
      (($# > 1)) || usage
      is_count "$2" || usage
      jobs=$2
      shift
      ;;
    *)
      is_count "$1" || usage
      seconds=$1
      ;;
  esac
  shift
done

build="build-fuzz"
cmake --preset fuzz >/dev/null
cmake --build "$build" -j "$jobs"

mapfile -t fuzzers <"$build/fuzzers.txt"
workers=$((jobs / ${#fuzzers[@]}))
((workers >= 1)) || workers=1
export ASAN_OPTIONS=detect_leaks=1
work=$PWD/$build/fuzz-work
# A folder for this run alone: what an earlier run found stays, and is not reported again.
findings=$PWD/$build/fuzz-findings/$(date -u +%Y%m%dT%H%M%SZ)

echo "== ${#fuzzers[@]} fuzzers for $seconds s, $workers workers each"
pids=()
for line in "${fuzzers[@]}"; do
  read -r name program seeds <<<"$line"
  mkdir -p "$work/$name/corpus" "$findings/$name"
  # The findings of every worker land in the one folder; a crash, a time-out or running out of
  # memory is saved and the run goes on.
  (cd "$work/$name" && exec "$program" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$findings/$name/" corpus "$seeds" >"$work/$name/log" 2>&1) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

found=0
for line in "${fuzzers[@]}"; do
  read -r name program seeds <<<"$line"
  # The fork mode's last status line: #inputs: cov: N ft: N corp: N ...
  status=$(grep -E '^#[0-9]+: cov:' "$work/$name/log" | tail -n 1) || status="#0: no status line"
  inputs=${status%%:*}
  echo "$name: ${inputs#\#} inputs, ${status#*: }"
  # Every worker that meets the same fault saves it again: the count, and a few to replay.
  mapfile -t saved < <(find "$findings/$name" -type f | sort)
  if ((${#saved[@]} > 0)); then
    echo "  ${#saved[@]} findings saved in $findings/$name, among them:"
    for finding in "${saved[@]:0:5}"; do echo "    replay: $program $finding"; done
    found=1
  fi
  if ((update_seeds)); then
    # The seeds written by hand stay, named for the case each shows. Of the others (named by
    # their hash, as libFuzzer names what it saves) and the working corpus, only the inputs
    # that add coverage to what is there already join them.
    merged=$work/$name/merged earlier=$work/$name/earlier
    rm -rf "$merged" "$earlier" && mkdir "$merged" "$earlier"
    for seed in "$seeds"/*; do
      if [[ $(basename "$seed") =~ ^[0-9a-f]{40}$ ]]; then
        cp "$seed" "$earlier/"
      else
        cp "$seed" "$merged/"
      fi
    done
    "$program" -merge=1 -max_len=8192 "$merged" "$earlier" "$work/$name/corpus" \
      >"$work/$name/merge.log" 2>&1
    rm -rf "$seeds" && cp -r "$merged" "$seeds"
    echo "  seeds: $(find "$seeds" -type f | wc -l) files in $seeds"
  fi
done
echo "Logs: $work/*/log"
exit "$found"
