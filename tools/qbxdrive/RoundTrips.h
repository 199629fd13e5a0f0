// Repeated matches in one run of qbxdrive, for the soak: QBXDRIVE_ROUNDS=n
// plays n matches, each from the front end's quick play back to the front
// end, and prints the process's memory at every front end it reaches.
#ifndef QBX_ROUND_TRIPS_H_INCLUDED
#define QBX_ROUND_TRIPS_H_INCLUDED

//! Matches to play in the run (QBXDRIVE_ROUNDS, default 1).
int RoundTripsWanted();
//! Prints "qbxdrive: front end N: resident R kB, heap H bytes" for the N-th
//! front end reached (1 before the first match), and "qbxdrive: front end N
//! keeps: decode buffers B bytes, match objects M bytes": what the run holds
//! for every later match (the decode buffers made so far; the objects the
//! first match makes, 0 before it).
void NoteFrontEndMemory(int frontEnd);

#endif
