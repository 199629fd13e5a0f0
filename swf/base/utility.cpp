/*
 * Supplies an empty hook that never reads its arguments, so null is fine.
 */
#include "utility.h"

void dump_memory_stats(const char*, int, const char*) {}
