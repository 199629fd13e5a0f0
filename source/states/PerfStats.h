#ifndef QBX_PERF_STATS_H_INCLUDED
#define QBX_PERF_STATS_H_INCLUDED

#include <cstdint>

//! The development benches' statistics record: seven numbers, the first
//! 2000, that nothing changes.
class PerfStats
{
public:
    static PerfStats* GetInstance();

    int32_t m_values[7] = {2000, 0, 0, 0, 0, 0, 0};
};

#endif
