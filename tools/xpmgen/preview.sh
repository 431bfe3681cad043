#!/usr/bin/env bash
# Renders the pictures under resources/ to PNG files for a look: each picture at 4x, the
# twelve toolbar buttons side by side as the toolbar shows them (1:1 and 3x, raised and
# pressed), and the icons and cursor on a grey and on a white ground. Needs ImageMagick.
set -euo pipefail
res="$(cd "$(dirname "$0")/../../resources" && pwd)"
out="${1:-/tmp/xpm-preview}"
mkdir -p "$out"
for f in "$res"/bitmaps/*.xpm "$res"/icons/*.xpm "$res"/cursors/*.xpm; do
    convert "$f" -scale 400% "$out/$(basename "$f" .xpm).png"
done
# The toolbar's order of buttons, x 0 to 599.
order=(C_CHK C_DEP C_INT C_MAC A_SPEND A_PIGGY CR_CHRG CR_REF C_MAC S_SAV C_DEP C_INT)
up=() down=()
for b in "${order[@]}"; do
    up+=("$res/bitmaps/TWK_${b}_UP.xpm")
    d="${b/CR_CHRG/CR_CHG}"
    down+=("$res/bitmaps/TWK_${d}_DOWN.xpm")
done
convert "${up[@]}" +append "$out/toolbar-up.png"
convert "${down[@]}" +append "$out/toolbar-down.png"
convert "$out/toolbar-up.png" "$out/toolbar-down.png" -append "$out/toolbar-1x.png"
convert "$out/toolbar-1x.png" -scale 300% "$out/toolbar-3x.png"
icons=("$res"/icons/*.xpm "$res"/cursors/*.xpm)
convert "${icons[@]}" -background '#C0C0C0' -alpha remove +append "$out/icons-grey.png"
convert "${icons[@]}" -background white -alpha remove +append "$out/icons-white.png"
convert "$out/icons-grey.png" "$out/icons-white.png" -append -scale 400% "$out/icons-4x.png"
echo "$out"
