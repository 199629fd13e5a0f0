/*
 * Keeps the application folder in one fixed global buffer. InitAppPath derives it from the running
 * executable's link and SetAppPath takes it ready-made; both store through SetAppPath, so the
 * length test applies to either route.
 */
#include "AppPath.h"

#include <cstring>
#include <unistd.h>

char g_appPath[APP_PATH_SIZE] = {0};

bool SetAppPath(const char* folder)
{
    if (!folder)
        return false;
    const std::size_t len = std::strlen(folder);
    // The longest folder accepted has 511 characters, since the terminator takes the last byte.
    if (len >= APP_PATH_SIZE)
        return false;
    std::memcpy(g_appPath, folder, len + 1);
    return true;
}

bool InitAppPath()
{
    char link[APP_PATH_SIZE];
    // A target that fills the whole buffer may have been cut: refused.
    const ssize_t n = readlink("/proc/self/exe", link, sizeof(link));
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof(link)))
        return false;
    link[n] = 0;
    char* cut = nullptr;
    for (char* p = link; *p; ++p)
        if (*p == '/' || *p == '\\')
            cut = p;
    if (cut)
        cut[1] = 0;
    else
        link[0] = 0;
    return SetAppPath(link);
}
