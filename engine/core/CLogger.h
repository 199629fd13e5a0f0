#ifndef VDR_C_LOGGER_H_INCLUDED
#define VDR_C_LOGGER_H_INCLUDED

#include "IEventReceiver.h"
#include "ILogger.h"

namespace vdr
{

//! Offers every text to the event receiver as a log event first and prints it
//! when the receiver does not absorb it.
class CLogger : public ILogger
{
public:
    explicit CLogger(IEventReceiver* r);

    ELOG_LEVEL getLogLevel() const override;
    void setLogLevel(ELOG_LEVEL ll) override;
    void log(const c8* text, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll = ELL_INFORMATION) override;
    void log(const wchar_t* text, ELOG_LEVEL ll = ELL_INFORMATION) override;

    void setReceiver(IEventReceiver* r);

private:
    ELOG_LEVEL LogLevel;
    IEventReceiver* Receiver;
};

} // namespace vdr

#endif
