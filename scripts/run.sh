#!/usr/bin/env bash
# Builds the program and starts it with the store's data folder, which it first fills with the
# sample files when there is no data folder yet.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The program alone: no test or benchmark libraries needed (CMakePresets.json).
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tollory-shoes

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
folder="$data_home/Tavo Project"
if [[ ! -d "$folder" ]]; then
  mkdir -p "$folder"
  cp data/Adultprices.txt data/Childprices.txt data/Password.txt "$folder/"
  echo "No data folder yet: copied the sample price and password files into \"$folder\"."
fi
exec build/bin/tollory-shoes
