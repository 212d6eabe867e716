#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need, when any is missing;
# with --tests also those of the tests, the fuzzers and the benchmarks.
#
#   scripts/install-deps.sh [--tests]
set -euo pipefail

# Building the program (Qt, fontconfig that it warms up, the X connection it writes a frame
# hint through), and running it: its platform plugin and the fonts its forms name.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libfontconfig-dev libxcb1-dev
  fonts-liberation
)
# The tests, the fuzzers and the benchmarks: GoogleTest, clang's sanitizer runtime, the virtual
# X server with the window managers and compositors the tests run under and their tools, Qt's
# Wayland platform plugin that the program runs natively on those compositors with, the
# accessibility bus and the screen reader, the package checkers, and the benchmarks' own
# libraries.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xfonts-base openbox xfwm4 xdotool wmctrl x11-utils imagemagick
  at-spi2-core dbus dbus-x11 python3-pyatspi orca speech-dispatcher
  dpkg-dev file desktop-file-utils appstream lintian man-db
  libx11-dev libxdamage-dev libsm-dev time valgrind
  kwin-x11 kwin-wayland breeze gnome-shell xwayland libglib2.0-bin python3-dbus qt6-wayland
)
case ${1:-} in
  --tests) packages+=("${test_packages[@]}") ;;
  '') ;;
  *)
    echo "usage: scripts/install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac
if [[ -n "${TOLLORY_EXTRA_PACKAGES:-}" ]]; then
  # Up to the end of the text, not of its first line: callers list them over several lines.
  read -r -d '' -a extra <<<"$TOLLORY_EXTRA_PACKAGES" || true
  packages+=("${extra[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
# Another install on the machine holds apt's lock for a while: wait for it rather than fail.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
# One package-list update serves the whole run, however many scripts ask for packages.
if [[ -z $(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -120 2>/dev/null) ]]; then
  "${apt[@]}" update
fi
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "${missing[@]}"
