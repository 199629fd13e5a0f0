#!/bin/sh
# Draws the game's pictures with ImageMagick into FOLDER: the sprite sheets'
# pictures, the loading tips, the team and stadium logos, the field markers and
# the logo. Everything is drawn into a temporary folder first and moved into
# place only when all of it succeeded. Each picture has the size the game
# draws it at. The teams' names and marks (the short name's first three
# letters in capitals) come from the team lines of TABLES; the TEAMs name the
# files of the teams in the tables' order.
# usage: pictures.sh CONVERT FONT TABLES FOLDER TEAM...
set -e
convert="$1"; font="$2"; tables="$3"; out="$4"; shift 4
bold="${font%.ttf}-Bold.ttf"
[ -f "$bold" ] || bold="$font"
tmp="$out/.pictures.tmp"
# The work folder goes however the script ends: done, failed or stopped by
# a signal, which then ends it as it would have.
trap 'rm -rf "$tmp"' EXIT
for signal in HUP INT TERM; do trap "rm -rf \"\$tmp\"; trap - EXIT $signal; kill -$signal \$\$" $signal; done
rm -rf "$tmp"; mkdir -p "$tmp"
# ImageMagick stores a TGA's rows from the top but marks them so only when
# told to (-orient TopLeft); unmarked, the engine, as any reader, takes the
# first row for the bottom one and shows the picture upside down. Every TGA
# here is written marked.

# One line per team of the tables: index, location, short name, mark.
awk '$1 == "team" && $2 ~ /^[0-9]+$/ {
  n = split($0, q, "\"")
  if (n < 5) { print "pictures.sh: a team line without its location and short name: " $0 > "/dev/stderr"; exit 1 }
  print $2 "\t" q[2] "\t" q[4] "\t" toupper(substr(q[4], 1, 3))
}' "$tables" > "$tmp/teams.txt"
[ "$(wc -l < "$tmp/teams.txt")" -eq $# ] || { echo "pictures.sh: $# teams named, the tables hold another number" >&2; exit 1; }
# The field of the team line N (0 on): 2 location, 3 short name, 4 mark.
team_field() { # N FIELD
  awk -F '\t' -v n="$1" -v f="$2" '$1 == n { print $f }' "$tmp/teams.txt"
}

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

"$convert" -size 256x64 xc:none -fill "#e8a628" -draw "circle 32,32 32,4" -fill "#1d3f73" \
  -draw "rectangle 68,4 124,60" -fill white -draw "polygon 132,60 160,4 188,60" -fill "#c02020" \
  -draw "roundrectangle 196,12 252,52 8,8" "PNG32:$tmp/gamepad.png"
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

# The play-call cards (sprites/playbook_module.sh): the card (128 x 128) at
# 0,0, and the glyphs 32 to 126 in cells of 14 x 32 from 128,0, sixteen a row:
# drawn in cells of 16 x 26, then narrowed to 14 by averaging within each
# cell (no glyph's ink reaches its neighbour's) and stretched to 32.
mono="$(dirname "$font")/DejaVuSansMono-Bold.ttf"
cards=""
i=33
while [ $i -le 126 ]; do
  c=$(printf "\\$(printf %o $i)")
  n=$((i - 32))
  case "$c" in \\|\') c="\\$c" ;; esac
  cards="$cards text $(( (n % 16) * 16 + 1 )),$(( (n / 16) * 26 + 20 )) '$c'"
  i=$((i + 1))
done
"$convert" -size 512x256 xc:none -fill "#1d5f3a" -stroke white -strokewidth 3 -draw "roundrectangle 2,2 125,125 12,12" \
  -strokewidth 1 -stroke "#ffffff60" -draw "line 10,18 117,18 line 10,110 117,110" -stroke none \
  \( -size 256x156 xc:none -font "$mono" -pointsize 24 -fill white -draw "$cards" \
     -filter box -resize 224x156! +filter -resize 224x192! \) \
  -gravity northwest -geometry +128+0 -composite "PNG32:$tmp/playbook_module.png"

# The 32 tips, shown full screen while a match loads and as the help pages
# (whose buttons sit in a row along the bottom, from y = 270): a title and
# the text on a panel across the screen above that row.
i=0
while IFS= read -r tip; do
  [ -n "$tip" ] || continue
  n=$(printf %02d $i)
  "$convert" -size 480x320 "gradient:#203858-#0a1422" -fill "#00000060" -draw "roundrectangle 14,14 466,258 14,14" \
    -font "$bold" -pointsize 26 -fill "#e8a628" -annotate +36+52 "TIP $((i + 1))" \
    \( -size 408x170 -background none -fill white -font "$font" -pointsize 21 caption:"$tip" \) \
    -gravity northwest -geometry +36+72 -composite "PNG24:$tmp/loading_tip$n.png"
  i=$((i + 1))
done <<'TIPS'
Slide the cards left or right to choose the play type, then the formation, then the play. NEXT goes on, BACK goes up one level, OK calls the play.
Once your play is called, tap SNAP to start it. CAMERA changes the view before the snap.
On a pass play, tap a receiver's icon to throw him the ball.
Steer your player with the pad at the bottom left. On defense, tap one of your players to control him.
You have four downs to gain ten yards. Gain them and the downs start again.
A touchdown is worth 6 points, a field goal 3, a safety 2.
After a touchdown comes the try: kick it through the posts for one point, or call the fake run and carry it in for two.
Kicking: tap SET to stop the arrow where you aim, then KICK when the power gauge is at its top.
A kick is graded Perfect, Great, Good or Weak by its power. A try or a field goal aimed at either end of the aim gauge is graded Weak.
Tackled? The play waits for you: tap JUKE, SPIN or TRUCK to keep your ball carrier on his feet.
On defense, when your player meets the ball carrier, the play waits until you tap TACKLE or BIG HIT.
At the line of scrimmage, tap SWIM or SPIN while your defender is blocked to beat his blocker. On easy they go after two seconds.
Call heads or tails at the coin toss. The winner chooses to kick or to receive.
Each team has three time-outs a half, and one in overtime. Call one from the pause menu.
The pause button at the top right opens the pause menu: time-outs, replay, statistics, settings.
Watch your last play again with the instant replay of the pause menu.
The play clock counts down before the snap. It turns orange below ten seconds.
The score board shows the down and the yards to go, the quarter and the game clock.
The arrow beside the yard line shows which half of the field the ball is in.
With quarters of 5 or 8 minutes, the two-minute warning tells you that a half is nearly over.
A tie after four quarters goes to overtime. In the playoffs it goes on until one team leads; elsewhere a tie after it stands.
Set the length of a quarter and the difficulty in the game settings.
A higher difficulty speeds up the kick gauges and gives the computer more formations to choose from.
Pick a favorite team in the game settings: Quick Play plays with it, and an exhibition's team selection starts on it.
The basic playbook holds a few formations and their main plays; the full playbook holds them all.
A season has 17 weeks. Every team plays 16 games and rests one week.
The best teams of each conference meet in the playoffs, twelve teams in all.
The two conference champions meet in the final for the Crown Cup.
The standings show each division's four teams with their wins, losses and ties.
Set your lineup in the depth chart of the rosters.
A returner with tacklers close by calls a fair catch himself: the ball is then down where he caught it.
On a touchback, tap the icon to down the ball in the end zone, or run it out.
TIPS
[ $i -eq 32 ] || { echo "pictures.sh: $i tips, 32 wanted" >&2; exit 1; }

# The TV presentation's head-shot when a player has none (50 x 70).
"$convert" -size 50x70 xc:"#404040" -font "$font" -pointsize 40 -fill white -gravity center \
  -annotate +0+0 "?" "PNG24:$tmp/tvp_unkwon.png"

# The kits: 256 x 256, the digits 0 to 9 in cells of 25/512 by 45/512 of
# the picture at v 0 (digit d from (2d + 1) cells in), the four skins two by
# two beyond them, skin 0 at u 0 to 0.5, v 0.455 to 0.91, with a stripe. The
# engine's v runs up from the picture's bottom row: the kit is drawn here
# with v running down from the top (the digits along the top, as the shirts'
# number quads and the models read them) and turned over as it is written.
# They are opaque and written with 24-bit pixels: the game's reader puts
# those in the byte order the driver uploads (its 32-bit pixels it keeps as
# stored, which would show red and blue swapped).
digits=$(digit_row 14 25 19)
kit() { # FILE BODY STRIPE
  "$convert" -size 256x256 xc:"$2" -fill "$3" -draw "rectangle 0,170 255,180" -draw "rectangle 0,50 255,60" \
    -fill black -draw "rectangle 0,0 255,22" -font "$font" -pointsize 20 -fill white -draw "$digits" \
    -alpha off -type TrueColor -compress RLE -flip -orient TopLeft "TGA:$1"
}
colours="#1d3f73 #c62828 #2f7d32 #e8a628 #5b2a86 #101010 #0f7c8c #7a3e1a"
# The logos' ring colour, by the team's row of eight: with the kit colour
# it tells every team's logo from every other.
accents="#ffffff #f2c21b #8fd0ff #ff8a80"
# Rows of the team table whose logo the second helmet shows mirrored.
mirrored="2 5 11 12 15 20 21 22 24 26"
# The sheets of logos: the team selection's (slot 4, 128 x 128, eight a row)
# and the mini logos of the schedule, standings, bracket and settings (slot
# 5, 64 x 22, eight a row; 32 is the blank logo, 33 the undecided place).
"$convert" -size 1024x512 xc:none "PNG32:$tmp/exhibition_logos.png"
"$convert" -size 512x128 xc:none "PNG32:$tmp/mini_logos.png"
# The ImageMagick arguments of a white text in FONT at POINTS, shrunk,
# keeping its proportions, where it is wider or higher than W x H pixels
# (the settings of the picture in hand, size and stroke, left behind);
# composited with gravity centre at +X+Y (signed offsets) it stays inside
# that box, whatever the text. The text's box is its line (so that texts
# keep their baseline), or with "-trim" its ink (for capitals).
fitted() { # FONT POINTS TEXT W H X Y [-trim]
  echo "( +size -strokewidth 1 -background none -fill white -font $1 -pointsize $2 label:$3 $8 +repage -resize $4x$5> )" \
    "-gravity center -geometry $6$7 -composite"
}
mini() { # CELL FILL RING TEXT
  # shellcheck disable=SC2046
  "$convert" "PNG32:$tmp/mini_logos.png" \( -size 64x22 xc:none -fill "$2" -stroke "$3" -strokewidth 2 \
    -draw "roundrectangle 1,1 62,20 6,6" -stroke none $(fitted "$bold" 13 "$4" 50 12 +0 +0 -trim) \) \
    -gravity northwest -geometry +$(( ($1 % 8) * 64 ))+$(( ($1 / 8) * 22 )) -composite \
    "PNG32:$tmp/mini_logos.png"
}
# A team's round emblem, SIZE across: its mark and below it its name on its
# colours, each in the widest box at its height that stays a margin of
# SIZE / 32 inside the ring: a box of half width w whose far corner is h
# from the centre (its height plus its offset) takes w = sqrt(R^2 - h^2).
emblem_boxes() { # SIZE: mark width, height and offset up; name width, height and offset down
  awk -v s="$1" 'BEGIN {
    R = s / 2 - int(s / 24) - 1 - s / 48 - s / 32
    mh = int(s * 7 / 32); mo = int(s / 16); nh = int(s * 9 / 64); no = int(s * 7 / 32)
    printf "%d %d %d %d %d %d\n", 2 * sqrt(R * R - (mo + mh / 2) ^ 2), mh, mo, 2 * sqrt(R * R - (no + nh / 2) ^ 2), nh, no
  }'
}
emblem() { # SIZE FILE
  r=$(($1 / 2))
  set -- "$1" "$2" $(emblem_boxes "$1")
  # shellcheck disable=SC2046
  "$convert" -size $1x$1 xc:none -fill "$body" -stroke "$ring" -strokewidth $(($1 / 24)) \
    -draw "circle $r,$r $r,$(($1 / 24 + 1))" -stroke none \
    $(fitted "$bold" $(($1 * 5 / 16)) "$mark" $3 $4 +0 -$5 -trim) \
    $(fitted "$font" $(($1 / 9)) "$name" $6 $7 +0 +$8) "PNG32:$2"
}
# The helmet's logo of the team in hand (body, ring, mark, stripes), 64 x 64.
helmet() { # FILE [-flop]
  # shellcheck disable=SC2046
  "$convert" -size 64x64 xc:"$body" -fill "$ring" -draw "$stripes" $2 $(fitted "$bold" 20 "$mark" 52 24 +0 +0 -trim) \
    -orient TopLeft "TGA:$1"
}
n=0
tiles=""
for team in "$@"; do
  set -- $colours
  shift $((n % 8))
  body="$1"
  set -- $accents
  shift $((n / 8 % 4))
  ring="$1"
  location=$(team_field $n 2); short=$(team_field $n 3); mark=$(team_field $n 4)
  name="$(echo "$short" | cut -c1 | tr a-z A-Z)$(echo "$short" | cut -c2-)"
  kit "$tmp/${team}_home.tga" "$body" white
  kit "$tmp/${team}_away.tga" white "$body"
  "$convert" -size 128x64 xc:none -font "$bold" -pointsize 20 -fill white -gravity center \
    -annotate +0+0 "$name" -orient TopLeft "TGA:$tmp/stadium_logo_${team}.tga"
  # The team's logos: the helmet's (and its mirror image for the teams the
  # second helmet mirrors), the summary's (256 x 256), the statistics page's
  # (128 x 128), the team selection's, the mini logo, and the menus'
  # background (480 x 320, under the hubs' two columns of buttons: the
  # emblem between them, the name below the left one).
  # The helmet's logo: the mark between two stripes. The stripes of the
  # teams the second helmet mirrors point forwards, to the right; their
  # mirror image points to the left with the mark still reading right.
  stripes="rectangle 0,0 63,5 rectangle 0,58 63,63"
  case " $mirrored " in *" $n "*)
    stripes="polygon 0,0 44,0 63,3 44,6 0,6 polygon 0,57 44,57 63,60 44,63 0,63" ;;
  esac
  helmet "$tmp/helmet_logo_${team}.tga"
  case " $mirrored " in *" $n "*) helmet "$tmp/helmet_logo_${team}_mirror.tga" -flop ;; esac
  emblem 256 "$tmp/tl_${team}.png"
  emblem 128 "$tmp/ts_${team}.png"
  "$convert" "PNG32:$tmp/exhibition_logos.png" "PNG32:$tmp/ts_${team}.png" -gravity northwest \
    -geometry +$(( (n % 8) * 128 ))+$(( (n / 8) * 128 )) -composite "PNG32:$tmp/exhibition_logos.png"
  mini $n "$body" "$ring" "$mark"
  tiles="$tiles $body $ring"
  emblem 112 "$tmp/bg_emblem.png"
  # The hubs' gold title (at 20,10, 40 high) lies on a dark band that fades
  # into the team's colour, so that it reads on every team's backdrop.
  "$convert" -size 480x320 "gradient:$body-#000000" -gravity northwest \
    \( -size 480x50 xc:"#000000b8" \) -geometry +0+0 -composite \
    \( -size 480x40 "gradient:#000000b8-#00000000" \) -geometry +0+50 -composite \
    "PNG32:$tmp/bg_emblem.png" -geometry +184+96 -composite -fill white -font "$bold" -pointsize 22 -annotate +20+266 "$location" \
    -font "$font" -pointsize 18 -fill "$ring" -annotate +20+292 "$name" "PNG24:$tmp/bg_logo_${team}.png"
  n=$((n + 1))
done
rm -f "$tmp/bg_emblem.png"
# The match's touch icons, the result banners and the TV presentation, with
# each team's tile in its colours (sprites/maneuver_icons.sh).
sh "$(dirname "$0")/sprites/maneuver_icons.sh" picture "$convert" "$font" "$tmp/maneuver_icons.png" $tiles
"$convert" "PNG32:$tmp/mini_logos.png" \( -size 64x22 xc:none -fill "#505860" -stroke "#c0c0c0" -strokewidth 2 \
  -draw "roundrectangle 1,1 62,20 6,6" -stroke none -fill white -font "$bold" -pointsize 13 -gravity center \
  -annotate +0+0 "?" \) -gravity northwest -geometry +$(( (33 % 8) * 64 ))+$(( (33 / 8) * 22 )) -composite \
  "PNG32:$tmp/mini_logos.png"
rm -f "$tmp/teams.txt"

"$convert" -size 64x64 xc:none -fill none -stroke "#3070ff" -strokewidth 6 -draw "circle 32,32 32,6" -orient TopLeft "TGA:$tmp/blue_indicator_circle.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#80b0ff" -strokewidth 6 -draw "circle 32,32 32,6" -orient TopLeft "TGA:$tmp/blue_indicator_circle2.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#d0d0d0" -strokewidth 6 -draw "circle 32,32 32,6" -orient TopLeft "TGA:$tmp/neutral_indicator_circle.tga"
"$convert" -size 64x64 xc:none -fill none -stroke "#ff3030" -strokewidth 5 -draw "circle 32,32 32,8" -draw "line 32,0 32,63" -draw "line 0,32 63,32" -orient TopLeft "TGA:$tmp/target.tga"
"$convert" -size 64x64 xc:none -fill "#ffd020" -draw "polygon 32,2 62,40 44,40 44,62 20,62 20,40 2,40" -orient TopLeft "TGA:$tmp/arrow.tga"
"$convert" -size 64x64 xc:none -fill "#ff8020" -draw "polygon 32,2 62,40 44,40 44,62 20,62 20,40 2,40" -orient TopLeft "TGA:$tmp/arrow2.tga"
"$convert" -size 64x64 xc:none -fill "#00000080" -draw "ellipse 32,32 28,14 0,360" -orient TopLeft "TGA:$tmp/shadow.tga"
"$convert" -size 128x128 xc:none -fill "#e02828" -draw "polygon 64,4 124,124 64,92 4,124" -orient TopLeft "TGA:$tmp/redArrowHead.tga"
"$convert" -size 128x128 xc:none -fill "#2850e0" -draw "polygon 64,4 124,124 64,92 4,124" -orient TopLeft "TGA:$tmp/blueArrowHead.tga"

# The player page's portrait when a player has none (100 x 160).
"$convert" -size 100x160 xc:"#404040" -font "$font" -pointsize 60 -fill white -gravity center \
  -annotate +0+0 "?" "PNG24:$tmp/roster_unkwon.png"

# The one player every roster portrait (the player page, 100 x 160) and
# head-shot (the TV presentation, 50 x 70) shows.
"$convert" -size 100x160 gradient:"#6fa8dc-#3d6f9e" -fill "#1d3f73" -draw "ellipse 50,160 46,62 180,360" \
  -fill "#d9a066" -draw "rectangle 42,78 58,104" -draw "ellipse 50,62 24,30 0,360" \
  -fill "#3b2a1a" -draw "ellipse 50,40 25,12 180,360" "PNG24:$tmp/portrait_player.png"
"$convert" -size 50x70 gradient:"#6fa8dc-#3d6f9e" -fill "#1d3f73" -draw "ellipse 25,72 24,20 180,360" \
  -fill "#d9a066" -draw "rectangle 20,44 30,56" -draw "ellipse 25,32 14,17 0,360" \
  -fill "#3b2a1a" -draw "ellipse 25,19 15,7 180,360" "PNG24:$tmp/headshot_player.png"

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
  -draw "line 98,96 118,40" -orient TopLeft "TGA:$tmp/pb000.tga"
p=1
while [ $p -lt 316 ]; do
  cp "$tmp/pb000.tga" "$tmp/pb$(printf %03d $p).tga"
  p=$((p + 1))
done

# The scenes' palette: 4 x 4 cells of 16 pixels (grass, white, stands, dark,
# red, blue, yellow, brown, skin, black, gold, silver, end zone, and the
# stands' trims at night, in the evening and by day); the scenes sample each
# cell's centre. The stands belong to no team: their trims are greys that no
# team's colours come near.
palette=""
i=0
for c in "#2f7d32" "#f4f4f4" "#6d6d78" "#2a2a30" "#c62828" "#1d3f73" "#f2c21b" "#7a3e1a" \
         "#d9a066" "#101010" "#d4a017" "#b0b0b8" "#1d5f3a" "#4a4a52" "#b4a48c" "#c8c8c8"; do
  x=$(( (i % 4) * 16 )); y=$(( (i / 4) * 16 ))
  palette="$palette -fill '$c' -draw 'rectangle $x,$y $((x + 15)),$((y + 15))'"
  i=$((i + 1))
done
eval "\"\$convert\" -size 64x64 xc:black $palette \"PNG24:\$tmp/scene_palette.png\""

mv -f "$tmp"/* "$out"/
rmdir "$tmp"
