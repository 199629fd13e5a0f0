// Runs a program as a child process and reads from the kernel's account of
// it the most memory it held: its largest resident size, or that of a
// program it waited for (a shell's pipeline), for the suites that check a
// tool holds no more of its input than the work needs.
#ifndef QBX_TEST_HELD_RUN_H_INCLUDED
#define QBX_TEST_HELD_RUN_H_INCLUDED

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ChildArgs.h"
#include "ToolRun.h"

namespace heldrun
{
struct result
{
    int status = -1;     //!< the exit status, -1 when a signal ended it
    long kilobytes = -1; //!< the largest resident size
    std::string out;     //!< what it wrote to its standard output
};

//! Runs words[0] with the rest as its arguments, its standard output into
//! the file out_path.
inline result run(const std::vector<std::string>& words, const std::string& out_path)
{
    // Everything the child needs is made before the fork.
    const std::vector<char*> argv = childargs::cStrings(words);
    result r;
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (child < 0 || wait4(child, &status, 0, &use) != child)
        return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.kilobytes = use.ru_maxrss;
    r.out = toolrun::read_file(out_path);
    return r;
}
} // namespace heldrun

#endif
