/*
 * Hands out one shared record, built on the first call.
 */
#include "PerfStats.h"

PerfStats* PerfStats::GetInstance()
{
    static PerfStats instance;
    return &instance;
}
