// The game's data set a benchmark reads: QBX_DATA, else the build's own
// (QBX_BENCH_DATA, defined for the benchmarks that read it), with a final '/'.
#ifndef QBX_BENCH_DATA_FOLDER_H_INCLUDED
#define QBX_BENCH_DATA_FOLDER_H_INCLUDED

#include <cstdlib>
#include <string>

inline const std::string& BenchDataFolder()
{
    static const std::string f = [] {
        const char* env = std::getenv("QBX_DATA");
        std::string d = env ? env : QBX_BENCH_DATA;
        if (d.empty() || d.back() != '/')
            d += '/';
        return d;
    }();
    return f;
}

#endif
