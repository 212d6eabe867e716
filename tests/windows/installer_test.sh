#!/usr/bin/env bash
# The Windows installer in a throwaway Wine prefix on a private Xvfb with openbox: a silent
# install puts the program into Program Files with a Start menu entry and an uninstaller; the
# installed program, with the sample files copied into c:\Tavo Project, shows its order form
# with its caption, refuses a close request, starts from About, System Info the program the
# registry names, and ends with status 0 after a wrong and then the right exit password; the
# silent uninstall removes the program. c:\Tavo Project is the same before and after both.
# Writes a screenshot of the installed program's order form once it is painted.
#
# Usage: installer_test.sh INSTALLER CLOSE_REQUEST_EXE SCREENSHOT_PNG
set -euo pipefail

installer=$1
close_request=$2
screenshot=$3
# shellcheck source=../e2e/e2e_lib.sh
source "$(dirname "$0")/../e2e/e2e_lib.sh"

readonly caption="Tollory Feet - Dellimar's Shoe Store"
readonly password_caption="Password"

[[ -f $installer ]] || fail "no installer at $installer (scripts/build-windows.sh makes it)"
require_programs wine wineserver Xvfb xdpyinfo openbox wmctrl xdotool import convert
make_test_dir
start_xvfb
start_openbox

export WINEPREFIX=$E2E_TMP/wine
# shellcheck source=wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"
# Wine's server goes first; then the shared clean-up, with the test's status.
trap 'status=$?; set +e; wineserver -k 2>/dev/null; (exit $status); e2e_exit' EXIT
drive_c=$WINEPREFIX/drive_c
program_dir="$drive_c/Program Files/Tollory Shoes"
data_dir="$drive_c/Tavo Project"
win_program='C:\Program Files\Tollory Shoes\tollory-shoes.exe'

e2e_on_failure() {
  echo "--- program output"
  cat "$E2E_TMP/program.log" 2>/dev/null || true
  echo "--- windows"
  wmctrl -l || true
}

visible_window() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
wait_for_window() {
  wait_until "$2" eval "[[ -n \$(visible_window $(printf %q "$1")) ]]" ||
    fail "no window \"$1\" within $2 s"
  visible_window "$1"
}
# Keys go to the window with that caption, made active first.
keys_to() {
  local window
  window=$(wait_for_window "$1" 20)
  timeout 10 xdotool windowactivate --sync "$window" || fail "cannot activate \"$1\""
  shift
  xdotool "$@"
}
# The data folder as a listing of names and checksums.
data_listing() { (cd "$data_dir" && find . -type f -print0 | sort -z | xargs -0r sha256sum); }

echo "== A fresh Wine prefix"
make_wine_prefix
# The store's own folder with a file of its own, before anything is installed.
mkdir -p "$data_dir"
printf 'Till roll 14: 3 pairs\r\n' >"$data_dir/Notes.txt"
before_install=$(data_listing)
# Wine's notepad stands in for the system-information tool.
wine reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH /t REG_SZ \
  /d 'C:\windows\notepad.exe' /f >/dev/null 2>&1

echo "== Silent install"
wine "$installer" /S
wineserver -w
[[ -f $program_dir/tollory-shoes.exe ]] || fail "no tollory-shoes.exe in Program Files\\Tollory Shoes"
for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll libstdc++-6.dll \
  samples/Adultprices.txt samples/Childprices.txt samples/Password.txt Uninstall.exe; do
  [[ -f $program_dir/$file ]] || fail "the installer left out $file"
done
shortcut=$(find "$drive_c" -path '*Start Menu/Programs/Tollory Shoes/Tollory Shoes.lnk' | head -n 1)
[[ -n $shortcut ]] || fail "no Start menu entry \"Tollory Shoes\""
uninstaller=$(wine reg query \
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tollory Shoes' /v UninstallString |
  tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[[ $uninstaller == *Uninstall.exe* ]] || fail "no uninstaller registered (got \"$uninstaller\")"
[[ $(data_listing) == "$before_install" ]] || fail "installing changed c:\\Tavo Project"

echo "== The store copies the sample files into c:\\Tavo Project"
cp "$program_dir"/samples/*.txt "$data_dir/"
before_run=$(data_listing)

echo "== The installed program shows its order form"
wine "$win_program" >"$E2E_TMP/program.log" 2>&1 &
program_pid=$!
track "$program_pid"
form=$(wait_for_window "^$caption\$" 60)
# Under Wine the window maps some time before its first paint: the picture is the one that
# shows the form in its colour, red on a first start.
painted_red() {
  local colour
  colour=$(window_background "$form" "$screenshot" 2>/dev/null) && [[ ${colour^^} == "#FF0000" ]]
}
wait_until 30 painted_red ||
  fail "the order form was not painted red within 30 s (its background: $(window_background "$form" "$screenshot"))"

echo "== A close request leaves it open"
answer=$(wine "$close_request" "$caption" | tr -d '\r') || true
[[ $answer == open ]] || fail "after a close request the order form is \"$answer\""

echo "== About, System Info starts the program the registry names"
keys_to "^$caption\$" key alt+h a
keys_to "^About " key alt+s
wait_for_window "Notepad" 30 >/dev/null
[[ $(wine "$close_request" "Untitled - Notepad" | tr -d '\r') == closed ]] ||
  fail "the tool that System Info started did not close"
keys_to "^About " key Escape
wait_until 20 eval '[[ -z $(visible_window "^About ") ]]' || fail "the About dialog stayed open"

echo "== File, Exit: a wrong password, then the right one, ends it with status 0"
keys_to "^$caption\$" key alt+f x
keys_to "^$password_caption\$" key ctrl+a type "not it"
keys_to "^$password_caption\$" key Return
# The refusal comes in a message box; it goes with Enter, and the password window stays.
wait_until 20 eval '[[ -n $(visible_window "^Tollory Shoes System\$") ]]' ||
  fail "no message box for the wrong password"
keys_to "^Tollory Shoes System\$" key Return
is_running "$program_pid" || fail "a wrong password ended the program"
keys_to "^$password_caption\$" key ctrl+a type "Counter2026"
keys_to "^$password_caption\$" key Return
keys_to "^Tollory Shoes System\$" key Return
wait_for_exit "$program_pid" 30 || fail "the program did not end after the right password"
((E2E_STATUS == 0)) || fail "the program ended with status $E2E_STATUS"
[[ $(data_listing) == "$before_run" ]] || fail "running the program changed c:\\Tavo Project"

echo "== Silent uninstall"
wine "${uninstaller//\"/}" /S
wait_until 60 eval '[[ ! -e $program_dir ]]' || fail "the uninstaller left Program Files\\Tollory Shoes"
[[ -z $(find "$drive_c" -path '*Start Menu/Programs/Tollory Shoes*' | head -n 1) ]] ||
  fail "the Start menu entry is still there"
[[ $(data_listing) == "$before_run" ]] || fail "uninstalling changed c:\\Tavo Project"
echo "PASS"
