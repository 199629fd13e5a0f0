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

# The ImageMagick draws of the digits 0 to 9 along a row: digit d at
# x = FIRST + STEP * d on the baseline Y.
digit_row() { # FIRST STEP Y
  row=""
  d=0
  while [ $d -le 9 ]; do
    row="$row text $(($1 + $2 * d)),$3 '$d'"
    d=$((d + 1))
  done
  echo "$row"
}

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
# Below the glyphs the HUD's button panels: plain at 0,96 and lit at 80,96.
"$convert" -size 160x128 xc:none -font "$font" -pointsize 13 -fill white -draw "$glyphs" \
  -fill "#1d3f73" -stroke white -draw "rectangle 0,96 79,127" -fill "#e8a628" -draw "rectangle 80,96 159,127" \
  "PNG32:$tmp/font_med.png"

for s in maneuver_icons exhibition_logos mini_logos gamepad; do
  "$convert" -size 256x64 xc:none -fill "#e8a628" -draw "circle 32,32 32,4" -fill "#1d3f73" \
    -draw "rectangle 68,4 124,60" -fill white -draw "polygon 132,60 160,4 188,60" -fill "#c02020" \
    -draw "roundrectangle 196,12 252,52 8,8" "PNG32:$tmp/$s.png"
done
# The title the front end shows while it loads and until the first tap
# (sprites/splash.txt): the picture at 0,0 (480 x 320, the landscape screen),
# below it the word LOADING at 0,320 (200 x 40) and its dot at 200,320
# (16 x 40), the call TAP TO CONTINUE lit at 0,368 and dimmed at 0,416
# (400 x 48 each).
lines=""
x=40
while [ $x -le 440 ]; do
  lines="$lines line $x,0 $x,319"
  x=$((x + 50))
done
"$convert" -size 512x512 xc:none \
  \( -size 480x320 "gradient:#2f7d32-#0d2a10" -stroke "#ffffff30" -strokewidth 2 -draw "$lines" -stroke none \
     -fill "#00000080" -draw "roundrectangle 60,52 420,192 24,24" -fill "#e8a628" \
     -draw "roundrectangle 56,48 416,188 24,24" -fill "#1d3f73" -draw "roundrectangle 64,56 408,180 18,18" \
     -font "$font" -pointsize 84 -fill "#00000090" -gravity north -annotate +4+62 QBX -fill white \
     -annotate +0+58 QBX -pointsize 22 -fill "#e8a628" -annotate +0+152 "AMERICAN FOOTBALL" \) \
  -gravity northwest -geometry +0+0 -composite \
  -font "$font" -pointsize 28 -fill white -annotate +0+325 LOADING -fill white -draw "circle 208,348 208,343" \
  -fill "#e8a628" -draw "roundrectangle 2,370 397,413 20,20" -fill "#1d3f73" -pointsize 30 \
  -annotate +62+374 "TAP TO CONTINUE" -fill "#8a6418" -draw "roundrectangle 2,418 397,461 20,20" \
  -fill "#6d7f99" -annotate +62+422 "TAP TO CONTINUE" "PNG32:$tmp/splash.png"

# Below the icon shapes the end-of-match result banners, loss, tie, win and
# championship, 128 x 32 each: white on red with a white border, so that they
# stand out over any team logo or stadium.
banners=""
i=0
for word in LOSS TIE WIN CHAMPION; do
  x=$(( (i % 2) * 128 )); y=$(( 64 + (i / 2) * 32 ))
  banners="$banners rectangle $((x + 1)),$((y + 1)) $((x + 126)),$((y + 30))"
  i=$((i + 1))
done
"$convert" "PNG32:$tmp/maneuver_icons.png" -background none -extent 256x128 -fill "#c02020" -stroke white \
  -strokewidth 2 -draw "$banners" -stroke none -fill white -font "$font" -pointsize 20 -gravity center \
  -annotate -64+16 LOSS -annotate +64+16 TIE -annotate -64+48 WIN -annotate +64+48 CHAMPION \
  "PNG32:$tmp/maneuver_icons.png"

# The play-call cards (sprites/playbook_module.sh): a card with a play drawn
# on its lower half at 0,0, and the digits 0 to 9 in cells of 18 x 28 from
# 64,0 that the sheet's frames write each card's key with.
digits=$(digit_row 65 18 23)
"$convert" -size 256x64 xc:none -fill "#1d5f3a" -stroke white -strokewidth 2 \
  -draw "roundrectangle 1,1 62,62 6,6" -strokewidth 1 -draw "line 6,42 58,42" -fill none \
  -draw "circle 32,50 32,54" -draw "line 32,50 32,36" -draw "line 18,50 10,34" -draw "line 46,50 54,34" \
  -stroke none -fill white -font "$font" -pointsize 24 -draw "$digits" "PNG32:$tmp/playbook_module.png"

i=0
while [ $i -lt 32 ]; do
  n=$(printf %02d $i)
  "$convert" -size 480x320 "gradient:#203858-#0a1422" -font "$font" -pointsize 28 -fill white \
    -gravity center -annotate +0+0 "Tip $((i + 1))" "PNG24:$tmp/loading_tip$n.png"
  i=$((i + 1))
done

"$convert" -size 64x64 xc:"#404040" -font "$font" -pointsize 40 -fill white -gravity center \
  -annotate +0+0 "?" "PNG24:$tmp/tvp_unkwon.png"

# The kits: 256 x 256, the digits 0 to 9 along the top in cells of 25/512
# by 45/512 of the picture (digit d from (2d + 1) cells in), the four skins
# two by two below, skin 0 at u 0 to 0.5, v 0.455 to 0.91, with a stripe.
# They are opaque and written with 24-bit pixels: the game's reader puts
# those in the byte order the driver uploads (its 32-bit pixels it keeps as
# stored, which would show red and blue swapped).
digits=$(digit_row 14 25 19)
kit() { # FILE BODY STRIPE
  "$convert" -size 256x256 xc:"$2" -fill "$3" -draw "rectangle 0,170 255,180" -draw "rectangle 0,50 255,60" \
    -fill black -draw "rectangle 0,0 255,22" -font "$font" -pointsize 20 -fill white -draw "$digits" \
    -alpha off -type TrueColor -compress RLE "TGA:$1"
}
colours="#1d3f73 #c62828 #2f7d32 #e8a628 #5b2a86 #101010 #0f7c8c #7a3e1a"
# Rows of the team table whose logo the second helmet shows mirrored.
mirrored="2 5 11 12 15 20 21 22 24 26"
n=0
for team in "$@"; do
  set -- $colours
  shift $((n % 8))
  kit "$tmp/${team}_home.tga" "$1" white
  kit "$tmp/${team}_away.tga" white "$1"
  n=$((n + 1))
  "$convert" -size 128x64 xc:none -font "$font" -pointsize 20 -fill white -gravity center \
    -annotate +0+0 "$team" "TGA:$tmp/stadium_logo_${team}.tga"
  # The team's logos: the helmet's (and its mirror image for the teams the
  # second helmet mirrors), the summary's, the statistics page's, the menus'
  # background.
  "$convert" -size 64x64 xc:"$1" -fill white -font "$font" -pointsize 16 -gravity center \
    -annotate +0+0 "$team" "TGA:$tmp/helmet_logo_${team}.tga"
  case " $mirrored " in *" $((n - 1)) "*)
    "$convert" "TGA:$tmp/helmet_logo_${team}.tga" -flop "TGA:$tmp/helmet_logo_${team}_mirror.tga" ;;
  esac
  # The summary draws 256 x 256 texels of its logo, the statistics page 128 x 128.
  "$convert" -size 256x256 xc:none -fill "$1" -draw "circle 128,128 128,8" -fill white -font "$font" \
    -pointsize 44 -gravity center -annotate +0+0 "$team" "PNG32:$tmp/tl_${team}.png"
  "$convert" -size 128x128 xc:none -fill "$1" -draw "circle 64,64 64,4" -fill white -font "$font" \
    -pointsize 22 -gravity center -annotate +0+0 "$team" "PNG32:$tmp/ts_${team}.png"
  "$convert" -size 240x160 "gradient:$1-#000000" -fill white -font "$font" -pointsize 30 -gravity center \
    -annotate +0+0 "$team" "PNG24:$tmp/bg_logo_${team}.png"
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

"$convert" -size 64x64 xc:"#404040" -font "$font" -pointsize 40 -fill white -gravity center \
  -annotate +0+0 "?" "PNG24:$tmp/roster_unkwon.png"

# The one face every roster player's portrait and head-shot shows.
"$convert" -size 64x64 xc:"#6fa8dc" -fill "#d9a066" -draw "circle 32,26 32,12" \
  -fill "#1d3f73" -draw "ellipse 32,64 26,22 180,360" "PNG24:$tmp/portrait_player.png"

# The play-calling backgrounds, each stadium plain and turned round.
for s in alpha_day alpha_evening alpha_night beta_day beta_evening beta_night; do
  case $s in *day) sky="#6fa8dc" ;; *evening) sky="#e8a628" ;; *) sky="#0a1633" ;; esac
  "$convert" -size 480x320 "gradient:$sky-#2f7d32" -fill white -draw "rectangle 0,200 479,204" \
    "PNG24:$tmp/stadium_bg_$s.png"
  "$convert" "PNG24:$tmp/stadium_bg_$s.png" -flop "PNG24:$tmp/stadium_bg_${s}_reverse.png"
done

# The play-book pictures 0 to 315: one drawing per formation family, copied.
"$convert" -size 128x128 xc:"#1d5f3a" -stroke white -strokewidth 3 -fill none \
  -draw "line 8,80 120,80" -draw "circle 64,96 64,104" -draw "line 64,96 64,24" -draw "line 30,96 10,40" \
  -draw "line 98,96 118,40" "TGA:$tmp/pb000.tga"
p=1
while [ $p -lt 316 ]; do
  cp "$tmp/pb000.tga" "$tmp/pb$(printf %03d $p).tga"
  p=$((p + 1))
done

# The scenes' palette: 4 x 4 cells of 16 pixels (grass, white, stands, dark,
# red, blue, yellow, brown, skin, black, gold, silver, end zone, night,
# orange, light); the scenes sample each cell's centre.
palette=""
i=0
for c in "#2f7d32" "#f4f4f4" "#6d6d78" "#2a2a30" "#c62828" "#1d3f73" "#f2c21b" "#7a3e1a" \
         "#d9a066" "#101010" "#d4a017" "#b0b0b8" "#1d5f3a" "#0a1633" "#e8a628" "#c8c8c8"; do
  x=$(( (i % 4) * 16 )); y=$(( (i / 4) * 16 ))
  palette="$palette -fill '$c' -draw 'rectangle $x,$y $((x + 15)),$((y + 15))'"
  i=$((i + 1))
done
eval "\"\$convert\" -size 64x64 xc:black $palette \"PNG24:\$tmp/scene_palette.png\""

mv -f "$tmp"/* "$out"/
rmdir "$tmp"
