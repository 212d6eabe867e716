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

TOLLORY_EXTRA_PACKAGES="${TOLLORY_EXTRA_PACKAGES:-} g++-mingw-w64-x86-64 wine wine64 googletest
  nsis dpkg-dev xz-utils" scripts/install-deps.sh
jobs=${TOLLORY_JOBS:-$(nproc)}

toolchain=$root/cmake/mingw-w64-x86_64.cmake
qt=$(scripts/build-windows-qt.sh)

# The program against that Qt: Qt's toolchain file finds Qt and the host's tools, and hands the
# compiler settings on to the project's own.
build=$root/build-windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DTOLLORY_MINGW_SHARED_RUNTIME=ON \
  -DTOLLORY_BUILD_BENCH=OFF -DTOLLORY_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && cpack -C RelWithDebInfo >/dev/null)
echo "-- Portable folder: $build/tollory-shoes-1.0.0-win64.zip"
echo "$build/tollory-shoes-1.0.0-win64.exe"
