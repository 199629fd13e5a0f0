#ifndef VDR_I_Q3_SHADER_H_INCLUDED
#define VDR_I_Q3_SHADER_H_INCLUDED

#include "EMaterialTypes.h"
#include "IReferenceCounted.h"
#include "vdrArray.h"
#include "vdrString.h"

#include <functional>

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace scene
{
namespace quake3
{

//! One script line: its first token and the rest joined by single spaces.
struct SVariable
{
    core::stringc name;
    core::stringc content;

    bool isValid() const { return name.size() != 0; }
    void clear()
    {
        name = "";
        content = "";
    }
};

extern const core::stringc vdrEmptyStringc;

//! The lines of one brace block, in text order.
struct SVarGroup
{
    core::array<SVariable> variables;

    //! Index of the first line named exactly name, or -1.
    s32 getIndex(const c8* name) const;
    //! Content of the first line named name, or the empty string.
    const core::stringc& get(const c8* name) const
    {
        const s32 i = getIndex(name);
        return i < 0 ? vdrEmptyStringc : variables[i].content;
    }
};

//! The groups of one top-level block: 0 the lines before its "{", 1 the
//! block's own lines, 2... one per nested block in the order of their "{".
struct SVarGroupList : public IReferenceCounted
{
    core::array<SVarGroup> groups;
};

//! An entry of the shader table or of the entity list; the entry holds one
//! reference on its group list. Ordered and compared by name only.
struct SShader
{
    SShader() : id(0), groupList(nullptr) {}

    bool operator==(const SShader& other) const { return name == other.name; }
    bool operator<(const SShader& other) const { return name < other.name; }

    //! Group index of the entry's list, or null when the list lacks it.
    const SVarGroup* getGroup(u32 index) const
    {
        if (!groupList || index >= groupList->groups.size())
            return nullptr;
        return &groupList->groups[index];
    }

    s32 id;
    core::stringc name;
    SVarGroupList* groupList;
};

struct SBlendFunc
{
    SBlendFunc() : type(video::EMT_SOLID), colorScale(4), param(0.f), transparent(false) {}

    video::E_MATERIAL_TYPE type;
    u32 colorScale;
    f32 param;
    bool transparent;
};

struct SModifierFunction
{
    SModifierFunction()
        : modifier(-2), operation(0), waveform(0), texCoordSource(8), base(0.f), amplitude(1.f), phase(0.f),
          frequency(1.f), spread(1.f)
    {}

    //! base + amplitude * wave((time + phase) * frequency), the wave taken
    //! over the fractional part.
    f32 evaluate(f32 time) const;

    s32 modifier;
    s32 operation;
    s32 waveform;
    s32 texCoordSource;
    f32 base;
    f32 amplitude;
    f32 phase;
    f32 frequency;
    f32 spread;
};

//! Index of the first of count keywords standing at pos as a whole word
//! (followed by a space or the end of the text), pos moved past it and one
//! separator; -1 when none does.
s32 matchKeyword(const core::stringc& text, u32& pos, const c8* const* keywords, u32 count);

void getBlendFunc(const core::stringc& text, SBlendFunc& blend);
//! The blend state of a stage: its "blendfunc", then its "alphafunc" over
//! the defaults.
SBlendFunc getStageBlendFunc(const SVarGroup& stage);
//! True when back faces stay culled: the text is empty or names no "none"/"disable".
bool isDisabled(const core::stringc& text);
//! 3 less-or-equal, 2 equal.
u32 getDepthFunction(const core::stringc& text);
void getModifierFunc(SModifierFunction& fill, const core::stringc& text, u32& pos);
f32 getAsFloat(const core::stringc& text, u32& pos);
//! One entry per space-separated word: the ".jpg" or ".tga" texture of its
//! base name, or null.
void getTextures(core::array<video::ITexture*>& textures, const core::stringc& text, u32& pos,
                 io::IFileSystem* fileSystem, video::IVideoDriver* driver);
//! The texture of base with ".jpg", else with ".tga": the first that exists
//! and loads; null when neither does.
video::ITexture* getJpgOrTgaTexture(const core::stringc& base, io::IFileSystem* fileSystem,
                                    video::IVideoDriver* driver);

//! Token kinds of the script tokenizer.
enum E_SCRIPT_TOKEN
{
    EST_NONE = 0,
    EST_END_OF_TEXT,
    EST_OPEN_BRACE,
    EST_CLOSE_BRACE,
    EST_QUOTED,
    EST_WORD,
    EST_LINE_END,
    EST_COMMENT,
    EST_DIVIDE
};

//! The tokenizer and grouping parser of shader scripts and entity text.
struct SScriptParser
{
    SScriptParser() : text(nullptr), textSize(0), readPos(0), tokenType(EST_NONE) {}

    //! Reads one token at readPos into token and tokenType.
    void nextToken();

    //! Parses size bytes of text; every finished top-level block goes to
    //! the callback, which takes its own reference on a list it keeps.
    void parse(const c8* data, u32 size, const std::function<void(SVarGroupList*&)>& callback);

    const c8* text;
    u32 textSize;
    u32 readPos;
    core::stringc token;
    E_SCRIPT_TOKEN tokenType;
};

} // namespace quake3
} // namespace scene
} // namespace vdr

#endif
