#ifndef VDR_C_TEXT_SCENE_NODE_H_INCLUDED
#define VDR_C_TEXT_SCENE_NODE_H_INCLUDED

#include "IBillboardSceneNode.h"
#include "ITextSceneNode.h"
#include "SMaterial.h"
#include "SMesh.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{
class IGUIFont;
}
namespace scene
{

class ISceneCollisionManager;

//! A text drawn with a GUI font centred on the screen point of the node's
//! position, in the transparent pass; it keeps its screen size.
class CTextSceneNode : public ITextSceneNode
{
public:
    CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                   const core::vector3df& position = core::vector3df(0, 0, 0), const wchar_t* text = nullptr,
                   video::SColor color = video::SColor(100, 0, 0, 0));
    ~CTextSceneNode() override;

    void setText(const wchar_t* text) override;
    void setTextColor(video::SColor color) override { TextColor = color; }
    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_TEXT; }

    const core::stringw& getText() const { return Text; }

private:
    core::stringw Text;
    video::SColor TextColor;
    gui::IGUIFont* Font;
    ISceneCollisionManager* CollisionManager;
    core::aabbox3df BoundingBox;
};

//! A text built from a bitmap font's glyph images as camera-facing quads:
//! the whole line spans the node's size in world units, centred on its
//! position, with a top and a bottom colour. One mesh buffer per font
//! texture, drawn in the transparent pass.
class CBillboardTextSceneNode : public ITextSceneNode, public IBillboard
{
public:
    //! A font that is not a bitmap font leaves the node without quads.
    CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text, const core::vector3df& position,
                            const core::dimension2d<f32>& size, video::SColor colorTop, video::SColor colorBottom);
    ~CBillboardTextSceneNode() override;

    //! Rebuilds the glyph list; glyphs the font cannot describe (a sprite
    //! without frames, a texture or rectangle number past the bank's lists, a
    //! texture without size, a full buffer) are left out.
    void setText(const wchar_t* text) override;
    void setTextColor(video::SColor color) override { TextColor = color; }
    //! Lays the quads out facing the active camera and registers one render
    //! per mesh buffer.
    void OnRegisterSceneNode() override;
    //! The user data is the buffer number plus 1.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }

    //! An axis of exactly 0 becomes 1.
    void setSize(const core::dimension2d<f32>& size) override;
    const core::dimension2d<f32>& getSize() const override { return Size; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_TEXT; }
    //! Every quad in one colour until the next setText.
    void setColor(const video::SColor& color) override;
    void setColor(const video::SColor& topColor, const video::SColor& bottomColor) override;
    void getColor(video::SColor& topColor, video::SColor& bottomColor) const override;

    struct SSymbolInfo
    {
        u32 BufferNumber;
        f32 GlyphWidth;
        f32 Kerning;
        u32 FirstIndex;
        u32 FirstVertex;
    };

    const core::array<SSymbolInfo>& getSymbols() const { return Symbols; }
    const SMesh* getMesh() const { return Mesh; }

private:
    core::stringw Text;
    video::SColor TextColor;
    gui::IGUIFont* Font;
    core::dimension2d<f32> Size;
    core::aabbox3df BoundingBox;
    video::SMaterial Material;
    video::SColor ColorTop;
    video::SColor ColorBottom;
    core::array<SSymbolInfo> Symbols;
    SMesh* Mesh;
};

} // namespace scene
} // namespace vdr

#endif
