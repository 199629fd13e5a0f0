/*
 * Interface for logging narrow or wide text, filtered by a severity threshold that can change at
 * run time.
 */
#ifndef VDR_I_LOGGER_H_INCLUDED
#define VDR_I_LOGGER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{

//! Log levels; a logger drops every text below its own level.
enum ELOG_LEVEL
{
    ELL_INFORMATION = 0,
    ELL_WARNING = 1,
    ELL_ERROR = 2,
    // As the logger's level, 3 drops the other three, since 0, 1 and 2 lie below it.
    ELL_NONE = 3
};

class ILogger : public virtual IReferenceCounted
{
public:
    virtual ~ILogger() {}
    virtual ELOG_LEVEL getLogLevel() const = 0;
    virtual void setLogLevel(ELOG_LEVEL ll) = 0;
    // Leaving out ll means information, so a logger at ELL_WARNING drops the text (0 < 1).
    virtual void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
    virtual void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) = 0;
};

} // namespace vdr

#endif
