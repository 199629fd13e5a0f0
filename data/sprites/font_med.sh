#!/bin/sh
# Draws "font_med.png" and writes the description of "font_med.bsprite", the
# HUD's sheet, from one layout. The three sprite fonts (animation = glyph, its
# frame 0 the picture), codes 33 to 126 each:
#   large  (animations 0 to 93, the pop-up texts): cells of 14 x 24
#   medium (animations 94 to 187, the game clock, the TV roles, the score
#          board's digits, marks and downs): cells of 11 x 18, drawn 9 pixels
#          below the pen, since the game clock is drawn from y = -7
#   small  (animations 259 to 352, the player names): cells of 8 x 15
# A glyph's advance is its cell's width, so no glyph reaches into the next one
# (a monospaced face, each glyph narrower than its cell). Below the fonts the
# alternate digits of the play clock, the panels (plain fills: the HUD tiles
# them side by side and in rows into its gauges and boards, so an edge of
# their own would cross the labels), the score board, the pop-up's panel, the
# pad and the play call's title band; below the picture's first 512 rows the
# buttons the HUD hit-tests by the extent their frames paint, each a panel
# of its own as large as it is touched, at least 44 pixels on its short side
# (the kick's AIM or SET and KICK, the coin call's and the kick-off choice's
# buttons, the pause button), the ring that lights KICK once the aim is set,
# and the instant replay's title.
# The buttons of the button table (the "button" lines of TABLES: the play
# call's OK, next and back, the replay's exit) each have a panel of their own,
# plain and lit, as large as their touch area, since each is drawn exactly
# where the game takes its touch: the play call's title animations carry the
# buttons their level accepts (211 next; 212 next and back; 213 OK and back;
# 217, the kick-off, OK), its press animations 214 to 216 the same buttons lit
# in their places; the replay draws its exit at (417, 0), so the exit's frames
# are placed from there. The HUD's own frames are placed in screen
# coordinates (landscape 480 x 320) and written with the fonts' glyphs; the
# team marks are the first three letters of each team's short name in TABLES.
# Animations are numbered as the game draws them; the ones it never draws
# hold the empty glyph.
# usage: font_med.sh CONVERT FONT TABLES PICTURE DESCRIPTION
set -e
convert="$1"; font="$2"; tables="$3"; picture="$4"; out="$5"

# One layout for both outputs: SIZE FIRSTX FIRSTY CELLW CELLH POINTS BASELINE
# (glyph code c sits in cell c - 32 of its font, 16 cells a row).
# The play clock's alternate digits (below 10 seconds) are medium glyphs too,
# drawn in orange, of which only the digits are kept.
layout="large 0 0 14 24 20 19
medium 232 0 11 18 15 14
small 232 112 8 15 12 11
alternate 232 206 11 18 15 14"

# The ImageMagick draws of the glyphs FIRST to LAST (33 to 126) of one font
# of the layout.
glyph_draws() { # SIZE [FIRST LAST]
  echo "$layout" | while read -r size x0 y0 w h points base; do
    [ "$size" = "$1" ] || continue
    i=${2:-33}
    while [ $i -le ${3:-126} ]; do
      c=$(printf "\\$(printf %o $i)")
      n=$((i - 32))
      case "$c" in \\|\') c="\\$c" ;; esac
      printf " text %d,%d '%s'" $((x0 + (n % 16) * w + 1)) $((y0 + (n / 16) * h + base)) "$c"
      i=$((i + 1))
    done
  done
}
# The touch areas of the button table, each "left top width height" (bounds
# included, either order in the table), and the column of the picture's two
# bottom rows where each one's panel lies: plain at y 384, lit at y 448.
areas=$(awk '
  $1 == "button" {
    l = $2 < $3 ? $2 : $3; r = $2 < $3 ? $3 : $2; t = $4 < $5 ? $4 : $5; b = $4 < $5 ? $5 : $4
    w = r - l + 1; h = b - t + 1
    if (w < 20 || h < 20 || h > 63 || column + w > 512) bad = 1
    print l, t, w, h, column + 0; column += w + 2; ++n
  }
  END { if (n != 4 || bad) { print "font_med.sh: TABLES needs 4 button lines whose areas fit the picture" > "/dev/stderr"; exit 1 } }' "$tables")
panels=$(echo "$areas" | while read -r l t w h x; do
  printf " fill '#1d3f73' roundrectangle %d,385 %d,%d 8,8" $((x + 1)) $((x + w - 2)) $((383 + h - 1))
  printf " fill '#e8a628' roundrectangle %d,449 %d,%d 8,8" $((x + 1)) $((x + w - 2)) $((447 + h - 1))
done)
"$convert" -size 512x1024 xc:none -font "$font" -fill white \
  -pointsize 20 -draw "$(glyph_draws large)" -pointsize 15 -draw "$(glyph_draws medium)" \
  -pointsize 12 -draw "$(glyph_draws small)" -pointsize 15 -fill "#ffb030" -draw "$(glyph_draws alternate 48 57)" \
  -fill "#1d3f73" -draw "rectangle 0,256 79,287" -fill "#e8a628" -draw "rectangle 80,256 159,287" \
  -fill "#1d3f73" -draw "rectangle 160,256 199,287" -fill "#e8a628" -draw "rectangle 200,256 239,287" \
  -stroke white \
  -fill "#0c2248e8" -stroke "#ffffffc0" -draw "roundrectangle 0,296 435,319 4,4" \
  -draw "line 85,298 85,317 line 172,298 172,317 line 242,298 242,317 line 330,298 330,317" \
  -stroke white -strokewidth 2 -draw "roundrectangle 1,329 278,362 10,10" \
  -fill "#ffffff30" -stroke "#ffffffd0" -strokewidth 3 -draw "circle 460,52 460,4" \
  -fill "#e8a628" -stroke white -strokewidth 2 -draw "circle 430,170 430,152" \
  -stroke none -fill "#0c2248d0" -draw "roundrectangle 0,150 159,181 6,6" \
  -stroke white -strokewidth 2 -draw "$panels" \
  -fill "#1d3f73" -draw "roundrectangle 1,513 94,558 10,10 roundrectangle 201,513 318,558 10,10" \
  -draw "roundrectangle 0.5,564.5 42.5,606.5 8,8" \
  -fill "#e8a628" -draw "roundrectangle 101,513 194,558 10,10 roundrectangle 325,513 442,558 10,10" \
  -draw "roundrectangle 48.5,564.5 90.5,606.5 8,8" \
  -stroke none -fill white -draw "rectangle 14,575 19,596 rectangle 25,575 30,596" \
  -draw "rectangle 62,575 67,596 rectangle 73,575 78,596" \
  -fill none -stroke "#ffb030" -strokewidth 4 -draw "roundrectangle 103,567 204,620 13,13" \
  -stroke "#ffb03070" -draw "roundrectangle 215,567 316,620 13,13" \
  -fill "#c02020" -stroke white -strokewidth 2 -draw "roundrectangle 325,565 510,594 8,8" \
  "PNG32:$picture.tmp"

awk -v layout="$layout" -v areas="$areas" '
function module(x, y, w, h) { modules[nm++] = "module 0 " x " " y " " w " " h; return nm - 1 }
# The glyph module of character c in font s, or -1 for a space.
function glyph(s, c,   k) { k = index(chars, c); return k ? first[s] + k : -1 }
function fm(m, x, y) { body = body "fm " m " " x " " y "\n" }
# Starts the next frame (the one before it is complete); returns its number.
function begin(name, l, r, t, b) {
  if (open) frames[nfr++] = head body
  head = "frame \"" name "\" " l " " r " " t " " b "\n"; body = ""; open = 1
  return nfr + 0
}
# Text in font s from x, its cells from the row y, at the pitch the game
# draws that font with (the cell width plus its spacing).
function text(s, t, x, y,   i, m) {
  for (i = 1; i <= length(t); ++i)
    if ((m = glyph(s, substr(t, i, 1))) >= 0)
      fm(m, x + (i - 1) * pitch[s], y)
}
function width(s, t) { return length(t) * pitch[s] + cw[s] - pitch[s] }
function ctext(s, t, cx, y) { text(s, t, cx - int(width(s, t) / 2), y) }
function min(a, b) { return a < b ? a : b }
function max(a, b) { return a > b ? a : b }
# Button r of the button table, plain or lit, in the frame under way, for a
# frame the game places at (ox, oy): its panel covers the touch area, its
# label in the large font at the centre.
function areaButton(r, lit, ox, oy) {
  fm(lit ? BTNLIT[r] : BTN[r], ax[r] - ox, ay[r] - oy)
  ctext("large", LABEL[r], ax[r] - ox + int(aw[r] / 2), ay[r] - oy + int(ah[r] / 2) - 12)
}
# A frame of button r alone.
function buttonFrame(name, r, lit, ox, oy) {
  fr = begin(name, ax[r] - ox, ax[r] - ox + aw[r], ay[r] - oy, ay[r] - oy + ah[r])
  areaButton(r, lit, ox, oy)
  return fr
}
# The exit of the instant replay, plain or lit, with the title of the replay
# at the top left of the screen, for the frame placed at the corner of the exit.
function replayFrame(name, lit,   fr) {
  fr = begin(name, 12 - REPLAY_X, ax[3] - REPLAY_X + aw[3], 0, ay[3] - REPLAY_Y + ah[3])
  fm(REPLAYPILL, 12 - REPLAY_X, 10 - REPLAY_Y); ctext("large", "INSTANT REPLAY", 12 + 94 - REPLAY_X, 14 - REPLAY_Y)
  areaButton(3, lit, REPLAY_X, REPLAY_Y)
  return fr
}
# A play-call title on its band below the score board, with the buttons of
# the table that its level accepts (their numbers, "1 2").
function titleFrame(title, list,   n, b, k, l, r, t, bo, fr) {
  l = 160; r = 320; t = 30; bo = 62
  n = split(list, b, " ")
  for (k = 1; k <= n; ++k) {
    l = min(l, ax[b[k]]); r = max(r, ax[b[k]] + aw[b[k]]); t = min(t, ay[b[k]]); bo = max(bo, ay[b[k]] + ah[b[k]])
  }
  fr = begin("title " title, l, r, t, bo)
  fm(TITLEBAND, 160, 30); ctext("large", title, 240, 34)
  for (k = 1; k <= n; ++k) areaButton(b[k], 0, 0, 0)
  return fr
}
function af(f, d) { return "af " f " " d "\n" }
function anim(name, body) { anims[na++] = "anim \"" name "\"\n" body }
function none(n) { anim("none " n, af(EMPTY, 1)) }
function repeat(f, d, n,   s) { s = ""; while (n-- > 0) s = s af(f, d); return s }
# A button of the panels below the fonts, plain or lit, at (l, t): the
# panel of its size, the label in the large font at the centre.
function button(name, l, t, w, lit, label,   fr) {
  fr = begin(name, l, l + w, t, t + 48)
  fm(w == 96 ? (lit ? KLIT : KPLAIN) : (lit ? CLIT : CPLAIN), l, t)
  ctext("large", label, l + int(w / 2), t + 12)
  return fr
}
BEGIN {
  for (c = 33; c <= 126; ++c) chars = chars sprintf("%c", c)
  n = split(layout, rows, "\n")
  for (i = 1; i <= 3; ++i) {
    split(rows[i], v, " ")
    s = v[1]; first[s] = nm; cw[s] = v[4]; ch[s] = v[5]
    for (k = 0; k < 95; ++k)
      module(v[2] + (k % 16) * v[4], v[3] + int(k / 16) * v[5], v[4], v[5])
  }
  # The spacing each font is drawn with: -2 for the pop-up text, -1 else.
  pitch["large"] = cw["large"] - 2; pitch["medium"] = cw["medium"] - 1; pitch["small"] = cw["small"] - 1
  split(rows[4], v, " ")
  altFirst = nm
  for (d = 0; d < 10; ++d) module(v[2] + d * v[4], v[3] + v[5], v[4], v[5])
  PLAIN = module(0, 256, 80, 32); LIT = module(80, 256, 80, 32)
  SPLAIN = module(160, 256, 40, 32); SLIT = module(200, 256, 40, 32)
  BOARD = module(0, 296, 436, 24); POPUP = module(0, 328, 280, 36)
  PADBASE = module(410, 2, 100, 100); PADKNOB = module(410, 150, 40, 40)
  TITLEBAND = module(0, 150, 160, 32)
  PAUSEM = module(0, 564, 44, 44); PAUSELM = module(48, 564, 44, 44)
  KPLAIN = module(0, 512, 96, 48); KLIT = module(100, 512, 96, 48)
  CPLAIN = module(200, 512, 120, 48); CLIT = module(324, 512, 120, 48)
  RING = module(100, 564, 108, 60); RINGDIM = module(212, 564, 108, 60)
  REPLAYPILL = module(324, 564, 188, 32)
  # The areas of the button table (left top width height column) and their panels.
  split(areas, rows, "\n"); split("OK|NEXT|BACK|EXIT", labels, "|")
  for (r = 0; r < 4; ++r) {
    split(rows[r + 1], v, " ")
    ax[r] = v[1]; ay[r] = v[2]; aw[r] = v[3]; ah[r] = v[4]; LABEL[r] = labels[r + 1]
    BTN[r] = module(v[5], 384, v[3], v[4]); BTNLIT[r] = module(v[5], 448, v[3], v[4])
  }
  # Where the instant replay draws its exit button.
  REPLAY_X = 417; REPLAY_Y = 0
}
# team N "Location" "short": the mark is the short name in capitals, three letters.
$1 == "team" && $2 ~ /^[0-9]+$/ {
  q = $0; sub(/^[^"]*"[^"]*"[ \t]*"/, "", q); sub(/".*/, "", q)
  mark[$2 + 0] = toupper(substr(q, 1, 3)); if ($2 + 1 > teams) teams = $2 + 1
}
END {
  if (teams != 32) { print "font_med.sh: " teams " teams in the tables, 32 wanted" > "/dev/stderr"; exit 1 }
  # The glyphs, the medium font 9 below the pen; the digits of the board.
  split("large medium small", sizes, " ")
  for (k = 1; k <= 3; ++k) {
    s = sizes[k]; dy = s == "medium" ? 9 : 0
    for (c = 0; c < 95; ++c) {
      fr = begin("glyph " s " " c + 32, 0, cw[s], dy, dy + ch[s]); fm(first[s] + c, 0, dy)
      if (c == 0) gframe[s] = fr
    }
  }
  EMPTY = gframe["large"]
  for (d = 0; d < 10; ++d) {
    fr = begin("digit " d, 0, cw["medium"], 0, ch["medium"]); fm(first["medium"] + 16 + d, 0, 0)
    if (d == 0) DIGITS = fr
  }
  for (d = 0; d < 10; ++d) {
    fr = begin("alternate digit " d, 0, cw["medium"], 0, ch["medium"]); fm(altFirst + d, 0, 0)
    if (d == 0) ALT = fr
  }
  # The pop-up, under the score board; the first-down pop-up shows it 160
  # lower, which keeps it above the cards of the TV presentation (from y 223). Its
  # text is drawn from 15 above the frame centre.
  POP = begin("popup", 100, 380, 26, 62); fm(POPUP, 100, 26)
  # The pad of the pad controller, centred on its position.
  BASEF = begin("pad base", -50, 50, -50, 50); fm(PADBASE, -50, -50)
  KNOBF = begin("pad knob", -20, 20, -20, 20); fm(PADKNOB, -20, -20)
  # The kick gauges: the power cursor runs up and down, the aim cursor
  # across. The power cursor runs from the confirmed aim to the kick,
  # while KICK is the button to tap: each of its frames also rings KICK,
  # lit and dimmed in turn five frames each (KICK itself stays on its
  # animation until it is tapped).
  GAUGE = begin("power gauge", 440, 480, 60, 220); for (y = 60; y < 220; y += 32) fm(SPLAIN, 440, y)
  for (p = 0; p < 20; ++p) {
    y = p < 10 ? 188 - 14 * p : 62 + 14 * (p - 10)
    fr = begin("power " p, 362, 480, y < 250 ? y : 250, 310); fm(SLIT, 440, y)
    fm(p % 10 < 5 ? RING : RINGDIM, 362, 250)
    if (p == 0) POWER = fr
  }
  KICK = button("kick", 368, 256, 96, 0, "KICK")
  KICKP = button("kick pressed", 368, 256, 96, 1, "KICK")
  AIMG = begin("aim gauge", 120, 360, 40, 72); for (x = 120; x < 360; x += 80) fm(PLAIN, x, 40)
  for (a = 0; a < 32; ++a) {
    x = a <= 16 ? 124 + 12 * a : 316 - 12 * (a - 16)
    fr = begin("aim " a, x, x + 40, 40, 72); fm(SLIT, x, 40)
    if (a == 0) AIMC = fr
  }
  AIM = button("aim", 16, 256, 96, 0, "AIM")
  AIMSET = button("aim set", 16, 256, 96, 1, "SET")
  # The score board (its separators drawn in the picture): the marks at 2 and
  # 88 with the scores centred on 69 and 154, the field-half arrow at 181 and
  # the yard line at 203, down and distance from 245, the play clock centred
  # on 345, the quarter, the game clock from 378.
  split("Q1 Q2 Q3 Q4 OT", quarters, " ")
  for (q = 1; q <= 5; ++q) {
    fr = begin("board " quarters[q], 0, 436, 0, 24); fm(BOARD, 0, 0); text("small", quarters[q], 359, 4)
    if (q == 1) BOARDF = fr
  }
  # The pause button, plain and lit, in the top right corner beside the board.
  PAUSE = begin("pause", 436, 480, 0, 44); fm(PAUSEM, 436, 0)
  PAUSEL = begin("pause lit", 436, 480, 0, 44); fm(PAUSELM, 436, 0)
  # The titles of the play call with the buttons each level accepts: the next
  # button (1) below the last level, the back button (2) above the first,
  # OK (0) at the last; a kick-off stays on the last level.
  split("PLAYBOOK|FORMATION|PLAY|KICK OFF", titles, "|")
  split("1|1 2|0 2|0", accepted, "|")
  for (t = 1; t <= 4; ++t) TITLE[t] = titleFrame(titles[t], accepted[t])
  OKP = buttonFrame("ok pressed", 0, 1, 0, 0)
  NEXTP = buttonFrame("next pressed", 1, 1, 0, 0)
  BACKP = buttonFrame("back pressed", 2, 1, 0, 0)
  SIDE = begin("offence", 10, 10 + width("medium", "OFFENSE"), 26, 44); text("medium", "OFFENSE", 10, 26)
  begin("defence", 10, 10 + width("medium", "DEFENSE"), 26, 44); text("medium", "DEFENSE", 10, 26)
  split("1ST 2ND 3RD 4TH", downs, " ")
  for (d = 1; d <= 4; ++d) {
    fr = begin("down " downs[d], 0, width("medium", downs[d]), 0, 18); text("medium", downs[d], 0, 0)
    if (d == 1) DOWNS = fr
  }
  GOAL = begin("goal", 0, width("medium", "GOAL"), 0, 18); text("medium", "GOAL", 0, 0)
  INCHES = begin("inches", 0, width("small", "INCHES"), 0, 18); text("small", "INCHES", 0, 2)
  for (t = 0; t < 32; ++t) {
    fr = begin("team mark " mark[t], 0, width("medium", mark[t]), 0, 20); text("medium", mark[t], 0, 2)
    if (t == 0) MARKS = fr
  }
  # The exit of the replay, and its title at the top left, since the replay
  # hides the rest of the HUD.
  EXIT = replayFrame("exit", 0); EXITP = replayFrame("exit pressed", 1)
  # The field-half arrows (drawn at y 6): towards the goal the user attacks,
  # towards his own.
  ARROWS = begin("arrow ahead", 0, cw["medium"], -4, 14); text("medium", ">", 0, -4)
  begin("arrow back", 0, cw["medium"], -4, 14); text("medium", "<", 0, -4)
  # The arrows that point from the screen edge at a player off the screen.
  split("< > ^ v \\ / \\ /", sel, " ")
  for (a = 1; a <= 8; ++a) {
    fr = begin("selector " a - 1, -7, 7, -12, 12); text("large", sel[a], -7, -12)
    if (a == 1) SEL = fr
  }
  # The coin call and the kick-off choice.
  COIN = begin("backdrop", 80, 400, 40, 104)
  for (x = 80; x < 400; x += 80) { fm(PLAIN, x, 40); fm(PLAIN, x, 72) }
  split("ok,180,120,OK|ok pressed,180,120,OK|receive,60,120,RECEIVE|receive chosen,60,120,RECEIVE|" \
        "kick,300,120,KICK|kick chosen,300,120,KICK|tails,300,120,TAILS|tails chosen,300,120,TAILS|" \
        "heads,60,120,HEADS|heads chosen,60,120,HEADS", cb, "|")
  for (b = 1; b <= 10; ++b) {
    split(cb[b], v, ",")
    CALL[b] = button(v[1], v[2], 236, v[3], v[1] ~ /pressed|chosen/, v[4])
  }
  # The banners on the backdrop, in one line or two: the outcome names the
  # toss, and a lost one what the other side chose (the user kicks off).
  split("COIN TOSS|CALL IT|TOSSING|YOU LOST THE TOSS/THEY CHOSE TO RECEIVE|YOU WON THE TOSS/RECEIVE OR KICK OFF?", banners, "|")
  for (b = 1; b <= 5; ++b) {
    n = split(banners[b], lines, "/"); w = 0
    for (k = 1; k <= n; ++k) w = max(w, width("large", lines[k]))
    t = n == 1 ? 60 : 46
    BANNER[b] = begin(lines[1], 240 - int(w / 2), 240 - int(w / 2) + w, t, t + 30 * n - 6)
    for (k = 1; k <= n; ++k) ctext("large", lines[k], 240, t + 30 * (k - 1))
  }
  begin("", 0, 0, 0, 0)

  # The animations, in the numbers the game draws them by.
  for (c = 1; c <= 94; ++c) anim("large " c + 32, af(gframe["large"] + c, 1))
  for (c = 1; c <= 94; ++c) anim("medium " c + 32, af(gframe["medium"] + c, 1))
  # The pop-ups play at 1.5 times the sheet rate of 30 frames a second: the shown
  # part holds a result or a first down readable for about two seconds. The
  # game draws the text over the second half of the opening and the first
  # half of the closing only, so the pill is drawn in those halves alone: no
  # frame shows it without its text.
  anim("popup open", af(EMPTY, 2) af(POP, 2)); anim("popup shown", af(POP, 100))
  anim("popup close", af(POP, 2) af(EMPTY, 2))
  anim("pad base", af(BASEF, 1)); anim("pad knob", af(KNOBF, 1))
  anim("power gauge", af(GAUGE, 1))
  s = ""; for (p = 0; p < 20; ++p) s = s af(POWER + p, 1); anim("power cursor", s)
  anim("kick button", af(KICK, 1)); anim("kick pressed", repeat(KICKP, 1, 4))
  anim("aim gauge", af(AIMG, 1))
  s = ""; for (a = 0; a < 32; ++a) s = s af(AIMC + a, 1); anim("aim cursor", s)
  anim("aim button", af(AIM, 1)); anim("aim set", af(AIMSET, 1))
  for (q = 0; q < 5; ++q) anim("board " quarters[q + 1], af(BOARDF + q, 1))
  anim("board OT", af(BOARDF + 4, 1))
  anim("pause", af(PAUSE, 1))
  anim("pause flash", af(PAUSEL, 3) af(PAUSE, 3) af(PAUSEL, 3) af(PAUSE, 3))
  none(209); none(210)
  anim("title PLAYBOOK", af(TITLE[1], 1)); anim("title FORMATION", af(TITLE[2], 1)); anim("title PLAY", af(TITLE[3], 1))
  anim("ok pressed", repeat(OKP, 1, 4)); anim("back pressed", repeat(BACKP, 1, 4)); anim("next pressed", repeat(NEXTP, 1, 4))
  anim("title KICK OFF", af(TITLE[4], 1))
  for (d = 0; d < 10; ++d) anim("digit " d, af(DIGITS + d, 1))
  for (d = 0; d < 10; ++d) anim("alternate digit " d, af(ALT + d, 1))
  for (n = 238; n <= 252; ++n) none(n)
  for (d = 0; d < 4; ++d) anim("down " downs[d + 1], af(DOWNS + d, 1))
  anim("goal", af(GOAL, 1)); anim("inches", af(INCHES, 1))
  for (c = 1; c <= 94; ++c) anim("small " c + 32, af(gframe["small"] + c, 1))
  for (n = 353; n <= 373; ++n) none(n)
  for (t = 0; t < 32; ++t) anim("team mark " t, af(MARKS + t, 1))
  anim("replay exit", af(EXIT, 1)); anim("replay exit pressed", repeat(EXITP, 1, 4))
  none(408); none(409)
  anim("offence", af(SIDE, 1)); anim("defence", af(SIDE + 1, 1))
  anim("arrow ahead", af(ARROWS, 1)); anim("arrow back", af(ARROWS + 1, 1))
  for (a = 0; a < 8; ++a) anim("selector arrow " a, af(SEL + a, 1))
  none(422)
  anim("coin backdrop", af(COIN, 1))
  anim("ok", af(CALL[1], 1)); anim("ok pressed", repeat(CALL[2], 1, 4))
  anim("receive", af(CALL[3], 1)); none(427); anim("receive chosen", af(CALL[4], 1))
  anim("kick", af(CALL[5], 1)); none(430); anim("kick chosen", af(CALL[6], 1))
  anim("tails", af(CALL[7], 1)); anim("tails chosen", af(CALL[8], 1))
  anim("heads", af(CALL[9], 1)); anim("heads chosen", af(CALL[10], 1))
  for (b = 1; b <= 5; ++b) anim(banners[b], af(BANNER[b], 1))
  if (na != 441) { print "font_med.sh: " na " animations, 441 wanted" > "/dev/stderr"; exit 1 }

  print "# Generated by font_med.sh."
  for (i = 0; i < nm; ++i) print modules[i]
  for (i = 0; i < nfr; ++i) printf "%s", frames[i]
  for (i = 0; i < na; ++i) printf "%s", anims[i]
}' "$tables" > "$out.tmp"
mv -f "$picture.tmp" "$picture"
mv -f "$out.tmp" "$out"
