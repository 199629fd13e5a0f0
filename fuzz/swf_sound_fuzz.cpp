// Sound tags from untrusted bytes: the input is split at its first 0xFF byte
// into a DefineSound body and a StartSound body, which go into a one-frame
// movie played with a back end installed that reads every byte it is handed.
// The ADPCM decoder must never write past the buffer it sized.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/FuzzMovieInput.h"
#include "root.h"
#include "sound_handler.h"

namespace
{
struct reading_handler : kxswf::sound_handler
{
    int create_sound(void* data, int bytes, int samples, int, int, bool) override
    {
        if (bytes < 0 || samples < 0 || (bytes > 0 && !data))
            std::abort();
        volatile int sum = 0;
        for (int i = 0; i < bytes; ++i)
            sum += static_cast<const uint8_t*>(data)[i];
        return 1;
    }
    void append_sound(int, void*, int) override {}
    void play_sound(int, int) override {}
    void set_sound_volume(int, int) override {}
    void stop_sound(int) override {}
    void stop_all_sounds() override {}
    void delete_sound(int) override {}
    bool is_open() override { return true; }
    void pause_sound(int, bool) override {}
    int get_play_position(int) override { return 0; }
};

void add_tag(std::vector<uint8_t>& out, int code, const uint8_t* body, size_t n)
{
    out.push_back(static_cast<uint8_t>((code << 6) | 0x3F));
    out.push_back(static_cast<uint8_t>(code >> 2));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(n >> (8 * i)));
    out.insert(out.end(), body, body + n);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    size_t split = 0;
    while (split < size && data[split] != 0xFF)
        ++split;
    std::vector<uint8_t> movie = {'F', 'W', 'S', 10, 0, 0, 0, 0, 0x00, 0, 24, 1, 0};
    add_tag(movie, 14, data, split);
    if (split < size)
        add_tag(movie, 15, data + split + 1, size - split - 1);
    add_tag(movie, 1, nullptr, 0);
    add_tag(movie, 0, nullptr, 0);
    const uint32_t length = static_cast<uint32_t>(movie.size());
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = static_cast<uint8_t>(length >> (8 * i));

    reading_handler handler;
    kxswf::set_sound_handler(&handler);
    {
        kxswf::smart_ptr<kxswf::player> p;
        if (kxswf::movie_def_impl* m = fuzz_movie::load(movie.data(), movie.size(), p)) {
            kxswf::smart_ptr<kxswf::root> r = m->create_instance();
            if (r != nullptr)
                r->advance(0.1f);
        }
    }
    kxswf::set_sound_handler(nullptr);
    return 0;
}
