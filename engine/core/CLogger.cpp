/*
 * Drops texts below LogLevel and funnels the hint and wide-character overloads into the plain log,
 * the one place that talks to the receiver and the printer.
 */
#include "CLogger.h"

#include "os.h"
#include "vdrString.h"

namespace vdr
{

CLogger::CLogger(IEventReceiver* r) : LogLevel(ELL_INFORMATION), Receiver(r) {}

ELOG_LEVEL CLogger::getLogLevel() const
{
    return LogLevel;
}

void CLogger::setLogLevel(ELOG_LEVEL ll)
{
    LogLevel = ll;
}

void CLogger::log(const c8* text, ELOG_LEVEL ll)
{
    if (ll < LogLevel)
        return;
    if (Receiver) {
        SEvent event;
        event.EventType = EET_LOG_TEXT_EVENT;
        // The receiver gets a bare pointer. From the other overloads it points into a local string
        // that dies on return, so a receiver that keeps the text must copy it.
        event.LogEvent.Text = text;
        event.LogEvent.Level = ll;
        if (Receiver->OnEvent(event))
            return;
    }
    os::Printer::print(text);
}

void CLogger::log(const c8* text, const c8* hint, ELOG_LEVEL ll)
{
    // Testing the level here as well spares building a string that the plain log would discard.
    if (ll < LogLevel)
        return;
    core::stringc s = text;
    s += ": ";
    s.append(hint);
    log(s.c_str(), ll);
}

void CLogger::log(const wchar_t* text, ELOG_LEVEL ll)
{
    if (ll < LogLevel)
        return;
    const core::stringc s = text;
    log(s.c_str(), ll);
}

void CLogger::log(const wchar_t* text, const wchar_t* hint, ELOG_LEVEL ll)
{
    if (ll < LogLevel)
        return;
    const core::stringc s1 = text;
    const core::stringc s2 = hint;
    log(s1.c_str(), s2.c_str(), ll);
}

void CLogger::setReceiver(IEventReceiver* r)
{
    Receiver = r;
}

} // namespace vdr
