// An ABC block (the body of a DoABC tag after its flags and name) from
// untrusted bytes: read with every count and index checked, then, when it
// reads whole, its class constructor is called on a plain object, every
// method is called once and listed. Nothing may read past the block or
// past a pool, and every run ends within the action limit.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "abc_def.h"
#include "action_buffer.h"
#include "as_3_function.h"
#include "as_environment.h"
#include "avm2_disasm.h"
#include "kx_file.h"
#include "player.h"
#include "stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::vector<uint8_t> tag = {static_cast<uint8_t>((82 << 6) | 0x3F), static_cast<uint8_t>(82 >> 2)};
    const uint32_t n = static_cast<uint32_t>(size);
    for (int i = 0; i < 4; ++i)
        tag.push_back(static_cast<uint8_t>(n >> (8 * i)));
    tag.insert(tag.end(), data, data + size);

    static FILE* null_out = std::fopen("/dev/null", "w");
    kxswf::set_action_limit(10000);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
    kxswf::stream in(&file);
    in.open_tag();
    kxswf::smart_ptr<kxswf::abc_def> abc = new kxswf::abc_def(p.get_ptr());
    if (abc->read(&in, nullptr)) {
        kxswf::as_environment env(p.get_ptr());
        kxswf::smart_ptr<kxswf::as_object> self = new kxswf::as_object(p.get_ptr());
        kxswf::kx_string name("Main");
        if (kxswf::as_function* ctor = abc->get_class_constructor(name))
            kxswf::call_method(kxswf::as_value(static_cast<kxswf::as_object*>(ctor)), &env,
                               kxswf::as_value(self.get_ptr()), 0, 0);
        FILE* saved = stdout;
        stdout = null_out;
        for (int i = 0; i < abc->m_method.size() && i < 64; ++i) {
            kxswf::as_value result;
            kxswf::fn_call fn(&result, self.get_ptr(), kxswf::as_value(self.get_ptr()), &env, 0, 0);
            (*abc->m_method[i])(fn);
            kxswf::log_disasm_avm2(abc->m_method[i]->m_code, abc.get_ptr());
        }
        stdout = saved;
    }
    in.close_tag();
    return 0;
}
