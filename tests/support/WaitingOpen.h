// An open that a pipe in a file's place would hold until another program came
// to its other end, run so that the test ends either way.
#ifndef QBX_TESTS_WAITING_OPEN_H_INCLUDED
#define QBX_TESTS_WAITING_OPEN_H_INCLUDED

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace waitingopen
{
//! Runs open on a thread of its own; when it has not ended after five
//! seconds, opens each pipe at its other ends until it does. True when it
//! had to be let through so: it waited for the pipe.
inline bool waited(const std::function<void()>& open, const std::vector<std::string>& pipes)
{
    auto opened = std::async(std::launch::async, open);
    bool waited = false;
    while (opened.wait_for(std::chrono::seconds(waited ? 1 : 5)) != std::future_status::ready) {
        waited = true;
        for (const std::string& pipe : pipes)
            for (int mode : {O_RDONLY, O_WRONLY}) {
                const int fd = ::open(pipe.c_str(), mode | O_NONBLOCK);
                if (fd >= 0)
                    close(fd);
            }
    }
    opened.get();
    return waited;
}
} // namespace waitingopen

#endif
