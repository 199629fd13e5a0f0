/*
 * Turns seconds since the epoch into local calendar fields and scales tick counts to seconds or
 * milliseconds. The getters from get_year to get_seconds go through local_fields, which converts
 * afresh on every call, so no state is kept between them.
 */
#include "kx_timer.h"

#include <ctime>

namespace kxswf
{
namespace kx_timer
{
namespace
{
std::tm local_fields(uint64_t t)
{
    const std::time_t value = static_cast<std::time_t>(t);
    std::tm fields = {};
    // Fills the caller's own struct, where localtime would share one static result between
    // threads.
    localtime_r(&value, &fields);
    return fields;
}
} // namespace

uint64_t get_ticks()
{
    return 0;
}

double ticks_to_seconds(uint64_t ticks)
{
    return static_cast<double>(ticks) / 1000000.0;
}

uint64_t get_profile_ticks()
{
    return 0;
}

double profile_ticks_to_seconds(uint64_t ticks)
{
    return static_cast<double>(ticks) / 1000000.0;
}

double profile_ticks_to_milliseconds(uint64_t ticks)
{
    // Microseconds to milliseconds: 1500 ticks give 1.5.
    return static_cast<double>(ticks) / 1000.0;
}

uint64_t get_systime()
{
    return static_cast<uint64_t>(std::time(nullptr));
}

uint64_t get_time(uint64_t t)
{
    return t * 1000;
}

int get_milli(uint64_t)
{
    return 0;
}

int get_year(uint64_t t)
{
    return local_fields(t).tm_year;
}

int get_fullyear(uint64_t t)
{
    // tm_year counts from 1900, so 124 becomes 2024.
    return get_year(t) + 1900;
}

int get_month(uint64_t t)
{
    return local_fields(t).tm_mon;
}

int get_date(uint64_t t)
{
    return local_fields(t).tm_mday;
}

int get_day(uint64_t t)
{
    return local_fields(t).tm_wday;
}

int get_hours(uint64_t t)
{
    return local_fields(t).tm_hour;
}

int get_minutes(uint64_t t)
{
    return local_fields(t).tm_min;
}

int get_seconds(uint64_t t)
{
    return local_fields(t).tm_sec;
}
} // namespace kx_timer
} // namespace kxswf
