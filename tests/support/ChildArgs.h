// The argument and environment vectors of a program a test starts, built
// before the fork or spawn: between fork and exec a copy of a program with
// threads may only make system calls, so nothing there may allocate.
#ifndef QBX_TESTS_CHILD_ARGS_H_INCLUDED
#define QBX_TESTS_CHILD_ARGS_H_INCLUDED

#include <string>
#include <vector>

extern char** environ;

namespace childargs
{

//! The strings as a null-terminated array for argv or envp. The array points
//! into the strings, which must outlive it.
inline std::vector<char*> cStrings(const std::vector<std::string>& items)
{
    std::vector<char*> array;
    array.reserve(items.size() + 1);
    for (const std::string& s : items)
        array.push_back(const_cast<char*>(s.c_str()));
    array.push_back(nullptr);
    return array;
}

//! This process's environment, one "NAME=value" entry a string.
inline std::vector<std::string> environment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    return env;
}

} // namespace childargs

#endif
