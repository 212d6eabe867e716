#!/usr/bin/env bash
# Renders the program's 32 x 32 picture (ui/resources/shoe.xpm) as the PNG icons of the
# packaging/icons folder. Run it after changing the picture and commit what it writes: the
# build itself needs no image tools. Larger sizes repeat each pixel so the drawing stays sharp;
# 48 x 48, not a whole multiple, is three times the size shrunk by half.
set -euo pipefail
cd "$(dirname "$0")/.."

source=ui/resources/shoe.xpm
out=packaging/icons
# No time stamps or other chunks that would change the files on every run.
png=(-strip -define png:exclude-chunks=date,time,tIME)

render() {
  local size=$1
  shift
  convert "$source" -background none "$@" "${png[@]}" "PNG32:$out/tollory-shoes-$size.png"
}

render 32
render 48 -filter point -resize 300% -filter box -resize 50%
render 64 -filter point -resize 200%
render 128 -filter point -resize 400%
render 256 -filter point -resize 800%
echo "Wrote $(ls "$out"/tollory-shoes-*.png | tr '\n' ' ')"
