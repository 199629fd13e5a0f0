// Text tags over untrusted bytes: DefineText, DefineText2 and DefineEditText
// with the fonts they name; every text definition is placed, its field laid
// out as plain and as HTML text, and drawn into a recording handler.
#include <cstddef>
#include <cstdint>

#include "RecordingRenderHandler.h"
#include "edit_text_character.h"
#include "support/FuzzMovieInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    kxswftest::RecordingRenderHandler handler;
    kxswf::smart_ptr<kxswf::player> p;
    kxswf::movie_def_impl* def = fuzz_movie::load(data, size, p);
    if (!def)
        return 0;
    for (int id = 0; id <= 0xFFFF; ++id) {
        kxswf::character_def* c = def->get_character_def(id);
        if (!c)
            continue;
        kxswf::smart_ptr<kxswf::character> inst = c->create_character_instance(nullptr, id);
        if (inst == nullptr)
            continue;
        inst->display();
        if (inst->is(kxswf::AS_EDIT_TEXT)) {
            auto* field = static_cast<kxswf::edit_text_character*>(inst.get_ptr());
            const kxswf::kx_string text(field->m_text);
            field->set_text(kxswf::kx_string(""), false);
            field->set_text(text, true);
            field->display();
        }
        handler.clear();
    }
    return 0;
}
