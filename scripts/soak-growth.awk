# The limits of scripts/soak on the heap of the game's rounds, read from
# qbxdrive's lines "front end N: resident R kB, heap H bytes" and "front end
# N keeps: decode buffers B bytes, match objects M bytes". Front end 1 is the
# one before any match, 2 the one the first match comes back to, 3 on those
# of the later matches. A later match's growth is the heap's, front end to
# front end, less the decode buffers made meanwhile. It prints what it
# measured and exits 1 when a front end is missing or a limit is broken:
#  - no later match may grow by more than 0.8 % of front end 2's heap. A
#    later match may take a path for the first time (the first overtime, a
#    return or a penalty the earlier matches did not have) and keep what
#    that path makes, 100 to 400 kB once; matches that take no new path add
#    8 to 65 kB (release runs of seven matches over six seeds), and front end
#    2 holds about 50 MB. A leak of one match's objects (700 kB) shows at
#    once.
#  - the growth from front end 2 to the last, with the largest growth of one
#    match counted as the next largest one (that match may have taken a new
#    path), may be no more than 0.25 % of front end 2's heap: a leak that
#    comes back with every match adds up over them.
/^qbxdrive: front end [0-9]+:/ { heap[$4 + 0] = $9 }
/^qbxdrive: front end [0-9]+ keeps:/ { buffers[$4 + 0] = $8; objects[$4 + 0] = $12 }
END {
  last = 0
  for (n in heap) if (n + 0 > last) last = n + 0
  whole = last >= 4
  for (n = 1; n <= last; ++n) if (!(n in heap) || !(n in buffers)) whole = 0
  if (!whole) {
    print "soak: the front ends before the first match, after it and after two later ones not all reached"
    exit 1
  }
  printf "soak: heap at front end 1 (before any match) %d bytes, decode buffers %d bytes\n", heap[1], buffers[1]
  for (n = 2; n <= last; ++n)
    printf "soak: front end %d: heap %d bytes, decode buffers %d bytes, match objects %d bytes; %+d bytes since front end %d\n",
           n, heap[n], buffers[n], objects[n], heap[n] - heap[n - 1], n - 1
  once = heap[2] - heap[1]
  printf "soak: the first match's one-time cost: %+d bytes (%+.2f %% of front end 1), of which decode buffers %d and match objects %d bytes\n",
         once, 100 * once / heap[1], buffers[2] - buffers[1], objects[2]
  growth = (heap[last] - heap[2]) - (buffers[last] - buffers[2])
  printf "soak: growth from front end 2 to %d over %d matches: %+d bytes besides %d bytes of new decode buffers (%+.3f %% of front end 2)\n",
         last, last - 2, growth, buffers[last] - buffers[2], 100 * growth / heap[2]

  largest = 3
  for (n = 3; n <= last; ++n) {
    g[n] = (heap[n] - heap[n - 1]) - (buffers[n] - buffers[n - 1])
    if (g[n] > g[largest]) largest = n
  }
  seen = 0
  for (n = 3; n <= last; ++n)
    if (n != largest && (!seen || g[n] > next_largest)) { next_largest = g[n]; seen = 1 }
  counted = growth - g[largest] + next_largest
  one_limit = 0.008 * heap[2]
  all_limit = 0.0025 * heap[2]
  printf "soak: the largest growth of a later match: %+d bytes, to front end %d (%+.3f %% of front end 2; limit %+.3f %%)\n",
         g[largest], largest, 100 * g[largest] / heap[2], 0.8
  printf "soak: growth from front end 2 to %d with that match counted as the next largest: %+d bytes (%+.3f %% of front end 2; limit %+.3f %%)\n",
         last, counted, 100 * counted / heap[2], 0.25
  bad = 0
  if (g[largest] > one_limit) {
    printf "soak: a leak: the match before front end %d kept more than a path taken for the first time does\n", largest
    bad = 1
  }
  if (counted > all_limit) {
    print "soak: a leak: the heap grows with every match"
    bad = 1
  }
  exit bad
}
