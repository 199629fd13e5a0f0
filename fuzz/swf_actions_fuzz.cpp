// The ActionScript interpreter over untrusted bytecode: the input becomes the
// DoAction of a generated movie and the body of a function that the same
// frame script defines and calls. The movie is read through the tag loop,
// and each of three frames runs its action tags with a small action budget.
#include <cstddef>
#include <cstdint>

#include "lib/swfwriter/SwfWriter.h"
#include "action_buffer.h"
#include "as_environment.h"
#include "kx_file.h"
#include "kx_value_memory.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "smart_ptr.h"

namespace
{
swfwriter::Bytes s_movie;

kxswf::kx_file* open_movie(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_movie.size()), s_movie.data());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 60000)
        return 0;
    using swfwriter::Actions;
    Actions frame;
    frame.define_function("f", {"a"}, Actions());
    frame.push({Actions::Push::integer(1), Actions::Push::integer(1), Actions::Push::str("f")}).op(0x3D).op(0x17);
    swfwriter::Bytes code = frame.bytes();
    // Splice the input in as the function's body and patch its code size:
    // the record is code, length, "f", count, "a", then the size.
    const std::size_t size_at = 3 + 2 + 2 + 2;
    const std::size_t body_at = size_at + 2;
    code[size_at] = static_cast<uint8_t>(size & 0xFF);
    code[size_at + 1] = static_cast<uint8_t>(size >> 8);
    code.insert(code.begin() + body_at, data, data + size);
    code.insert(code.end(), data, data + size);
    code.push_back(0);

    swfwriter::Movie movie;
    for (int f = 0; f < 3; ++f) {
        movie.add(12, code);
        movie.show_frame();
    }
    movie.end();
    s_movie = movie.fws();

    kxswf::register_file_opener_callback(open_movie);
    kxswf::set_action_limit(20000);
    // A movie past 16 MiB, or a stage past 4 MiB, stops as one past the
    // game's bounds would, sooner.
    kxswf::value_account::set_default_limits(16 << 20, 4 << 20);
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        p->action_init();
        kxswf::movie_definition* m = p->create_movie("actions.swf");
        if (m && m->is(kxswf::AS_MOVIE_DEF)) {
            kxswf::movie_def_impl* def = static_cast<kxswf::movie_def_impl*>(m);
            kxswf::as_environment env(p.get_ptr());
            kxswf::smart_ptr<kxswf::as_object> target = new kxswf::as_object(p.get_ptr());
            env.m_target = target.get_ptr();
            for (int f = 0; f < def->get_frame_count() && f < 3; ++f) {
                kxswf::array<kxswf::execute_tag*>& tags = def->get_playlist(f);
                for (int i = 0; i < tags.size(); ++i) {
                    if (tags[i]->is_action_tag())
                        static_cast<kxswf::do_action*>(tags[i])->m_buf.execute(&env);
                }
            }
            env.m_stack.clear();
        }
        p->clear_heap();
    }
    kxswf::set_action_limit(kxswf::DEFAULT_ACTION_LIMIT);
    return 0;
}
