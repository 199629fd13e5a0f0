#ifndef VDR_ASSERT_H_INCLUDED
#define VDR_ASSERT_H_INCLUDED

#include <cstdio>
#include <cstdlib>

//! VDR_ASSERT(condition): in a debug build a false condition prints the file,
//! the line and the condition on standard error and aborts; in a release build
//! (NDEBUG) it compiles to nothing and the condition is not evaluated. For
//! invariants of the engine and the game, never for checks of outside data.
#ifdef NDEBUG
#define VDR_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define VDR_ASSERT(condition)                                                                                          \
    ((condition) ? static_cast<void>(0) : ::vdr::assertionFailed(__FILE__, __LINE__, #condition))

namespace vdr
{
[[noreturn]] inline void assertionFailed(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
} // namespace vdr
#endif

#endif
