#include "Logs.h"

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

void Logs::debug(const char*) {}

void Logs::trace(const char*, const char*) {}
