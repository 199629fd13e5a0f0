#ifndef KXSWF_KX_TIMER_H_INCLUDED
#define KXSWF_KX_TIMER_H_INCLUDED

#include <cstdint>

namespace kxswf
{
namespace kx_timer
{
// Tick counts are microseconds; this build has no tick source, so both tick
// clocks read 0.
uint64_t get_ticks();
double ticks_to_seconds(uint64_t ticks);
uint64_t get_profile_ticks();
double profile_ticks_to_seconds(uint64_t ticks);
double profile_ticks_to_milliseconds(uint64_t ticks);

// Calendar times are seconds since the epoch; the fields are local time.
uint64_t get_systime();
//! The calendar time in milliseconds.
uint64_t get_time(uint64_t t);
//! Calendar times have no milliseconds: always 0.
int get_milli(uint64_t t);
//! Years since 1900.
int get_year(uint64_t t);
int get_fullyear(uint64_t t);
//! 0 to 11.
int get_month(uint64_t t);
//! Day of the month, 1 to 31.
int get_date(uint64_t t);
//! Day of the week, Sunday 0.
int get_day(uint64_t t);
int get_hours(uint64_t t);
int get_minutes(uint64_t t);
int get_seconds(uint64_t t);
} // namespace kx_timer
} // namespace kxswf

#endif
