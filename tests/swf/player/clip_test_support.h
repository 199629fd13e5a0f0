// Playing movies written by the SWF writer: a test definition tag whose
// rectangles draw on the recording render handler, the trace lines of the
// movie's scripts, and native calls of clip methods.
#ifndef QBX_CLIP_TEST_SUPPORT_H_INCLUDED
#define QBX_CLIP_TEST_SUPPORT_H_INCLUDED

#include <string>
#include <vector>

#include "RecordingRenderHandler.h"
#include "RecordingShapeDef.h"
#include "as_function.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "root.h"
#include "sprite_instance.h"
#include "stream.h"
#include "tag_loaders.h"

namespace clip_test
{
using namespace kxswf;
using player_test::Bytes;
namespace sw = swfwriter;

//! Tag code of the test rectangle: u16 id, u16 width and u16 height (twips).
const int RECT_TAG = 900;

inline void rect_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    const int w = in->read_u16();
    const int h = in->read_u16();
    m->add_character(id, new (swf::MEMHINT_DEFAULT) kxswftest::RecordingShapeDef(m->get_player(), w, h));
}

inline Bytes rect_tag(int id, int w = 200, int h = 200)
{
    sw::BitWriter b;
    b.u16(id);
    b.u16(w);
    b.u16(h);
    return b.data();
}

inline Bytes place(int id, int depth, const std::string& name = "", const sw::Matrix* m = nullptr)
{
    sw::Placement p;
    p.id = id;
    p.depth = depth;
    p.name = name;
    if (m) {
        p.has_matrix = true;
        p.matrix = *m;
    }
    return sw::place_object_2(p);
}

inline Bytes move(int depth, const sw::Matrix& m)
{
    sw::Placement p;
    p.depth = depth;
    p.move = true;
    p.has_matrix = true;
    p.matrix = m;
    return sw::place_object_2(p);
}

inline Bytes trace(const std::string& text)
{
    sw::Actions a;
    a.push({sw::Actions::Push::str(text)}).trace().end();
    return sw::do_action(a);
}

//! The trace lines of the running test.
inline std::vector<std::string>& traces()
{
    static std::vector<std::string> lines;
    return lines;
}

//! A player with the movie loaded and instantiated; traces collected.
struct Played
{
    smart_ptr<player> p;
    smart_ptr<root> r;

    explicit Played(const sw::Movie& m, int version_unused = 0)
    {
        (void)version_unused;
        traces().clear();
        set_trace_sink([](const char* text) { traces().push_back(text); });
        player_test::MemoryFiles& files = player_test::MemoryFiles::reset();
        files.files["clip.swf"] = m.fws();
        p = new player;
        p->action_init();
        ensure_loaders_registered();
        register_tag_loader(RECT_TAG, rect_loader);
        r = p->load_file("clip.swf");
    }
    ~Played()
    {
        set_trace_sink(nullptr);
        r = nullptr;
        p->clear_heap();
        p = nullptr;
    }

    sprite_instance* movie() const { return static_cast<sprite_instance*>(r->get_root_movie()); }
    //! The child of a clip by instance name.
    static character* child(sprite_instance* clip, const char* name)
    {
        return clip->get_display_list().get_character_by_name(name);
    }
    //! The names of a clip's children in depth order.
    static std::string names(sprite_instance* clip)
    {
        std::string out;
        display_list& dl = clip->get_display_list();
        for (int i = 0; i < dl.size(); ++i)
            out += std::string(i ? " " : "") + dl.get_character(i)->get_name().c_str();
        return out;
    }
    std::string traced() const
    {
        std::string out;
        for (const std::string& t : traces())
            out += (out.empty() ? "" : " ") + t;
        return out;
    }
};

//! Calls a clip's member function natively with the given arguments.
inline as_value call(sprite_instance* clip, const char* name, const std::vector<as_value>& args)
{
    as_value method;
    clip->get_member(kx_stringi(name), &method);
    as_environment* env = clip->get_environment();
    for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
        env->push(args[i]);
    const as_value result =
        call_method(method, env, as_value(clip), static_cast<int>(args.size()), env->m_stack.size() - 1);
    env->m_stack.resize(env->m_stack.size() - static_cast<int>(args.size()));
    return result;
}
} // namespace clip_test

#endif
