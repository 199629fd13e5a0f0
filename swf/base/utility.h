#ifndef KXSWF_UTILITY_H_INCLUDED
#define KXSWF_UTILITY_H_INCLUDED

//! Memory-statistics hook; this build keeps no statistics.
void dump_memory_stats(const char* from, int line, const char* label);

#endif
