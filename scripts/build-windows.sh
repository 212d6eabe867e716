#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian 12: Qt for Windows from Debian's own qtbase
# source (once, into a cache outside the work tree), then the program, its Windows tests, the
# installer and a portable .zip into build-windows/. Prints the installer's path last.
#
# TOLLORY_QT_CACHE  where the Windows Qt builds are kept (default ~/.cache/tollory-shoes)
# TOLLORY_JOBS      parallel jobs (default: all processors)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# Qt for Windows installs the cross compiler; the tests need Wine and GoogleTest's sources,
# the installer NSIS.
TOLLORY_EXTRA_PACKAGES="${TOLLORY_EXTRA_PACKAGES:-} wine wine64 googletest nsis" \
  scripts/install-deps.sh
jobs=${TOLLORY_JOBS:-$(nproc)}

qt=$(scripts/build-windows-qt.sh)

# The program against that Qt (the windows preset): Qt's toolchain file finds Qt and the host's
# tools, and hands the compiler settings on to the project's own.
build=$root/build-windows
TOLLORY_WINDOWS_QT=$qt cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
(cd "$build" && cpack -C RelWithDebInfo >/dev/null)
echo "-- Portable folder: $build/tollory-shoes-1.0.0-win64.zip"
echo "$build/tollory-shoes-1.0.0-win64.exe"
