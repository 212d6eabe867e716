#!/usr/bin/env bash
# One case of the check command: a data folder made of the sample files with the case's own
# files over them (and those named in its file "absent" taken away), checked from the folder
# above it; a case's file "prepare", when there, runs in the data folder before the check, to
# make what git cannot hold (a pipe, a link to a device, a huge file). Its output must be the
# line naming that folder, then the case's "expected" file exactly (with @SAMPLES@ for the
# samples folder that the program's messages name), its exit status the case's "status", and no
# password, neither the sample's nor the case's "secret", may appear anywhere in what it prints.
# Usage: check_case_test.sh CHECK_PROGRAM SAMPLES_FOLDER CASE_FOLDER
set -euo pipefail
program=$1
samples=$2
case_folder=$3
name=$(basename "$case_folder")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
cp "$samples"/*.txt "$work/$name/"
for file in "$case_folder"/*.txt; do
  [[ -e $file ]] && cp "$file" "$work/$name/"
done
if [[ -f $case_folder/absent ]]; then
  while read -r file; do rm -f "$work/$name/$file"; done <"$case_folder/absent"
fi
if [[ -f $case_folder/prepare ]]; then
  (cd "$work/$name" && bash "$case_folder/prepare")
fi

status=0
# A check that waits on a pipe or reads without end is a failure, not a hang of the suite.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$program" "$name") >"$work/out" 2>"$work/err" ||
  status=$?

failed=0
expected_status=$(cat "$case_folder/status")
if [[ $status -ne $expected_status ]]; then
  echo "FAILED: exit status $status, expected $expected_status" >&2
  failed=1
fi
if [[ -s $work/err ]]; then
  echo "FAILED: it wrote errors:" >&2
  cat "$work/err" >&2
  failed=1
fi
folder_line="Checking the data folder \"$name\"."
if [[ $(head -n 1 "$work/out") != "$folder_line" ]]; then
  echo "FAILED: the first line is not: $folder_line" >&2
  failed=1
fi
tail -n +2 "$work/out" | sed "s|$samples|@SAMPLES@|g" >"$work/shown"
if ! diff -u "$case_folder/expected" "$work/shown" >&2; then
  echo "FAILED: the output differs from $case_folder/expected (above)" >&2
  failed=1
fi
# The sample password, the first field of its file, quotes and line end aside.
secrets=("$(head -n 1 "$samples/Password.txt" | tr -d "\"\r")")
[[ -f $case_folder/secret ]] && secrets+=("$(cat "$case_folder/secret")")
for secret in "${secrets[@]}"; do
  if grep -qF -- "$secret" "$work/out" "$work/err"; then
    echo "FAILED: the password \"$secret\" appears in the output" >&2
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1
echo "passed: $name"
