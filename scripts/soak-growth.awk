# The limits of scripts/soak on the heap of the game's rounds, read from
# qbxdrive's lines "front end N: resident R kB, heap H bytes" and "front end
# N keeps: decode buffers B bytes, match objects M bytes". Front end 1 is the
# one before any match, 2 the one the first match comes back to, 3 on those
# of the later matches; the run plays `rounds` matches (-v rounds=N, default
# 5), so front ends 1 to rounds + 1 must all be there. A later match's growth
# is the heap's, front end to front end, less the decode buffers made
# meanwhile. It prints what it measured and exits 1 when a front end is
# missing or a limit is broken:
#  - no later match may grow by more than 0.8 % of front end 2's heap. A
#    later match may take a path for the first time (the first overtime, a
#    return or a penalty the earlier matches did not have) and keep what
#    that path makes, 100 to 400 kB once, and front end 2 holds about 50 MB.
#    A leak of one match's objects (700 kB) shows at once.
#  - the smallest growth of a later match may be no more than 0.08 % of
#    front end 2's heap (about 40 kB). A leak that comes back with every
#    match raises every match's growth, the smallest one too, where a path
#    taken for the first time raises one match's. The soak's own run (seed
#    1, build-test/) grows by 31.5, 33.5, 130.5 (its fourth match takes new
#    paths) and 7.8 kB in its matches 2 to 5, and by 7.6, 79.5, 0.0, 3.0 and
#    11.0 kB in five more; release runs of eight matches (seeds 2, 3 and 4)
#    by at least 8.6, 14.2 and 14.7 kB in their matches 2 to 5: no run grows
#    steadily. A steady 50 kB a match, 50 MB over a thousand matches, fails.
BEGIN { if (rounds == "") rounds = 5 }
/^qbxdrive: front end [0-9]+:/ { heap[$4 + 0] = $9 }
/^qbxdrive: front end [0-9]+ keeps:/ { buffers[$4 + 0] = $8; objects[$4 + 0] = $12 }
END {
  last = rounds + 1
  whole = rounds >= 3
  for (n = 1; n <= last; ++n) if (!(n in heap) || !(n in buffers)) whole = 0
  if (!whole) {
    printf "soak: the front ends before the first match and after each of the %d matches not all reached\n", rounds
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

  largest = smallest = 3
  for (n = 3; n <= last; ++n) {
    g[n] = (heap[n] - heap[n - 1]) - (buffers[n] - buffers[n - 1])
    if (g[n] > g[largest]) largest = n
    if (g[n] < g[smallest]) smallest = n
  }
  one_limit = 0.008 * heap[2]
  steady_limit = 0.0008 * heap[2]
  printf "soak: the largest growth of a later match: %+d bytes, to front end %d (%+.3f %% of front end 2; limit %+.3f %%)\n",
         g[largest], largest, 100 * g[largest] / heap[2], 0.8
  printf "soak: the smallest growth of a later match: %+d bytes, to front end %d (%+.3f %% of front end 2; limit %+.3f %%)\n",
         g[smallest], smallest, 100 * g[smallest] / heap[2], 0.08
  bad = 0
  if (g[largest] > one_limit) {
    printf "soak: a leak: the match before front end %d kept more than a path taken for the first time does\n", largest
    bad = 1
  }
  if (g[smallest] > steady_limit) {
    print "soak: a leak: the heap grows with every match"
    bad = 1
  }
  exit bad
}
