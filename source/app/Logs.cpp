/*
 * Writes each message to standard output through stdio and ends it with a newline; debug and trace
 * drop theirs.
 */
#include "Logs.h"

#include <cstdarg>
#include <cstdio>

void Logs::warning(const char* text)
{
    std::printf("WARNING: %s\n", text);
}

void Logs::error(const char* text)
{
    std::printf("ERROR: %s\n", text);
}

void Logs::info(const char* text)
{
    std::puts(text);
}

void Logs::infof(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // vprintf adds no newline, unlike the puts in info.
    std::putchar('\n');
}

void Logs::debug(const char*) {}

void Logs::trace(const char*, const char*) {}
