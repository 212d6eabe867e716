#!/usr/bin/env bash
# Runs every benchmark and prints one table: the program against the floors set by its toolkit
# (an empty Qt main window with a menu bar) and by a minimal parser, measured side by side in
# one run on a private virtual X server.
#
#   bench/run.sh            (BENCH_RUNS=20 start-ups of each; BENCH_BUILD_DIR=build-bench)
#
# BENCH_BEFORE=path/to/an/earlier/tollory-shoes adds that build of the program to the start-up
# runs, interleaved with the other two, and prints its start-up figures beside this one's.
#
# Start-up is timed by bench/map_timer from just before the fork until the window is mapped
# and until its first frame is drawn. Both programs end the same way: by themselves after the
# first frame when the program supports TOLLORY_QUIT_AFTER_FIRST_FRAME=1, else by SIGTERM
# after the first frame (then SIGKILL, if they have not ended a second later).
#
# Order entry is bench/order_entry_bench: one whole order through real events on the real
# window, its median time against the goal, and the controls each step repaints.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-20}
build=${BENCH_BUILD_DIR:-build-bench}

scripts/install-deps.sh --tests
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tollory-shoes empty_window map_timer load_bench \
  order_entry_bench text_query_bench >/dev/null
bin=$PWD/$build/bin
program=$bin/tollory-shoes
baseline=$bin/empty_window
before=${BENCH_BEFORE:-}
if [[ -n $before && ! -x $before ]]; then
  echo "BENCH_BEFORE names no program: $before" >&2
  exit 2
fi
timer=$bin/map_timer

work=$(mktemp -d "${TMPDIR:-/tmp}/tollory-bench.XXXXXX")
# shellcheck source=scripts/virtual-display.sh
source scripts/virtual-display.sh
cleanup() {
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A private X server; no window manager, so that the window maps as soon as the program asks.
start_virtual_display "$work"

# The same private surroundings for both: the sample data files, empty settings, no session
# bus (so nothing is started on the side), the C.UTF-8 locale.
export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config
export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$work/runtime
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 TZ=UTC
mkdir -p "$XDG_DATA_HOME/Tavo Project" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp data/Adultprices.txt data/Childprices.txt data/Password.txt "$XDG_DATA_HOME/Tavo Project/"

# How both programs end. The program quits by itself only once it has the hook.
end=(--end=term --grace=1)
mode="ended by SIGTERM after the first frame"
if TOLLORY_QUIT_AFTER_FIRST_FRAME=1 "$timer" --end=wait --timeout=10 -- "$program" \
  >/dev/null 2>&1; then
  export TOLLORY_QUIT_AFTER_FIRST_FRAME=1
  end=(--end=wait)
  mode="quit by themselves after the first frame"
fi

# One start-up; prints map_timer's line. Fails the script when no frame was seen.
start_up() {
  local line
  if ! line=$("$timer" "${end[@]}" --timeout=30 -- "$@" 2>>"$work/programs.log"); then
    echo "no window from: $* ($line); its output:" >&2
    tail -n 20 "$work/programs.log" >&2
    exit 1
  fi
  echo "$line"
}
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Start-up: $runs runs of each, interleaved, on $DISPLAY ($mode)" >&2
who_all=(program baseline)
[[ -n $before ]] && who_all+=(before)
declare -A exe_of=([program]=$program [baseline]=$baseline [before]=$before)
for who in "${who_all[@]}"; do
  start_up "${exe_of[$who]}" >/dev/null  # warm the caches once for each
  : >"$work/$who.runs"
done
for i in $(seq "$runs"); do
  # Turn which goes first, so that none always follows another.
  order=("${who_all[@]:i % ${#who_all[@]}}" "${who_all[@]:0:i % ${#who_all[@]}}")
  for who in "${order[@]}"; do
    exe=${exe_of[$who]}
    line=$(start_up "$exe")
    # Peak memory in a run of its own, as /usr/bin/time -v reports it.
    start_up /usr/bin/time -v -o "$work/time.txt" "$exe" >/dev/null
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/time.txt")
    echo "$line time_rss_kib=$rss" >>"$work/$who.runs"
  done
done

# Instructions of one start-up, up to the first frame, under callgrind: "all-threads main".
instructions() {
  local who=$1 exe=$2 line pid file i=0
  line=$("$timer" --end=none --timeout=300 -- valgrind --tool=callgrind --separate-threads=yes \
    --callgrind-out-file="$work/$who.callgrind.%p" "$exe" 2>>"$work/valgrind.log") || {
    echo "no window from $exe under callgrind" >&2
    exit 1
  }
  pid=$(field pid <<<"$line")
  timeout 60 callgrind_control --dump=first-frame "$pid" >/dev/null
  kill -KILL "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  # One dump a thread, the main thread's first.
  for file in "$work/$who.callgrind.$pid".*-*; do
    mv "$file" "$work/$who.thread.$i"
    i=$((i + 1))
  done
  cat "$work/$who.thread."* | sed -n 's/^summary: *//p' | awk '{n += $1} END {printf "%.0f ", n}'
  sed -n 's/^summary: *//p' "$work/$who.thread.0"
}
# The instructions of dumps by shared object.
by_object() {
  awk '
    FNR == 1 { split("", names) }
    function name(spec,   id) {
      if (match(spec, /^\([0-9]+\) /)) { id = substr(spec, 1, RLENGTH - 1); names[id] = substr(spec, RLENGTH + 1); return names[id] }
      if (spec ~ /^\([0-9]+\)$/) return names[spec]
      return spec
    }
    /^ob=/ { object = name(substr($0, 4)); next }
    /^(cob|cfn|cfi|cfl)=/ { if ($0 ~ /^cob=/) name(substr($0, 5)); next }
    /^calls=/ { skip = 1; next }
    /^[0-9+*-]/ { if (skip) { skip = 0; next } cost[object] += $2; next }
    END { for (o in cost) printf "%.0f %s\n", cost[o], o }' "$@"
}

echo "Instructions of one start-up under callgrind" >&2
program_ir=$(instructions program "$program")
baseline_ir=$(instructions baseline "$baseline")
program_main_ir=${program_ir#* } program_ir=${program_ir% *}
baseline_main_ir=${baseline_ir#* } baseline_ir=${baseline_ir% *}
if [[ -n $before ]]; then
  before_ir=$(instructions before "$before")
  before_main_ir=${before_ir#* } before_ir=${before_ir% *}
fi

echo "Loading: load_bench" >&2
"$bin/load_bench" --benchmark_min_time=0.5 >"$work/load.txt" 2>&1

# A screen reader's questions about the text at the caret: the slowest kind of piece on the
# longest text a box takes, against a goal of one millisecond for before, at and after.
echo "Text questions: text_query_bench" >&2
"$bin/text_query_bench" --benchmark_format=csv >"$work/text.csv" 2>/dev/null
text_us=$(awk -F, '$1 ~ /\/32767"?$/ && $3 > max {max = $3} END {print max}' "$work/text.csv")
text_goal_us=1000

# The order form on the same display: the median of 9 runs of 25 orders each, then the
# repaints of every step. A step that repaints unchanged controls fails the benchmark, which
# the table reports instead of stopping.
echo "Order entry: order_entry_bench" >&2
order_goal_ms=2
order_status=0
"$bin/order_entry_bench" wholeOrder repaintsPerStep -iterations 25 -median 9 \
  >"$work/order.txt" 2>&1 || order_status=$?
order_ms=$(grep -A1 '^RESULT : .*wholeOrder' "$work/order.txt" | sed -n 's/^ *\([0-9.]*\) msecs per iteration.*/\1/p')
[[ -n "$order_ms" ]] || { cat "$work/order.txt" >&2; exit 1; }

# The table.
row() { printf '%-46s %14s %14s %8s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}'; }
figure() { field "$1" <"$work/$2.runs" | median; }
# The ratio of each round's run to the baseline's run of the same round: runs of one round
# follow each other, so a machine that slows down for a while slows both.
round_ratios() {
  paste <(field "$1" <"$work/$2.runs") <(field "$1" <"$work/baseline.runs") |
    awk '$2 > 0 {print $1 / $2}' | sort -g |
    awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.2f (%.2f-%.2f)", m, v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)]}'
}
echo
mega() { awk -v n="$1" 'BEGIN {printf "%.1f M", n / 1e6}'; }
# The start-up rows of one build ($1: program or before) against the baseline; $2 and $3 are its
# instructions, all threads and the main thread's.
start_up_rows() {
  local who=$1 ir=$2 main_ir=$3 f p b label
  for f in map_ms frame_ms; do
    p=$(figure $f "$who")
    b=$(figure $f baseline)
    label="start-up until the window is mapped (median)"
    [[ $f == frame_ms ]] && label="start-up until the first frame (median)"
    row "$label" "$(printf '%.1f ms' "$p")" "$(printf '%.1f ms' "$b")" "$(ratio "$p" "$b")"
    row "  the same, round by round: median (middle half)" "" "" "$(round_ratios $f "$who")"
  done
  p=$(figure time_rss_kib "$who")
  b=$(figure time_rss_kib baseline)
  row "peak resident memory (median)" "$(awk -v k="$p" 'BEGIN {printf "%.1f MiB", k / 1024}')" \
    "$(awk -v k="$b" 'BEGIN {printf "%.1f MiB", k / 1024}')" "$(ratio "$p" "$b")"
  row "instructions until the first frame" "$(mega "$ir")" "$(mega "$baseline_ir")" \
    "$(ratio "$ir" "$baseline_ir")"
  row "  of them on the main thread" "$(mega "$main_ir")" "$(mega "$baseline_main_ir")" \
    "$(ratio "$main_ir" "$baseline_main_ir")"
}
row "figure" "this program" "baseline" "ratio"
start_up_rows program "$program_ir" "$program_main_ir"
while read -r line; do
  size=$(sed -n 's/.*size=\([0-9]*MB\).*/\1/p' <<<"$line")
  loader=$(field loader_mbs <<<"$line")
  split=$(field split_mbs <<<"$line")
  scan=$(field scan_mbs <<<"$line")
  row "loading $size: loader vs minimal splitter" "$loader MiB/s" "$split MiB/s" "$(ratio "$loader" "$split")"
  row "loading $size: loader vs memchr line scan" "$loader MiB/s" "$scan MiB/s" "$(ratio "$loader" "$scan")"
done < <(grep '^RESULT' "$work/load.txt")
# A price file of any size is answered (loaded or refused) within 2 s.
largest=$(grep '^RESULT' "$work/load.txt" | tail -n1)
largest_ms=$(field loader_ms <<<"$largest")
row "loading $(sed -n 's/.*size=\([0-9]*MB\).*/\1/p' <<<"$largest"): answer time (vs goal)" \
  "$(printf '%.0f ms' "$largest_ms")" "2000 ms" "$(ratio "$largest_ms" 2000)"
first_rss=$(grep '^RESULT' "$work/load.txt" | head -n1 | field loader_rss_kib)
last_rss=$(grep '^RESULT' "$work/load.txt" | tail -n1 | field loader_rss_kib)
row "loader peak memory: largest vs smallest file" \
  "$(awk -v k="$last_rss" 'BEGIN {printf "%.1f MiB", k / 1024}')" \
  "$(awk -v k="$first_rss" 'BEGIN {printf "%.1f MiB", k / 1024}')" "$(ratio "$last_rss" "$first_rss")"
row "text questions, 32767 characters (vs goal)" "$(printf '%.0f us' "$text_us")" \
  "$(printf '%.0f us' "$text_goal_us")" "$(ratio "$text_us" "$text_goal_us")"
row "order entry: one whole order (median; vs goal)" "$(printf '%.2f ms' "$order_ms")" \
  "$(printf '%.2f ms' "$order_goal_ms")" "$(ratio "$order_ms" "$order_goal_ms")"
steps=$(grep -c '^REPAINT ' "$work/order.txt" || true)
unchanged=$(grep '^REPAINT ' "$work/order.txt" | grep -vc ' extra= ' || true)
[[ $order_status -eq 0 ]] || unchanged="$unchanged (FAILED)"
row "order entry: steps repainting unchanged controls" "$unchanged of $steps" "0" "-"

if [[ -n $before ]]; then
  echo
  echo "The earlier build $before, in the same start-up runs:"
  row "figure" "earlier build" "baseline" "ratio"
  start_up_rows before "$before_ir" "$before_main_ir"
fi

echo
echo "Where the program's extra start-up instructions go (millions, by shared object, all threads):"
by_object "$work/program.thread."* | sort -k2 >"$work/program.objects"
by_object "$work/baseline.thread."* | sort -k2 >"$work/baseline.objects"
join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$work/program.objects" "$work/baseline.objects" |
  awk '{printf "%10.1f %10.1f %+10.1f  %s\n", $2 / 1e6, $3 / 1e6, ($2 - $3) / 1e6, $1}' |
  sort -k3 -g -r | head -n 10 |
  awk 'BEGIN {printf "%10s %10s %10s  %s\n", "program", "baseline", "extra", "object"} {print}'
echo
echo "Controls each order-entry step repainted (changed: their look changed; overlap: painted"
echo "only where a changed control lies over them or they over one, with the pixels painted):"
sed -n 's/^REPAINT step=\([^ ]*\) changed=\([^ ]*\) overlap=\([^ ]*\) extra=\([^ ]*\) .*/\1|\2|\3|\4/p' \
  "$work/order.txt" |
  while IFS='|' read -r step changed overlap extra; do
    printf '  %-16s changed: %s\n' "$step" "${changed//,/ }"
    printf '  %-16s overlap: %s\n' "" "${overlap//,/ }"
    [[ -z "$extra" ]] || printf '  %-16s UNCHANGED, REPAINTED: %s\n' "" "${extra//,/ }"
  done

echo
echo "$(nproc) cores; start-up figures are medians of $runs runs each; both programs $mode."
