#!/usr/bin/env bash
# Makes the Debian package from the main build (the `main` preset, the program that the
# end-to-end tests drive; what is missing of it is built first), has lintian check it (any error
# or warning fails), and installs it on this machine, as a store would: checks the desktop entry,
# icons, AppStream data, manual pages and sample files it installed, runs the commands without a
# display, starts the installed program under its own virtual X server, first without a data
# folder (its message must say where the samples are) and then with one copied from the
# installed samples (the order form must come up), and removes the package again. It changes
# this machine's packages while it runs, so scripts/test.sh runs it only in CI. Needs root or
# sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
# The end-to-end tests' helpers: fail, waits, tracked processes, the private X server and user
# folders, and a clean-up that ends every process started here.
# shellcheck source=../tests/e2e/e2e_lib.sh
source tests/e2e/e2e_lib.sh

package=tollory-shoes
program=/usr/bin/tollory-shoes
checker=/usr/bin/tollory-shoes-check
samples=/usr/share/tollory-shoes/samples
desktop=/usr/share/applications/tollory-shoes.desktop
metainfo=/usr/share/metainfo/org.tollory.shoes.metainfo.xml
form_title="Tollory Feet - Dellimar's Shoe Store"
message_title="Tollory Shoes System"

say() { echo "test-package: $*"; }
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; }

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# The Windows build in scripts/test.sh's background may be installing its own packages: wait
# for apt's lock rather than fail.
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@"; }

# Never remove a copy that someone installed on purpose.
if installed; then fail "$package is installed already; remove it first (apt-get remove $package)"; fi

make_test_dir
work=$E2E_TMP
# apt reads the local package as its own unprivileged user.
chmod 755 "$work"
we_installed=0
# A failure leaves the machine's packages as they were.
e2e_on_failure() {
  [[ -f $work/program.log ]] && { echo "--- program output"; cat "$work/program.log"; }
  if [[ $we_installed -eq 1 ]] && installed; then
    say "removing $package after the failure"
    apt_get remove -y "$package" >/dev/null || echo "test-package: could not remove $package"
  fi
}

# The package holds the main build's program, the one that its end-to-end tests drove: in the
# suite this only adds the check command and the compressed manual pages and changelog to what
# it built already. cpack strips the binaries as it packs them.
say "making the package from the main build"
if ! cmake --preset main >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  fail "configuring the main build failed"
fi
if ! cmake --build --preset package -j "$(nproc)" >"$work/build.log" 2>&1; then
  tail -50 "$work/build.log"
  fail "building what the package installs failed"
fi
if ! cpack --config build/CPackConfig.cmake -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack -G DEB failed"
fi
debs=("$work/package/${package}"_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one $package .deb, found: ${debs[*]}"
deb=${debs[0]}
say "built $(basename "$deb")"

# The libraries the program links come from the binary, not from a hand-written list.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  grep -qxF "$library" <<<"$depends_names" || fail "Depends lacks $library: $depends"
done

# The main build holds the tests and the benchmarks as well: nothing of theirs, nor of the
# libraries they build, may come into the package.
strays=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' |
  grep -Ev '^\./usr/(bin/tollory-shoes(-check)?$|share/(applications|icons/hicolor|metainfo|man/man1|tollory-shoes|doc/tollory-shoes|lintian/overrides)/)' || true)
[[ -z $strays ]] || fail "the package installs files that are not the program's: $strays"

say "checking it with lintian"
# Overrides in the package itself are honoured; every other error or warning fails.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings on $(basename "$deb")"
}
say "lintian: no errors, no warnings"

say "installing it with apt-get"
we_installed=1
if ! apt_get install -y "$deb" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "apt-get install $deb failed"
fi
installed || fail "dpkg does not list $package as installed"

say "checking the installed files"
[[ -x $program ]] || fail "$program is not an installed program"
[[ -f $desktop ]] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ $(command -v "$exec_name") == "$program" ]] ||
  fail "the desktop entry's Exec=$exec_name does not start $program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -n $icon ]] || fail "the desktop entry names no icon"
for size in 32 128; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || fail "no $size x $size icon named $icon at $png"
  file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
done
[[ -f $metainfo ]] || fail "no AppStream metainfo at $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# The licence software centres show is the one LICENSE and the copyright file give (Expat is
# Debian's name for MIT).
grep -q "^MIT License" LICENSE && grep -q "^License: Expat" "/usr/share/doc/$package/copyright" &&
  grep -q "<project_license>MIT</project_license>" "$metainfo" ||
  fail "the metainfo's licence is not LICENSE's MIT"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metainfo does not name $(basename "$desktop") as its launchable"
for name in Adultprices.txt Childprices.txt Password.txt; do
  cmp -s "data/$name" "$samples/$name" || fail "$samples/$name is not the sample data/$name"
done
for page in tollory-shoes tollory-shoes-check; do
  [[ $(man -w "$page" 2>/dev/null) == "/usr/share/man/man1/$page.1.gz" ]] ||
    fail "man $page finds no installed manual page"
  man "$page" 2>/dev/null | grep -q "^NAME" || fail "man $page shows no NAME section"
done
[[ -f /usr/share/doc/$package/copyright && -f /usr/share/doc/$package/changelog.Debian.gz ]] ||
  fail "no copyright or changelog in /usr/share/doc/$package"

say "running $program and $checker without a display"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[[ $("${no_display[@]}" "$program" --version) == "tollory-shoes 1.0.0" ]] ||
  fail "$program --version does not print \"tollory-shoes 1.0.0\""
"${no_display[@]}" "$program" --help | grep -q "tollory-shoes-check" ||
  fail "$program --help does not name tollory-shoes-check"
status=0
"${no_display[@]}" "$program" >/dev/null 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "$program without a display ended with status $status, not 1"
[[ $("${no_display[@]}" "$checker" --version) == "tollory-shoes-check 1.0.0" ]] ||
  fail "$checker --version does not print \"tollory-shoes-check 1.0.0\""
status=0
"${no_display[@]}" "$checker" "$samples" >"$work/check.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "$checker on the installed samples: status $status: $(cat "$work/check.out")"
grep -q '^  Nike  *\$75\.00' "$work/check.out" || fail "$checker shows no Nike prices: $(cat "$work/check.out")"

if dpkg -L "$package" | grep -q "Tavo Project"; then
  fail "the package installs into a data folder: $(dpkg -L "$package" | grep "Tavo Project")"
fi

start_xvfb
use_private_user_dirs

# A session bus and an accessibility bus of its own, through which the message is read.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
  3>"$work/bus.address" 4>"$work/bus.pid" 2>/dev/null || fail "no session bus"
track "$(cat "$work/bus.pid")"
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS
start_accessibility_bus /dev/null
find_pyatspi_python

mkdir -p "$work/home"
# The installed program, from a neutral folder, with a home, data and settings of its own.
run_program() {
  (cd "$work/home" && exec env HOME="$work/home" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>>"$work/program.log") &
  program_pid=$!
  track "$program_pid"
}
# Waits a while for the program to end and sets `status` to how it ended.
wait_program() {
  wait_for_exit "$program_pid" 10 || fail "the program did not end"
  status=$E2E_STATUS
}

say "starting $program without a data folder"
run_program
timeout 30 xdotool search --sync --onlyvisible --name "^$message_title\$" >/dev/null ||
  fail "no message came up when the data folder is missing"
message=$("$python" scripts/window-labels.py "$message_title") ||
  fail "could not read the message through the accessibility bus"
say "its message: $message"
grep -qF "\"$XDG_DATA_HOME/Tavo Project\"" <<<"$message" ||
  fail "the message does not name the data folder $XDG_DATA_HOME/Tavo Project"
grep -qF "Sample files are in \"$samples\"" <<<"$message" ||
  fail "the message does not name the installed samples in $samples"
# OK dismisses it, and the program cannot go on without its prices.
xdotool key Return
wait_program
[[ $status -ne 0 ]] || fail "the program ended with status 0 without its prices"

say "copying the installed samples into the data folder and starting $program again"
make_data_home "$XDG_DATA_HOME" "$samples" Adultprices.txt Childprices.txt Password.txt
run_program
timeout 30 xdotool search --sync --onlyvisible --name "^$form_title\$" >/dev/null ||
  fail "the order form \"$form_title\" did not come up"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended right after showing the order form"
kill -TERM "$program_pid"
wait_program
[[ $status -eq 0 ]] || fail "the program ended with status $status on SIGTERM"

say "removing the package"
if ! apt_get remove -y "$package" >"$work/remove.log" 2>&1; then
  cat "$work/remove.log"
  fail "apt-get remove $package failed"
fi
we_installed=0
if installed; then fail "dpkg still lists $package as installed"; fi
for gone in "$program" "$checker" "$desktop" "$metainfo" "$samples" \
  /usr/share/man/man1/tollory-shoes.1.gz /usr/share/man/man1/tollory-shoes-check.1.gz; do
  [[ ! -e $gone ]] || fail "$gone is still there after the removal"
done
say "passed: $(basename "$deb") installs, starts, shows the order form and uninstalls cleanly"
