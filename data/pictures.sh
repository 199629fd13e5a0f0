#!/bin/sh
# Draws the game's pictures with ImageMagick into FOLDER: the sprite sheets'
# pictures, the loading tips, the team and stadium logos, the field markers and
# the logo. Everything is drawn into a temporary folder first and moved into
# place only when all of it succeeded.
# usage: pictures.sh CONVERT FONT FOLDER TEAM...
set -e
convert="$1"; font="$2"; out="$3"; shift 3
tmp="$out/.pictures.tmp"
rm -rf "$tmp"; mkdir -p "$tmp"

"$convert" -size 480x320 "gradient:#1d3f73-#04070d" -fill "#e8a628" \
  -draw "roundrectangle 80,100 400,220 28,28" -font "$font" -pointsize 44 -fill white \
  -gravity center -annotate +0+0 TAVROLIN "PNG24:$tmp/tavrolin_logo.png"

# The medium font: glyphs 32 to 126 in cells of 10 x 16, rows of 16.
glyphs=""
i=32
while [ $i -le 126 ]; do
  c=$(printf "\\$(printf %o $i)")
  n=$((i - 32))
  x=$(( (n % 16) * 10 + 1 )); y=$(( (n / 16) * 16 + 13 ))
  case "$c" in \\|\') c="\\$c" ;; esac
  glyphs="$glyphs text $x,$y '$c'"
  i=$((i + 1))
done
"$convert" -size 160x96 xc:none -font "$font" -pointsize 13 -fill white -draw "$glyphs" "PNG32:$tmp/font_med.png"

for s in maneuver_icons playbook_module splash exhibition_logos mini_logos gamepad; do
  "$convert" -size 256x64 xc:none -fill "#e8a628" -draw "circle 32,32 32,4" -fill "#1d3f73" \
    -draw "rectangle 68,4 124,60" -fill white -draw "polygon 132,60 160,4 188,60" -fill "#c02020" \
    -draw "roundrectangle 196,12 252,52 8,8" "PNG32:$tmp/$s.png"
done

i=0
while [ $i -lt 32 ]; do
  n=$(printf %02d $i)
  "$convert" -size 256x64 "gradient:#203858-#0a1422" -font "$font" -pointsize 18 -fill white \
    -gravity center -annotate +0+0 "Tip $((i + 1))" "PNG24:$tmp/loading_tip$n.png"
  i=$((i + 1))
done

"$convert" -size 64x64 xc:"#404040" -font "$font" -pointsize 40 -fill white -gravity center \
  -annotate +0+0 "?" "PNG24:$tmp/tvp_unkwon.png"

for team in "$@"; do
  "$convert" -size 64x64 xc:"#1d3f73" -fill white -draw "rectangle 0,24 63,39" "TGA:$tmp/${team}_home.tga"
  "$convert" -size 64x64 xc:white -fill "#1d3f73" -draw "rectangle 0,24 63,39" "TGA:$tmp/${team}_away.tga"
  "$convert" -size 128x64 xc:none -font "$font" -pointsize 20 -fill white -gravity center \
    -annotate +0+0 "$team" "TGA:$tmp/stadium_logo_${team}.tga"
done

"$convert" -size 64x64 xc:none -fill none -stroke "#3070ff" -strokewidth 6 -draw "circle 32,32 32,6" "TGA:$tmp/blue_indicator_circle.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#80b0ff" -strokewidth 6 -draw "circle 32,32 32,6" "TGA:$tmp/blue_indicator_circle2.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#d0d0d0" -strokewidth 6 -draw "circle 32,32 32,6" "TGA:$tmp/neutral_indicator_circle.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#ff3030" -strokewidth 5 -draw "circle 32,32 32,8" -draw "line 32,0 32,63" -draw "line 0,32 63,32" "TGA:$tmp/target.tga"
"$convert" -size 64x64 xc:none -fill "#ffd020" -draw "polygon 32,2 62,40 44,40 44,62 20,62 20,40 2,40" "TGA:$tmp/arrow.tga"
"$convert" -size 64x64 xc:none -fill "#ff8020" -draw "polygon 32,2 62,40 44,40 44,62 20,62 20,40 2,40" "TGA:$tmp/arrow2.tga"
"$convert" -size 64x64 xc:none -fill "#00000080" -draw "ellipse 32,32 28,14 0,360" "TGA:$tmp/shadow.tga"
"$convert" -size 128x128 xc:none -fill "#e02828" -draw "polygon 64,4 124,124 64,92 4,124" "TGA:$tmp/redArrowHead.tga"
"$convert" -size 128x128 xc:none -fill "#2850e0" -draw "polygon 64,4 124,124 64,92 4,124" "TGA:$tmp/blueArrowHead.tga"

mv -f "$tmp"/* "$out"/
rmdir "$tmp"
