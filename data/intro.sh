#!/bin/sh
# Draws the intro movie: the title of the game coming together on its field
# (the badge drops into place, a ball spins across, the words below it fade
# in, then it holds), 480 x 320 as the player holds the device, 20 frames a
# second for 3.5 seconds, encoded as MPEG-4 video in an MP4 file. The frames
# are drawn into a temporary folder and the movie is moved into place only
# when it is whole.
# usage: intro.sh CONVERT FFMPEG FONT OUT
set -e
convert="$1"; ffmpeg="$2"; font="$3"; out="$4"
bold="${font%.ttf}-Bold.ttf"
[ -f "$bold" ] || bold="$font"
tmp="$(dirname "$out")/.intro.tmp"
# The work folder goes however the script ends: done, failed or stopped by
# a signal, which then ends it as it would have.
trap 'rm -rf "$tmp"' EXIT
for signal in HUP INT TERM; do trap "rm -rf \"\$tmp\"; trap - EXIT $signal; kill -$signal \$\$" $signal; done
rm -rf "$tmp"; mkdir -p "$tmp"

rate=20
frames=70

# The field, the badge (as on the title screen), the ball and the words.
"$convert" -size 480x320 "gradient:#2f7d32-#0d2a10" "PNG24:$tmp/field.png"
"$convert" -size 480x320 xc:none -stroke "#ffffff30" -strokewidth 2 \
  -draw "line 40,0 40,319 line 90,0 90,319 line 140,0 140,319 line 190,0 190,319 line 240,0 240,319" \
  -draw "line 290,0 290,319 line 340,0 340,319 line 390,0 390,319 line 440,0 440,319" "PNG32:$tmp/lines.png"
"$convert" -size 364x144 xc:none -fill "#00000080" -draw "roundrectangle 4,4 363,143 24,24" -fill "#e8a628" \
  -draw "roundrectangle 0,0 359,139 24,24" -fill "#1d3f73" -draw "roundrectangle 8,8 351,131 18,18" \
  -font "$bold" -pointsize 84 -fill "#00000090" -gravity north -annotate +4+14 QBX -fill white \
  -annotate +0+10 QBX "PNG32:$tmp/badge.png"
"$convert" -size 64x40 xc:none -fill "#7a3b12" -stroke "#3d1d08" -strokewidth 2 -draw "ellipse 32,20 28,15 0,360" \
  -stroke white -strokewidth 2 -draw "line 20,20 44,20" \
  -draw "line 25,16 25,24 line 30,16 30,24 line 35,16 35,24 line 40,16 40,24" "PNG32:$tmp/ball.png"
"$convert" -size 480x40 xc:none -font "$bold" -pointsize 22 -fill "#e8a628" -gravity center \
  -annotate +0+0 "AMERICAN FOOTBALL" "PNG32:$tmp/words.png"

# Frame f: the badge drops in from above the screen over frames 0 to 14 and
# settles with one bounce by frame 20, the ball flies across on an arc over
# frames 16 to 40, the words fade in over frames 36 to 52.
"$convert" "$tmp/field.png" "$tmp/lines.png" -composite "PNG24:$tmp/ground.png"
f=0
while [ $f -lt $frames ]; do
  if [ $f -le 14 ]; then
    by=$(( -144 + (f * f * 192) / 196 ))
  elif [ $f -le 20 ]; then
    by=$(( 48 - (f - 14) * (20 - f) ))
  else
    by=48
  fi
  set -- "$tmp/ground.png" "$tmp/badge.png" -geometry "+58+$by" -composite
  if [ $f -ge 16 ] && [ $f -le 40 ]; then
    step=$((f - 16))
    x=$(( -64 + step * 23 ))
    y=$(( 250 - step * (24 - step) ))
    set -- "$@" \( "$tmp/ball.png" -background none -rotate $(( step * 30 )) \) -geometry "+$x+$y" -composite
  fi
  if [ $f -ge 36 ]; then
    alpha=$(( f >= 52 ? 100 : (f - 36) * 100 / 16 ))
    if [ $alpha -eq 100 ]; then
      set -- "$@" "$tmp/words.png" -geometry +0+196 -composite
    else
      set -- "$@" \( "$tmp/words.png" -channel A -evaluate multiply "0.$(printf %02d $alpha)" +channel \) \
        -geometry +0+196 -composite
    fi
  fi
  "$convert" "$@" "PNG24:$tmp/f$(printf %03d $f).png"
  f=$((f + 1))
done

# One key frame; the encoder's slower searches keep the movie near 50 kB,
# and one thread the same bytes on every build.
"$ffmpeg" -v error -y -framerate $rate -i "$tmp/f%03d.png" -an -c:v mpeg4 -threads 1 -q:v 6 -g $frames \
  -mbd rd -trellis 1 -flags +mv4+aic+bitexact -cmp 2 -subcmp 2 -last_pred 3 -dia_size 2 -pix_fmt yuv420p \
  -fflags +bitexact -map_metadata -1 -movflags +faststart -f mp4 "$tmp/intro.m4v"
mv -f "$tmp/intro.m4v" "$out"
rm -rf "$tmp"
