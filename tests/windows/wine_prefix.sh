# shellcheck shell=bash
# Sourced by the Windows test scripts: makes a fresh 64-bit Wine prefix at WINEPREFIX, set up
# as the tests expect a Windows desktop to be.

export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko install dialogs.
export WINEDLLOVERRIDES="mscoree,mshtml="

make_wine_prefix() {
  wineboot -i 2>&1 | grep -v -e 'syswow64' -e 'has been updated' -e 'configuration directory' || true
  wineserver -w
  # Wine hands no QT_ variable of the Linux side on, so the prefix's own environment says it:
  # Qt's messages and the tests' results go to the output the scripts read, not to the
  # debugger channel as in a process without a console.
  wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
  # Wine has none of Windows' fonts; their metric twins (fonts-liberation) stand in under their
  # names, as on Linux, so that the forms' texts keep the room they were laid out for.
  local pair
  for pair in "MS Sans Serif=Liberation Sans" "Arial=Liberation Sans" \
    "Times New Roman=Liberation Serif" "Courier New=Liberation Mono"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" \
      /f >/dev/null 2>&1
  done
  wineserver -w
}
