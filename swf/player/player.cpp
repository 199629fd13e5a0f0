#include "player.h"

#include <cstdio>

#include "kx_random.h"
#include "kx_timer.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "tag_loaders.h"

namespace kxswf
{
int player::s_player_count = 0;

std::mutex& player::get_shared_tables_mutex()
{
    static std::mutex mutex;
    return mutex;
}

player::player() : m_userdata(nullptr), m_nested_loads(0)
{
    {
        std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
        ++s_player_count;
    }
    // The scripts' random sequence depends on the start time.
    const uint64_t now = kx_timer::get_systime();
    for (uint32_t i = 0; i < (now & 0xFF); ++i)
        kx_random::next_random();
}

player::~player()
{
    std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
    --s_player_count;
    clear_library();
    if (s_player_count == 0) {
        clears_tag_loaders();
        clear_shared_libs();
    }
}

void player::clear_library()
{
    for (auto it = m_chardef_library.begin(); it != m_chardef_library.end(); ++it) {
        character_def* def = it->second.get_ptr();
        if (def && def->get_ref_count() > 1) {
            std::printf("memory leaks is found out: on exit movie_definition_sub ref_count > 1\n");
            std::printf("this = 0x%p, ref_count = %d\n", static_cast<void*>(def), def->get_ref_count());
        }
    }
    m_chardef_library.clear();
}

void player::set_workdir(const char* dir)
{
    if (dir)
        m_workdir = dir;
}

void player::verbose_parse(bool verbose)
{
    set_verbose_parse(verbose);
}

void player::verbose_action(bool verbose)
{
    set_verbose_action(verbose);
}
} // namespace kxswf
