// Shader scripts and entity text: the tokenizer and grouping parser, then
// every keyword reader over every line's content.
#include <cstdint>

#include "quake3/IQ3Shader.h"

using namespace vdr;
using namespace vdr::scene::quake3;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    SScriptParser parser;
    parser.parse(reinterpret_cast<const c8*>(data), static_cast<u32>(size), [](SVarGroupList*& list) {
        for (u32 g = 0; g < list->groups.size(); ++g) {
            const SVarGroup& group = list->groups[g];
            for (u32 v = 0; v < group.variables.size(); ++v) {
                const core::stringc& content = group.variables[v].content;
                SBlendFunc blend;
                getBlendFunc(content, blend);
                isDisabled(content);
                getDepthFunction(content);
                SModifierFunction wave;
                u32 pos = 0;
                getModifierFunc(wave, content, pos);
                wave.evaluate(static_cast<f32>(v) * 0.1f);
                pos = 0;
                core::array<video::ITexture*> textures;
                getTextures(textures, content, pos, nullptr, nullptr);
                group.getIndex(group.variables[v].name.c_str());
            }
        }
    });
    return 0;
}
