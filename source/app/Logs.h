#ifndef QBX_LOGS_H_INCLUDED
#define QBX_LOGS_H_INCLUDED

//! The game's log lines, on standard output.
class Logs
{
public:
    //! "WARNING: <text>"
    static void warning(const char* text);
    //! "ERROR: <text>"
    static void error(const char* text);
    //! The text as it stands.
    static void info(const char* text);
    //! info with a printf format.
    static void infof(const char* format, ...) __attribute__((format(printf, 1, 2)));
    //! Silent in this build.
    static void debug(const char* text);
    static void trace(const char* category, const char* text);
};

#endif
