/*
 * Keeps one back end pointer, null until set and shared by all callers; is_open() is asked anew on
 * each filtered lookup.
 */
#include "sound_handler.h"

namespace kxswf
{
namespace
{
sound_handler* s_sound_handler = nullptr;
} // namespace

void set_sound_handler(sound_handler* handler)
{
    s_sound_handler = handler;
}

sound_handler* get_sound_handler()
{
    return s_sound_handler && s_sound_handler->is_open() ? s_sound_handler : nullptr;
}

sound_handler* get_installed_sound_handler()
{
    return s_sound_handler;
}

int get_sample_rate(int index)
{
    static const int rates[4] = {5512, 11025, 22050, 44100};
    // The mask keeps the index inside the table: 5 reads entry 1.
    return rates[index & 3];
}
} // namespace kxswf
