#ifndef QBX_TESTS_GEOMETRY_SHELL_COMMAND_H_INCLUDED
#define QBX_TESTS_GEOMETRY_SHELL_COMMAND_H_INCLUDED

#include <cstdio>
#include <string>

//! The standard output of a shell command and whether it exited with 0.
inline bool run_command(const std::string& command, std::string* out)
{
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return false;
    char buffer[4096];
    size_t n;
    out->clear();
    while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0)
        out->append(buffer, n);
    return pclose(p) == 0;
}

//! Whether a program is on the path.
inline bool have_program(const std::string& name)
{
    std::string out;
    return run_command("command -v " + name + " >/dev/null 2>&1", &out);
}

#endif
