// A definition for display tests: a rectangle (twips) that draws by naming
// its instance on the recording render handler, and instances that count the
// events they receive and can run a hook from advance or unload.
#ifndef QBX_TEST_RECORDING_SHAPE_DEF_H_INCLUDED
#define QBX_TEST_RECORDING_SHAPE_DEF_H_INCLUDED

#include <functional>
#include <string>
#include <vector>

#include "RecordingRenderHandler.h"
#include "character_def.h"
#include "event_id.h"
#include "generic_character.h"

namespace kxswftest
{
class RecordingShapeDef : public kxswf::character_def
{
public:
    RecordingShapeDef(kxswf::player* p, float w = 800, float h = 400) : character_def(p), m_w(w), m_h(h) {}

    void get_bound(kxswf::rect* r) override
    {
        r->x_min = 0;
        r->x_max = m_w;
        r->y_min = 0;
        r->y_max = m_h;
    }
    bool point_test_local(float x, float y) override { return x >= 0 && x <= m_w && y >= 0 && y <= m_h; }
    void display(kxswf::character* ch) override
    {
        if (auto* h = static_cast<RecordingRenderHandler*>(kxswf::get_render_handler()))
            h->note("draw " + std::string(ch->get_name().c_str()));
    }

private:
    float m_w;
    float m_h;
};

//! An instance that writes its events and advances into a shared log.
class EventShape : public kxswf::generic_character
{
public:
    EventShape(kxswf::character_def* def, kxswf::player* p, const char* name, std::vector<std::string>* log, int id = 1)
        : generic_character(def, p, nullptr, id), m_log(log)
    {
        set_name(name);
    }

    bool on_event(const kxswf::event_id& ev) override
    {
        m_log->push_back(std::string(get_name().c_str()) + " " + ev.get_function_name().c_str());
        if (ev.m_id == kxswf::event_id::UNLOAD && on_unload)
            on_unload();
        return false;
    }
    void advance(float) override
    {
        m_log->push_back(std::string(get_name().c_str()) + " advance");
        if (on_advance)
            on_advance();
    }

    std::function<void()> on_advance;
    std::function<void()> on_unload;

private:
    std::vector<std::string>* m_log;
};
} // namespace kxswftest

#endif
