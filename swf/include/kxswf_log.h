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
//! about geometry it repairs on standard error. While forwarding is on, the
//! reports go to the callback instead.
void log_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_print_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

//! A movie stopped at one of this build's bounds (a script's budget, the
//! longest string, what a movie may hold): while forwarding is on, an error
//! message as any other; otherwise a line on standard error, when `first`
//! says the movie has not been told of this bound before, so that a host
//! that reads no messages still learns once why its movie stopped.
void log_limit(bool first, const char* format, ...) __attribute__((format(printf, 2, 3)));

//! Stores the callback; it receives the messages only while forwarding is on.
void register_log_callback(log_callback callback);
//! Off by default: tests and tools switch it on to read the messages.
void set_log_forwarding(bool on);
//! Where tools and tests read the player's messages: installs the callback
//! and turns forwarding on; null turns it off again. The game installs none.
void set_log_sink(log_callback sink);

//! Receives the text of every script trace() (without a line end). The game
//! installs none, so its traces go nowhere.
typedef void (*trace_sink)(const char* text);
void set_trace_sink(trace_sink sink);
trace_sink get_trace_sink();

//! The initial callback; does nothing.
void standard_logger(bool error, const char* text);
} // namespace kxswf

#endif
