// Runs a program as a child process and reads from the kernel's account of
// it the most memory it held: its largest resident size, or that of a
// program it waited for (a shell's pipeline), for the suites that check a
// tool holds no more of its input than the work needs.
#ifndef QBX_TEST_HELD_RUN_H_INCLUDED
#define QBX_TEST_HELD_RUN_H_INCLUDED

#include <cstdio>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace heldrun
{
struct result
{
    int status = -1;     //!< the exit status, -1 when a signal ended it
    long kilobytes = -1; //!< the largest resident size
    std::string out;     //!< what it wrote to its standard output
};

//! The kernel counts what a process held before its exec too: a child
//! forked from the suite starts with the suite's own pages. The program is
//! therefore started from a small interpreter of its own, which reports
//! what the program held.
const char* const TRAMPOLINE = R"(import os, sys
out, report, args = sys.argv[1], sys.argv[2], sys.argv[3:]
pid = os.fork()
if pid == 0:
    try:
        fd = os.open(out, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        os.dup2(fd, 1)
        os.execv(args[0], args)
    finally:
        os._exit(127)
_, status, use = os.wait4(pid, 0)
with open(report, "w") as f:
    f.write("%d %d\n" % (os.waitstatus_to_exitcode(status), use.ru_maxrss))
)";

//! Runs words[0] with the rest as its arguments, its standard output into
//! the file out_path (and the report beside it), within the seconds given.
inline result run(const std::vector<std::string>& words, const std::string& out_path, int timeout_seconds = 300)
{
    const std::string report = out_path + ".held";
    std::vector<std::string> args = {"-c", TRAMPOLINE, out_path, report};
    args.insert(args.end(), words.begin(), words.end());
    const toolrun::result t = toolrun::run("/usr/bin/python3", args, out_path + ".trampoline", timeout_seconds);
    result r;
    int status = -1;
    long kilobytes = -1;
    if (t.status != 0 || std::sscanf(toolrun::read_file(report).c_str(), "%d %ld", &status, &kilobytes) != 2)
        return r;
    r.status = status < 0 ? -1 : status;
    r.kilobytes = kilobytes;
    r.out = toolrun::read_file(out_path);
    return r;
}
} // namespace heldrun

#endif
