#!/bin/sh
# Draws "maneuver_icons.png" and writes the description of
# "maneuver_icons.bsprite" from one layout: the match's touch icons and what
# goes with them.
#   - the pad's buttons A and B, one per action, released and pressed, in
#     cells of 64 x 64: SWITCH (switch player), CAMERA, SNAP, RUN and THROW
#     AWAY (the passer's two choices), KNOCK AWAY and INTERCEPT (a pass that
#     can be countered);
#   - the quick-time choices, a disc with a pictogram and its name in cells
#     of 56 x 56: the carrier's TRUCK, SPIN and JUKE, the tackler's TACKLE and
#     BIG HIT, the blocked defender's BULL rush, SPIN and SWIM, the BLITZ, the
#     touchback's KNEEL and, for the pre-snap pick only, COVER;
#   - the receiver badges in cells of 36 x 42: the receiver's number (his
#     pass-target index plus 1) in a disc over a pointer, the disc's colour
#     and a ring telling how closely he is covered (green open without a ring,
#     amber loosely with a dashed ring, red tightly with a whole ring); before
#     the snap the disc is dark, its border in the coverage's colour and the
#     ring white;
#   - the quick-time pop-up, in the top left corner of the screen: its panel
#     (opening and closing in three widths) and, for each move, the move's
#     pictogram with its name beside it;
#   - the end-of-match result banners (128 x 32) and the TV presentation's bar
#     and card with each team's colour tile.
# Every touch icon's frame has its top left corner at the origin (rectangle
# 0, 0 to its size), as the icons align that rectangle on their anchor and
# draw the frame at the aligned rectangle's top left corner; the same frames
# drawn from a point (the tutorial's hints, the pop-up's looping icon at the
# screen's origin) start at that point. The pop-up's other frames, the result
# banners and the TV bar and cards are placed as the game draws them: the
# pop-up and the results in screen coordinates (landscape 480 x 320), the TV
# bar and cards from their top left corner, the card's head-shot filling
# 8..58 by 0..70, the name from 4,73, the role and number on the team's tile.
# Animations are numbered as the game asks for them; those it never draws
# (0-3, 13) show nothing.
#
# usage: maneuver_icons.sh description DESCRIPTION
#        maneuver_icons.sh picture CONVERT FONT PICTURE BODY RING [BODY RING]...
# (the team tiles' colours, one pair per team in the tables' order)
set -e
mode="$1"
case "$mode" in
  description) [ $# -eq 2 ] || { echo "usage: maneuver_icons.sh description DESCRIPTION" >&2; exit 2; }
    out="$2" ;;
  picture) [ $# -ge 6 ] || { echo "usage: maneuver_icons.sh picture CONVERT FONT PICTURE BODY RING..." >&2; exit 2; }
    convert="$2"; font="$3"; out="$4"; shift 4 ;;
  *) echo "maneuver_icons.sh: mode description or picture" >&2; exit 2 ;;
esac
tiles="$*"
bold="${font%.ttf}-Bold.ttf"
narrow="$(dirname "${font:-.}")/DejaVuSansCondensed-Bold.ttf"
[ -f "$bold" ] || bold="$font"
[ -f "$narrow" ] || narrow="$bold"

awk -v mode="$mode" -v tiles="$tiles" -v bold="$bold" -v narrow="$narrow" '
# Cells of the picture, placed in rows from the top left: name, size, how it
# is drawn.
function cell(name, w, h, kind, args) {
  if (x + w > 1024) newrow()
  cx[name] = x; cy[name] = y; cw[name] = w; ch[name] = h; ck[name] = kind; ca[name] = args
  order[ncells++] = name; mod[name] = ncells - 1
  x += w; if (h > rowh) rowh = h
}
function newrow() { x = 0; y += rowh; rowh = 0 }

# --- the description ---
# Starts the next frame; returns its number.
function frame(name) { fname[nf] = name; fbody[nf] = ""; fl[nf] = fr_[nf] = ft[nf] = fb[nf] = "" ; return nf++ }
function fm(f, m, ox, oy) {
  fbody[f] = fbody[f] "fm " mod[m] " " ox " " oy "\n"
  if (fl[f] == "" || ox < fl[f]) fl[f] = ox
  if (ft[f] == "" || oy < ft[f]) ft[f] = oy
  if (fr_[f] == "" || ox + cw[m] > fr_[f]) fr_[f] = ox + cw[m]
  if (fb[f] == "" || oy + ch[m] > fb[f]) fb[f] = oy + ch[m]
}
# A frame of one module with its top left corner at the origin.
function icon(m,   f) { f = frame(m); fm(f, m, 0, 0); return f }
function anim(name, body) { aname[na] = name; abody[na++] = body }
function af(f, d) { return "af " f " " d "\n" }

# --- the picture (ImageMagick draw primitives) ---
function q(s) { return QUOTE s QUOTE }
function at(px, py) { return "push graphic-context translate " px "," py " " }
function done() { return " pop graphic-context " }
function text(fnt, size, colour, anchor, tx, ty, s) {
  return "stroke none fill " q(colour) " font " q(fnt) " font-size " size " text-anchor " anchor " text " tx "," ty " " q(s) " "
}
# A pictogram of the moves and actions, white, about 26 pixels across,
# centred on the origin.
function pict(p,   s) {
  s = "fill white stroke none "
  if (p == "truck") return s "polygon -12,-5 1,-5 1,-11 11,0 1,11 1,5 -12,5 stroke white stroke-width 3 line 14,-12 14,12 "
  if (p == "spin") return "fill none stroke white stroke-width 4 ellipse 0,1 9,9 60,330 stroke none fill white polygon 4,-13 13,-6 3,-2 "
  if (p == "juke") return "fill none stroke white stroke-width 4 polyline -12,9 -4,-3 2,5 7,-4 stroke none fill white polygon 3,-8 13,-12 10,-1 "
  if (p == "tackle") return s "polygon -14,-9 -2,0 -14,9 -10,0 polygon 14,-9 2,0 14,9 10,0 circle 0,0 0,3 "
  if (p == "bighit") return s "polygon 0,-13 3,-5 12,-8 6,-1 13,5 4,4 2,13 -2,5 -11,9 -6,1 -13,-5 -4,-5 "
  if (p == "bull") return s "polygon -13,-9 -4,-9 4,0 -4,9 -13,9 -5,0 polygon -1,-9 8,-9 16,0 8,9 -1,9 7,0 "
  if (p == "swim") return "fill none stroke white stroke-width 4 line 0,0 0,13 stroke-width 3 path " q("M -13,9 Q -6,-20 10,-3") " stroke none fill white polygon 5,-5 14,-8 12,3 "
  if (p == "blitz") return s "polygon -2,-13 8,-13 2,-3 9,-3 -5,13 -1,1 -8,1 "
  if (p == "kneel") return s "polygon -5,-13 5,-13 5,-3 11,-3 0,7 -11,-3 -5,-3 stroke white stroke-width 3 line -13,11 13,11 "
  if (p == "cover") return s "polygon 0,-13 11,-9 10,2 0,13 -10,2 -11,-9 fill none stroke " q("#0c2248") " stroke-width 2 polyline -5,0 -1,5 6,-5 "
  if (p == "ball") return "fill " q("#8b4513") " stroke white stroke-width 2 ellipse 0,0 16,10 0,360 stroke white stroke-width 2 line -6,0 6,0 line -4,-3 -4,3 line 0,-3 0,3 line 4,-3 4,3 "
  if (p == "camera") return s "roundrectangle -13,-7 13,9 3,3 rectangle -5,-11 4,-7 fill " q("#1d5fa8") " circle 0,1 0,6 fill white circle 0,1 0,3 "
  if (p == "switch") return s "polygon -13,-6 5,-6 5,-11 13,-3 5,5 5,0 -13,0 polygon 13,6 -5,6 -5,1 -13,9 -5,17 -5,12 13,12 "
  if (p == "run") return s "polygon 0,-13 11,-1 4,-1 4,12 -4,12 -4,-1 -11,-1 "
  if (p == "throw") return "fill " q("#8b4513") " stroke white stroke-width 2 ellipse -6,5 7,4 0,360 stroke white stroke-width 3 line -1,0 9,-8 stroke none fill white polygon 4,-11 13,-12 11,-3 stroke white stroke-width 2 line 15,-13 15,12 "
  if (p == "intercept") return "fill " q("#8b4513") " stroke white stroke-width 2 ellipse 0,-6 9,5 0,360 stroke white stroke-width 4 line -12,-2 -12,10 line -12,10 12,10 line 12,10 12,-2 "
  if (p == "knock") return "fill " q("#8b4513") " stroke white stroke-width 2 ellipse 3,3 8,5 0,360 stroke white stroke-width 3 line -13,-11 -6,-4 line -3,-13 -1,-6 line -13,-1 -7,-1 "
  return ""
}
# A pad button: a rounded square, the action'"'"'s pictogram and its name; pressed
# it is darker, its border lit and its face 2 pixels lower.
function button(a, pressed,   n, l, s, d, fill) {
  split(a, v, "|"); fill = pressed ? v[2] : v[1]; d = pressed ? 2 : 0
  s = "fill " q(fill) " stroke " q(pressed ? "#ffd166" : "white") " stroke-width 3 roundrectangle 2," 2 + d / 2 " 61,61 12,12 "
  s = s at(32, 22 + d) pict(v[3]) done()
  n = split(v[4], l, "/")
  if (n == 1) s = s text(narrow, length(l[1]) > 7 ? 10 : 12, "white", "middle", 32, 54 + d, l[1])
  else s = s text(narrow, 10, "white", "middle", 32, 46 + d, l[1]) text(narrow, 10, "white", "middle", 32, 56 + d, l[2])
  return s
}
# A quick-time choice: a disc with the pictogram under its name on a ribbon
# (on top: the lowest choices reach a few pixels below the screen).
function choice(a,   s) {
  split(a, v, "|")
  s = "fill " q(v[1]) " stroke white stroke-width 3 circle 28,33 28,11 " at(28, 35) pict(v[2]) done()
  s = s "fill " q("#0c2248") " stroke white stroke-width 1.5 roundrectangle 2,1 53,15 4,4 "
  return s text(narrow, 11, "white", "middle", 28, 12, v[3])
}
# A receiver badge: number, coverage 0 open, 1 loosely, 2 tightly covered;
# live or before the snap.
function receiver(a,   s, c, live, cov, dark) {
  split(a, v, " "); live = v[1] == "live"; cov = v[2] + 0
  c = cov == 0 ? "#2f9e44" : (cov == 1 ? "#f0a818" : "#d02020"); dark = live ? "#101820" : "white"
  s = "fill " q(live ? c : "#0c2248") " stroke " q(live ? "white" : c) " stroke-width " (live ? 2 : 3) " "
  s = s "polygon 11,29 25,29 18,41 circle 18,16 18,2 "
  if (cov == 1) s = s "fill none stroke " q(dark) " stroke-width 3 push graphic-context stroke-dasharray 5 4 circle 18,16 18,4 pop graphic-context "
  if (cov == 2) s = s "fill none stroke " q(dark) " stroke-width 3 circle 18,16 18,4 "
  return s text(bold, 15, live && cov == 1 ? dark : "white", "middle", 18, 22, v[3])
}
function panel(w) { return "fill " q("#0c2248e8") " stroke white stroke-width 2 roundrectangle 1,1 " w - 2 ",42 10,10 " }
function label(s) { return text(bold, 18, "white", "start", 2, 21, s) }
function draw(name,   k, a) {
  k = ck[name]; a = ca[name]
  if (k == "button") return button(a, 0)
  if (k == "pressed") return button(a, 1)
  if (k == "choice") return choice(a)
  if (k == "receiver") return receiver(a)
  if (k == "panel") return panel(cw[name])
  if (k == "label") return label(a)
  if (k == "bar") return "fill " q("#0c2248d0") " stroke none rectangle 0,0 149,39 fill " q("#e8a628") " rectangle 0,0 149,2 "
  if (k == "card") return "fill " q("#101c30f0") " stroke white stroke-width 2 roundrectangle 1,1 113,90 6,6 stroke none fill " q("#00000080") " rectangle 8,0 57,69 "
  if (k == "tile") {
    split(a, v, " ")
    return "stroke none fill " q(v[1]) " rectangle 0,0 13,59 fill " q(v[2]) " rectangle 0,55 13,59 "
  }
  return ""
}

BEGIN {
  QUOTE = sprintf("%c", 39); x = y = rowh = ncells = nf = na = 0
  # The pad buttons: released fill | pressed fill | pictogram | name (a
  # slash breaks the line).
  split("SWITCH CAMERA SNAP RUN THROW", actions, " ")
  act["SWITCH"] = "#6a3d9a|#452563|switch|SWITCH"
  act["CAMERA"] = "#1d5fa8|#123b6b|camera|CAMERA"
  act["SNAP"] = "#e07b10|#8f4e09|ball|SNAP"
  act["RUN"] = "#2f8f3a|#1c5623|run|RUN"
  act["THROW"] = "#a03030|#651e1e|throw|THROW/AWAY"
  for (i = 1; i <= 5; ++i) {
    cell("button " actions[i], 64, 64, "button", act[actions[i]])
    cell("pressed " actions[i], 64, 64, "pressed", act[actions[i]])
  }
  cell("button KNOCK", 64, 64, "button", "#c05020|#c05020|knock|KNOCK/AWAY")
  cell("button INTERCEPT", 64, 64, "button", "#0f7c8c|#0f7c8c|intercept|INTERCEPT")
  # The choices: fill | pictogram | name. The ball carrier blue, the tackler
  # red, the blocked defender purple.
  split("truck spin juke tackle bighit bull dspin swim blitz kneel cover", moves, " ")
  mv["truck"] = "#1d5fa8|truck|TRUCK"; mv["spin"] = "#1d5fa8|spin|SPIN"; mv["juke"] = "#1d5fa8|juke|JUKE"
  mv["tackle"] = "#c02020|tackle|TACKLE"; mv["bighit"] = "#c02020|bighit|BIG HIT"
  mv["bull"] = "#6a3d9a|bull|BULL"; mv["dspin"] = "#6a3d9a|spin|SPIN"; mv["swim"] = "#6a3d9a|swim|SWIM"
  mv["blitz"] = "#d05010|blitz|BLITZ"; mv["kneel"] = "#2f8f3a|kneel|KNEEL"; mv["cover"] = "#0f7c8c|cover|COVER"
  for (i = 1; i <= 11; ++i) cell("choice " moves[i], 56, 56, "choice", mv[moves[i]])
  newrow()
  # The receivers, live and before the snap, number by number.
  for (live = 1; live >= 0; --live)
    for (n = 1; n <= 5; ++n)
      for (c = 0; c <= 2; ++c)
        cell("receiver " live " " n " " c, 36, 42, "receiver", (live ? "live" : "before") " " c " " n)
  newrow()
  # The pop-up: its panel in three widths, the moves'"'"' names.
  cell("panel 70", 70, 44, "panel"); cell("panel 136", 136, 44, "panel"); cell("panel 204", 204, 44, "panel")
  split("SPIN|TRUCK|JUKE|TACKLE|BIG HIT|BLITZ|BULL RUSH|SWIM|COVER|KNOCK AWAY|INTERCEPT", names, "|")
  for (i = 1; i <= 11; ++i) cell("label " names[i], 140, 28, "label", names[i])
  newrow()
  # Each says whose result it is: the summary draws it under the logo of
  # the human team.
  split("YOU LOSE|TIE GAME|YOU WIN|CHAMPIONS", results, "|")
  for (i = 1; i <= 4; ++i) cell("result " results[i], 128, 32, "result", results[i])
  cell("tv bar", 150, 40, "bar"); cell("tv card", 115, 92, "card")
  # The teams'"'"' tiles, sixteen a row below the rest.
  teams = split(tiles, colours, " ") / 2
  newrow()
  for (t = 0; t < 32; ++t) cell("tile " t, 14, 60, "tile", colours[2 * t + 1] " " colours[2 * t + 2])
  newrow()
  if (y > 512) { print "maneuver_icons.sh: the cells reach " y ", below the picture" > "/dev/stderr"; exit 1 }

  if (mode == "picture") {
    if (teams != 32) { print "maneuver_icons.sh: " teams " team colours, 32 wanted" > "/dev/stderr"; exit 1 }
    for (i = 0; i < ncells; ++i) printf "%s%s%s", at(cx[order[i]], cy[order[i]]), draw(order[i]), done()
    for (i = 0; i < ncells; ++i) if (ck[order[i]] == "result") printf "\n%d %d %s", cx[order[i]], cy[order[i]], ca[order[i]]
    print ""
    exit 0
  }

  # Frames.
  EMPTY = frame("none")
  for (i = 1; i <= 11; ++i) CH[moves[i]] = icon("choice " moves[i])
  for (i = 1; i <= 5; ++i) { BT[actions[i]] = icon("button " actions[i]); PR[actions[i]] = icon("pressed " actions[i]) }
  BT["KNOCK"] = icon("button KNOCK"); BT["INTERCEPT"] = icon("button INTERCEPT")
  for (live = 1; live >= 0; --live)
    for (n = 1; n <= 5; ++n)
      for (c = 0; c <= 2; ++c) RC[live, n, c] = icon("receiver " live " " n " " c)
  # The pop-up panel at 24,6 of the screen; the looping icon over its left end.
  split("70 136 204", widths, " ")
  for (i = 1; i <= 3; ++i) { PANEL[i] = frame("panel " widths[i]); fm(PANEL[i], "panel " widths[i], 24, 6) }
  # Each move: its pictogram in the corner (where the looping icon, when the
  # pop-up has one, covers it), its name on the panel.
  split("dspin truck juke tackle bighit blitz bull swim cover", popicon, " ")
  for (i = 1; i <= 11; ++i) {
    POP[i] = frame("popup " names[i])
    if (i <= 9) fm(POP[i], "choice " popicon[i], 0, 0)
    else fm(POP[i], i == 10 ? "button KNOCK" : "button INTERCEPT", 0, 0)
    fm(POP[i], "label " names[i], 70, 14)
  }
  # The results below the summary'"'"'s 256 x 256 logo.
  for (i = 1; i <= 4; ++i) { RES[i] = frame(results[i]); fm(RES[i], "result " results[i], 176, 264) }
  BAR = frame("tv bar"); fm(BAR, "tv bar", 0, 0); fm(BAR, "tv bar", 150, 0); fm(BAR, "tv bar", 300, 0)
  for (t = 0; t < 32; ++t) {
    CARD[t] = frame("tv card " t); fm(CARD[t], "tv card", 0, 0)
    for (k = 0; k < 3; ++k) fm(CARD[t], "tile " t, 62 + 14 * k, 2)
  }

  # The animations, in the numbers the game draws them by.
  for (i = 0; i < 4; ++i) anim("none " i, af(EMPTY, 1))
  split("truck spin juke tackle bighit bull dspin swim blitz", chosen, " ")
  for (i = 1; i <= 9; ++i) anim("choice " chosen[i], af(CH[chosen[i]], 1))
  anim("none 13", af(EMPTY, 1))
  anim("qte open", af(PANEL[1], 1) af(PANEL[2], 1) af(PANEL[3], 1))
  anim("qte back", af(PANEL[3], 1))
  anim("qte close", af(PANEL[3], 1) af(PANEL[2], 1) af(PANEL[1], 1))
  for (i = 1; i <= 11; ++i) anim("qte " names[i], af(POP[i], 1))
  # Live, by base: the fourth receiver (28), the fifth, the first, the
  # second, the third; before the snap: the fourth (43), the third, the
  # fifth, the first, the second.
  split("4 5 1 2 3", liveorder, " "); split("4 3 5 1 2", beforeorder, " ")
  for (live = 1; live >= 0; --live)
    for (i = 1; i <= 5; ++i)
      for (c = 0; c <= 2; ++c) {
        n = live ? liveorder[i] : beforeorder[i]
        anim("receiver " n (live ? "" : " before the snap") " coverage " c, af(RC[live, n, c], 1))
      }
  anim("choice kneel", af(CH["kneel"], 1))
  split("CAMERA RUN SWITCH THROW SNAP", pairs, " ")
  for (i = 1; i <= 5; ++i) { anim("pressed " pairs[i], af(PR[pairs[i]], 1)); anim("button " pairs[i], af(BT[pairs[i]], 1)) }
  for (i = 1; i <= 4; ++i) anim(tolower(results[i]), af(RES[i], 1))
  anim("button KNOCK AWAY", af(BT["KNOCK"], 1)); anim("button INTERCEPT", af(BT["INTERCEPT"], 1))
  anim("tv bar", af(BAR, 1))
  for (t = 0; t < 32; ++t) anim("tv card " t, af(CARD[t], 1))
  if (na != 108) { print "maneuver_icons.sh: " na " animations, 108 wanted" > "/dev/stderr"; exit 1 }

  print "# Generated by maneuver_icons.sh."
  for (i = 0; i < ncells; ++i) print "module 0 " cx[order[i]] " " cy[order[i]] " " cw[order[i]] " " ch[order[i]]
  for (f = 0; f < nf; ++f)
    printf "frame \"%s\" %d %d %d %d\n%s", fname[f], fl[f] + 0, fr_[f] + 0, ft[f] + 0, fb[f] + 0, fbody[f]
  for (i = 0; i < na; ++i) printf "anim \"%s\"\n%s", aname[i], abody[i]
}' > "$out.tmp" || { rm -f "$out.tmp"; exit 1; }

if [ "$mode" = picture ]; then
  # The result banners, white on red with a white border so that they stand
  # out over any team logo or stadium, their word centred as ImageMagick
  # centres text.
  set -- -size 1024x512 xc:none -draw "$(head -n 1 "$out.tmp")"
  while read -r rx ry word; do
    set -- "$@" \( -size 128x32 xc:none -fill "#c02020" -stroke white -strokewidth 2 -draw "rectangle 1,1 126,30" \
      -stroke none -fill white -font "$font" -pointsize 20 -gravity center -annotate +0+0 "$word" \) \
      -gravity northwest -geometry "+$rx+$ry" -composite
  done <<EOF
$(tail -n +2 "$out.tmp")
EOF
  "$convert" "$@" "PNG32:$out.tmp.png"
  rm -f "$out.tmp"
  mv -f "$out.tmp.png" "$out"
else
  mv -f "$out.tmp" "$out"
fi
