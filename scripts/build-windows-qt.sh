#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qtbase source, once, into a cache outside the
# work tree, keyed by the Qt version, the options and the toolchain. Prints the Qt's folder
# (on standard output, alone; the build's own output goes to standard error).
#
# TOLLORY_QT_CACHE  where the Windows Qt builds are kept (default ~/.cache/tollory-shoes)
# TOLLORY_JOBS      parallel jobs (default: all processors)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
exec 3>&1 1>&2
# The cross compiler, and what unpacks and patches Debian's source package.
TOLLORY_EXTRA_PACKAGES="${TOLLORY_EXTRA_PACKAGES:-} g++-mingw-w64-x86-64 dpkg-dev xz-utils patch" \
  scripts/install-deps.sh
jobs=${TOLLORY_JOBS:-$(nproc)}

# The Windows Qt is the version of the host's Qt tools: moc, uic and rcc come from the host.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${qt_source_version%%+*}
qt_version=${qt_version#*:}

# Only what the program and its tests use, which keeps an empty cache's build short. The Debian
# tarball leaves out the tablet-input sources, and without Direct2D the Windows platform plugin
# needs DirectWrite 3 off as well. Windows draws and shapes the text itself (GDI), so neither
# FreeType nor HarfBuzz is built; no JPEG, GIF or ICO images, PDF, ODF or Markdown text, no
# built-in MIME database, and none of the widgets, views and dialogs that the program does not
# show. Optimised for size: quicker to compile than Qt's -O3 for its core and GUI libraries,
# and smaller DLLs to install. The source is patched (windows-qt.patch) to leave out the
# minimal platform plugin and the frame-buffer support, which no Windows program loads, and to
# compile the Windows platform plugin, which has no precompiled header, as a unity build.
host_cmake=/usr/lib/$(gcc -print-multiarch)/cmake
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DFEATURE_optimize_size=ON
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR="$host_cmake"
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_gui=ON
  -DFEATURE_widgets=ON
  -DFEATURE_testlib=ON
  -DINPUT_opengl=no
  -DFEATURE_vulkan=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_direct2d=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_freetype=OFF
  -DFEATURE_harfbuzz=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_movie=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_mimetype_database=OFF
  -DFEATURE_graphicsview=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_wizard=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_filedialog=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_undoview=OFF
  -DFEATURE_columnview=OFF
  -DFEATURE_style_stylesheet=OFF
  -DFEATURE_tablewidget=OFF
  -DFEATURE_treewidget=OFF
  -DFEATURE_datawidgetmapper=OFF
  -DFEATURE_statusbar=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_progressdialog=OFF
  -DFEATURE_errormessage=OFF
  -DFEATURE_fontcombobox=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_toolbox=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_systemtrayicon=OFF
  -DFEATURE_gestures=OFF
  -DFEATURE_scroller=OFF
  -DFEATURE_sortfilterproxymodel=OFF
  -DFEATURE_filesystemwatcher=OFF
  -DFEATURE_sharedmemory=OFF
  -DFEATURE_systemsemaphore=OFF
)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
qt_patch=$root/scripts/windows-qt.patch
key=$( (printf '%s\n' "$qt_source_version" "${qt_options[@]}"; cat "$toolchain" "$qt_patch") |
  sha256sum | cut -c1-12)
cache=${TOLLORY_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tollory-shoes}
qt=$cache/qt-$qt_version-mingw64-$key

if [[ -f $qt/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
  echo "-- Windows Qt $qt_version: $qt"
else
  echo "-- Building Qt $qt_version for Windows into $qt (once)"
  # A run that breaks off leaves its work here, and the next one carries on from it.
  work=$qt.work
  mkdir -p "$work"
  if [[ ! -d $work/source ]]; then
    # The machine's own Debian sources, repeated for source packages, in a private list: the
    # machine's apt configuration stays as it is.
    rm -rf "$work/apt" "$work/download"
    mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/download"
    for file in /etc/apt/sources.list.d/*.sources; do
      [[ -e $file ]] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/sources.list.d/${file##*/}"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [[ -e $file ]] && sed -n 's/^deb\s/deb-src /p' "$file" >"$work/apt/sources.list.d/${file##*/}.list"
    done
    apt_private=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
      -o "Dir::State::Lists=$work/apt/lists" -o APT::Get::List-Cleanup=0)
    apt-get "${apt_private[@]}" update >/dev/null
    (cd "$work/download" && apt-get "${apt_private[@]}" source --download-only \
      "qt6-base=$qt_source_version" 2>&1 | { grep -v '^W: Download is performed unsandboxed' || true; })
    mkdir -p "$work/unpack"
    tar -xf "$work"/download/qt6-base_*.orig.tar.* -C "$work/unpack"
    tar -xOf "$work"/download/qt6-base_*.debian.tar.* debian/copyright >"$work/unpack/debian-copyright"
    patch -d "$work"/unpack/qtbase-everywhere-src-* -p1 --quiet <"$qt_patch"
    mv "$work"/unpack/qtbase-everywhere-src-* "$work/source"
    mv "$work/unpack/debian-copyright" "$work/debian-copyright"
    rm -rf "$work/unpack" "$work/download" "$work/apt"
  fi
  source_dir=$work/source

  cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt.partial" -DTOLLORY_MINGW_SHARED_RUNTIME=ON "${qt_options[@]}" \
    >"$work/configure.log" || { tail -50 "$work/configure.log"; exit 1; }
  cmake --build "$work/build" -j "$jobs"
  rm -rf "$qt.partial"
  cmake --install "$work/build" >/dev/null
  # Qt's licence texts and Debian's account of which licence covers which of its sources
  # travel with its DLLs.
  mkdir -p "$qt.partial/licences"
  cp "$source_dir"/LICENSES/* "$qt.partial/licences/"
  cp "$work/debian-copyright" "$qt.partial/licences/copyright"
  # Whole or not at all: a broken run leaves no half-built Qt under the final name.
  mv "$qt.partial" "$qt"
  rm -rf "$work"
fi

echo "$qt" >&3
