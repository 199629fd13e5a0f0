// A DefineMorphShape or DefineMorphShape2 from untrusted bytes: read, then
// drawn at several ratios (0, 1, in between, repeated) through a recording
// render handler. Pairing, style indices and tessellation must stay inside
// the data read. Byte 0 picks the tag code (even 46, odd 84); the rest is
// the body after the character id.
#include <cstdint>
#include <vector>

#include "RecordingRenderHandler.h"
#include "character.h"
#include "kx_file.h"
#include "morph2_character_def.h"
#include "player.h"
#include "smart_ptr.h"
#include "stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    const int code = (data[0] & 1) ? 84 : 46;
    std::vector<uint8_t> tag = {static_cast<uint8_t>((code << 6) | 0x3F), static_cast<uint8_t>(code >> 2)};
    const uint32_t n = static_cast<uint32_t>(size - 1);
    for (int i = 0; i < 4; ++i)
        tag.push_back(static_cast<uint8_t>(n >> (8 * i)));
    tag.insert(tag.end(), data + 1, data + size);

    kxswftest::RecordingRenderHandler handler;
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
    kxswf::stream in(&file);
    in.open_tag();
    kxswf::smart_ptr<kxswf::morph2_character_def> def = new kxswf::morph2_character_def(p.get_ptr());
    def->read(&in, code, true, nullptr);
    in.close_tag();
    kxswf::smart_ptr<kxswf::character> inst = def->create_character_instance(nullptr, 1);
    for (float r : {0.0f, 1.0f, 0.3f, 0.3f, 0.75f}) {
        inst->set_ratio(r);
        def->display(inst.get_ptr());
        kxswf::rect b;
        def->get_bound(&b);
        def->point_test_local(b.x_min, b.y_min);
    }
    return 0;
}
