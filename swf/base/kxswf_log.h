#ifndef KXSWF_LOG_H_INCLUDED
#define KXSWF_LOG_H_INCLUDED

namespace kxswf
{
typedef void (*log_callback)(bool error, const char* text);

//! The player's log entry points. Messages are accepted and discarded: the
//! build does not print the player's diagnostics, unless forwarding is on.
void log_msg(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

//! Lines the player prints in every build, as printf would: its reports on
//! standard output (the file callbacks' "try to load file"), its complaints
//! about geometry it repairs on standard error.
void log_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_print_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

//! Stores the callback; it receives the messages only while forwarding is on.
void register_log_callback(log_callback callback);
//! Off by default: tests and tools switch it on to read the messages.
void set_log_forwarding(bool on);
//! The initial callback; does nothing.
void standard_logger(bool error, const char* text);
} // namespace kxswf

#endif
