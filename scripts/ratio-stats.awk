# Medians of benchmark ratio lines, shared by scripts/bench-ratios and
# scripts/bench-compare. Input: one line per ratio line of a run,
#   <side> <run> ratio <name> <value> (goal <g>)
# where side is "-" for a single build, or "before" and "now", and run numbers
# the program's runs; a name given twice in one run keeps its last value.
# Output, per ratio name in the order first seen:
#   single build: ratio <name> <median> (goal <g>) runs <n>, range <lo>-<hi>
#   two builds:   the median and range of each side, their quotient now /
#                 before, and SLOWER (or faster) when each side's median lies
#                 outside the other side's range (a change larger than the
#                 run-to-run spread of both), given flag_runs (-v) or more runs
#                 on each side; with fewer, two equal programs pass that test
#                 too often for the flag to mean anything.

function sorted_stats(side, key,    m, i, j, x, a) {
  m = n[side, key]
  for (i = 0; i < m; ++i) a[i] = v[side, key, i]
  for (i = 1; i < m; ++i) { x = a[i]; for (j = i - 1; j >= 0 && a[j] > x; --j) a[j + 1] = a[j]; a[j + 1] = x }
  runs[side] = m
  if (m == 0) return
  lo[side] = a[0]; hi[side] = a[m - 1]
  med[side] = m % 2 ? a[int(m / 2)] : (a[m / 2 - 1] + a[m / 2]) / 2
}

# Three significant digits below 0.1, three decimals above.
function fmt(x) { return (x >= 0.1 || x == 0) ? sprintf("%.3f", x) : sprintf("%.3g", x) }

BEGIN { if (flag_runs == "") flag_runs = 5 }

{
  side = $1; run = $2; key = $4; value = $5 + 0
  g = $7; sub(/\)$/, "", g); goal[key] = g
  if ((side, key, run) in slot) {
    v[side, key, slot[side, key, run]] = value
  } else {
    slot[side, key, run] = n[side, key] + 0
    v[side, key, n[side, key]++] = value
  }
  sides[side] = 1
  if (!(key in seen)) { seen[key] = 1; order[++count] = key }
}

END {
  for (k = 1; k <= count; ++k) {
    key = order[k]
    if ("-" in sides) {
      sorted_stats("-", key)
      flag = (med["-"] > goal[key] + 0) ? "  ABOVE GOAL" : ""
      printf "ratio %s %s (goal %s) runs %d, range %s-%s%s\n", key, fmt(med["-"]), goal[key], runs["-"], fmt(lo["-"]),
             fmt(hi["-"]), flag
      continue
    }
    sorted_stats("before", key)
    sorted_stats("now", key)
    if (runs["before"] == 0 || runs["now"] == 0) {
      printf "%-44s only %s\n", key, runs["before"] ? "before" : "now"
      continue
    }
    q = med["before"] > 0 ? med["now"] / med["before"] : 0
    flag = ""
    if (runs["before"] >= flag_runs && runs["now"] >= flag_runs) {
      if (med["now"] > hi["before"] && med["before"] < lo["now"]) flag = "  SLOWER"
      else if (med["now"] < lo["before"] && med["before"] > hi["now"]) flag = "  faster"
    }
    if (med["now"] > goal[key] + 0) flag = flag "  ABOVE GOAL"
    printf "%-44s before %8s (%s-%s)  now %8s (%s-%s)  now/before %6.2f  goal %s%s\n", key, fmt(med["before"]),
           fmt(lo["before"]), fmt(hi["before"]), fmt(med["now"]), fmt(lo["now"]), fmt(hi["now"]), q, goal[key], flag
  }
}
