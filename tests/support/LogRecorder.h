/*
 * Swaps the global os::Printer logger for one that reports to this object, keeps each text and its
 * level at the same index of two vectors, and puts the earlier logger back on destruction.
 * Recorders that overlap must end in reverse order of creation, or a released logger becomes the
 * global one.
 */
#ifndef QBX_TEST_LOG_RECORDER_H_INCLUDED
#define QBX_TEST_LOG_RECORDER_H_INCLUDED

#include <string>
#include <vector>

#include "CLogger.h"
#include "IEventReceiver.h"
#include "os.h"

namespace vdrtest
{

using namespace vdr;

//! Collects every log text (with its level) while it lives.
class LogRecorder : public vdr::IEventReceiver
{
public:
    LogRecorder() : Logger(new (EMH_DEFAULT) CLogger(this))
    {
        Previous = os::Printer::Logger;
        os::Printer::Logger = Logger;
    }
    ~LogRecorder() override
    {
        // The global pointer is restored first so that it never refers to the logger released
        // next.
        os::Printer::Logger = Previous;
        Logger->drop();
    }
    bool OnEvent(const SEvent& e) override
    {
        if (e.EventType == EET_LOG_TEXT_EVENT) {
            Texts.push_back(e.LogEvent.Text);
            Levels.push_back(e.LogEvent.Level);
        }
        return true;
    }
    int count(const std::string& part) const
    {
        // Counts the texts that contain part, not its occurrences; an empty part matches every
        // text.
        int n = 0;
        for (const std::string& t : Texts)
            n += t.find(part) != std::string::npos;
        return n;
    }
    bool contains(const std::string& part) const { return count(part) > 0; }
    ELOG_LEVEL levelOf(const std::string& part) const
    {
        for (size_t i = 0; i < Texts.size(); ++i)
            if (Texts[i].find(part) != std::string::npos)
                return Levels[i];
        return ELL_NONE;
    }
    std::string all() const
    {
        std::string s;
        for (const std::string& t : Texts)
            s += t + "\n";
        return s;
    }

    std::vector<std::string> Texts;
    std::vector<ELOG_LEVEL> Levels;

private:
    CLogger* Logger;
    ILogger* Previous;
};

} // namespace vdrtest

#endif
