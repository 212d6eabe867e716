#!/usr/bin/env bash
# The command line of a built program, answered without a display: --version, --help, an
# unknown option; for the order form no display at all and a toolkit that cannot start, and for
# the check command the data folder it checks when it is given none.
# Usage: command_line_test.sh PROGRAM NAME [SAMPLES_FOLDER]
set -euo pipefail
program=$1
name=$2
samples=${3:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data_home="$work/data home"
mkdir -p "$data_home"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Runs the program with the arguments given, without any display; sets out, err and status.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME="$data_home" \
    "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# What a one-line complaint on the error stream with a given status looks like.
expect_one_line_error() {
  local what=$1 expected_status=$2
  [[ $status -eq $expected_status ]] || fail "$what: status $status, not $expected_status"
  [[ -z $out ]] || fail "$what: printed on the output stream: $out"
  [[ $(wc -l <"$work/err") -eq 1 && $err == "$name: "* ]] ||
    fail "$what: not one line starting with \"$name: \": $err"
}

run --version
[[ $status -eq 0 && $out == "$name 1.0.0" && -z $err ]] ||
  fail "--version: status $status, output \"$out\", errors \"$err\""

run --help
[[ $status -eq 0 && -z $err ]] || fail "--help: status $status, errors \"$err\""
grep -qF "$data_home/Tavo Project" <<<"$out" || fail "--help does not name the data folder: $out"
grep -qF "tollory-shoes-check" <<<"$out" || fail "--help does not name the check command: $out"
[[ $(wc -l <<<"$out") -le 24 ]] || fail "--help is not short: $(wc -l <<<"$out") lines"

for option in --frobnicate -x; do
  run "$option"
  expect_one_line_error "$option" 2
  grep -qF -- "$option" <<<"$err" || fail "$option: the message does not name it: $err"
done

if [[ $name == tollory-shoes ]]; then
  run
  expect_one_line_error "no display" 1
  run -style fusion -reverse
  expect_one_line_error "no display, with toolkit options" 1
  # The toolkit itself fails to start: one line too, where it would abort.
  run -platform no-such-platform
  expect_one_line_error "a platform that is not there" 1
  # The toolkit takes its own options out, however they are written, before the program reads
  # what is left: an option's value is never taken for an option, and of the program's own
  # options and mistakes the first decides.
  while IFS='|' read -r expected args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    case $expected in
      help) [[ $status -eq 0 && $out == Usage:* && -z $err ]] || fail "$args: not the help: $status $out $err" ;;
      version) [[ $status -eq 0 && $out == "$name 1.0.0" && -z $err ]] || fail "$args: not the version: $status $out $err" ;;
      no-display)
        expect_one_line_error "$args" 1
        grep -qF "no display" <<<"$err" || fail "$args: not the missing display: $err" ;;
      *)
        expect_one_line_error "$args" 2
        grep -qF -- "\"$expected\"" <<<"$err" || fail "$args: does not name $expected: $err" ;;
    esac
  done <<'CASES'
version|-style fusion --reverse --version
no-display|-style=fusion -stylesheet x.qss -widgetcount
no-display|-qwindowgeometry 640x480 -qwindowtitle Till -session abc
no-display|-style --help
no-display|--platform xcb
help|--help --frobnicate
--frobnicate|--frobnicate --help
-x|-reverse -x
-platform|-platform
-platforms|-platforms x
Tavo|Tavo
CASES
  # A display that is named but not there, as a stale DISPLAY would be.
  gone=7400
  while [[ -e /tmp/.X11-unix/X$gone ]]; do gone=$((gone + 1)); done
  run -display ":$gone"
  expect_one_line_error "a display that is not there" 1
fi

if [[ $name == tollory-shoes-check ]]; then
  run "$work" "another folder"
  expect_one_line_error "two folders" 2
  # Without a folder it checks the program's own data folder.
  mkdir "$data_home/Tavo Project"
  cp "$samples"/*.txt "$data_home/Tavo Project/"
  run
  [[ $status -eq 0 && -z $err ]] || fail "the data folder: status $status, errors \"$err\""
  grep -qF "\"$data_home/Tavo Project/Password.txt\" holds a usable password" <<<"$out" ||
    fail "the data folder's password file is not the one checked: $out"
  [[ $(head -n 1 <<<"$out") == "Checking the data folder \"$data_home/Tavo Project\"." ]] ||
    fail "the first line does not name the data folder: $out"

  # A shared folder on the search path that the user's own folder hides is named in a warning,
  # once the owner's folder holds only the password file as much as when it holds all three.
  shared="$work/shared"
  mkdir -p "$shared/Tavo Project" "$work/empty"
  cp "$samples"/*.txt "$shared/Tavo Project/"
  hidden_warning="$shared/Tavo Project: warning: this folder holds data files too, but the program reads only the first data folder it finds, \"$data_home/Tavo Project\", and none of the files here"
  for own in all password-only; do
    [[ $own == password-only ]] &&
      rm "$data_home/Tavo Project/Adultprices.txt" "$data_home/Tavo Project/Childprices.txt"
    XDG_DATA_DIRS="$work/empty:$shared" run
    expected_status=1
    [[ $own == password-only ]] && expected_status=2
    [[ $status -eq $expected_status && -z $err ]] ||
      fail "hidden shared folder ($own): status $status, errors \"$err\""
    [[ $(head -n 1 <<<"$out") == "Checking the data folder \"$data_home/Tavo Project\"." ]] ||
      fail "hidden shared folder ($own): the first line does not name the folder read: $out"
    grep -qxF -- "$hidden_warning" <<<"$out" ||
      fail "hidden shared folder ($own): no warning naming it: $out"
  done
  # Given a folder, the check reads that one, and the program's search is no concern of it.
  XDG_DATA_DIRS="$shared" run "$data_home/Tavo Project"
  grep -qF "warning: this folder holds data files too" <<<"$out" &&
    fail "a folder given: warned of the program's search: $out"
fi

[[ $failures -eq 0 ]] || exit 1
echo "passed: $name answers its command line without a display"
