/*
 * Puts text at a scene node's position, either by handing the string to a font at the projected
 * screen point or by building textured quads from a bitmap font's sprites. For quads, setText
 * fills indices, texture coordinates and colours, OnRegisterSceneNode then places the corners for
 * the active camera, and render draws one buffer per call. The Symbols list links these steps: an
 * entry names the buffer and first vertex of one glyph, so layout and recolouring can find its
 * four corners. Buffers are created once, one per font texture, so a sprite's texture number is
 * also its buffer index.
 */
#include "CTextSceneNode.h"

#include <cstdint>

#include "CMeshBuffer.h"
#include "ICameraSceneNode.h"
#include "IGUIFontBitmap.h"
#include "IGUISpriteBank.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

CTextSceneNode::CTextSceneNode(s32 id, gui::IGUIFont* font, ISceneCollisionManager* collisionManager,
                               const core::vector3df& position, const wchar_t* text, video::SColor color)
    : ITextSceneNode(id, position), Text(text), TextColor(color), Font(font), CollisionManager(collisionManager),
      BoundingBox(-1, -1, -1, 1, 1, 1)
{
    // The font is reference counted and released in the destructor. The collision manager is kept
    // as a plain pointer without a grab, so it has to stay alive for as long as the node is
    // rendered.
    if (Font)
        Font->grab();
    // The bounding box is a fixed cube two units wide that says nothing about how much screen the
    // text covers, so culling by it could drop text that is still in view.
    setAutomaticCulling(EAC_OFF);
}

CTextSceneNode::~CTextSceneNode()
{
    if (Font)
        Font->drop();
}

void CTextSceneNode::setText(const wchar_t* text)
{
    Text = text;
}

void CTextSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CTextSceneNode::render(void*)
{
    if (!Font || !CollisionManager)
        return;
    const core::position2d<s32> pos = CollisionManager->getScreenCoordinatesFrom3DPosition(
        getAbsolutePosition(), SceneManager ? SceneManager->getActiveCamera() : nullptr);
    // The rectangle is one pixel in size because it only marks a point: with both centring flags
    // set, the text spreads evenly around it.
    const core::rect<s32> r(pos, core::dimension2d<s32>(1, 1));
    Font->draw(Text.c_str(), r, TextColor, true, true, nullptr);
}

CBillboardTextSceneNode::CBillboardTextSceneNode(s32 id, gui::IGUIFont* font, const wchar_t* text,
                                                 const core::vector3df& position, const core::dimension2d<f32>& size,
                                                 video::SColor colorTop, video::SColor colorBottom)
    : ITextSceneNode(id, position), Font(nullptr), Size(0, 0), BoundingBox(-1, -1, -1, 1, 1, 1), ColorTop(colorTop),
      ColorBottom(colorBottom), Mesh(nullptr)
{
    // The material has to be complete before the buffers are made, since each buffer receives a
    // copy. Likewise the buffers must exist before setText, which returns early without a mesh.
    Material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    Material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    Material.setParam1(1.0f / 255.0f);
    Material.setFlag(video::EMF_LIGHTING, false);
    // Depth is tested but not written: nearer geometry hides the text, while the transparent parts
    // of a quad do not block what is drawn behind it later.
    Material.setFlag(video::EMF_ZBUFFER, true);
    Material.setFlag(video::EMF_ZWRITE_ENABLE, false);

    if (font) {
        // If the font is refused here, Font and Mesh both stay null, and the other methods test
        // for that instead of for the font type.
        gui::IGUIFontBitmap* bitmap =
            font->getType() == gui::EGFT_BITMAP ? dynamic_cast<gui::IGUIFontBitmap*>(font) : nullptr;
        if (!bitmap) {
            os::Printer::log("Sorry, CBillboardTextSceneNode does not support this font type", ELL_INFORMATION);
        } else {
            Font = font;
            Font->grab();
            Mesh = new (EMH_DEFAULT) SMesh();
            gui::IGUISpriteBank* bank = bitmap->getSpriteBank();
            for (u32 i = 0; bank && i < bank->getTextureCount(); ++i) {
                CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
                b->Material = Material;
                b->Material.setTexture(0, bank->getTexture(i));
                Mesh->addMeshBuffer(b);
                // The mesh keeps the buffer alive from here on, so the reference from new is given
                // up.
                b->drop();
            }
        }
    }
    setText(text);
    setSize(size);
    setAutomaticCulling(EAC_BOX);
}

CBillboardTextSceneNode::~CBillboardTextSceneNode()
{
    if (Font)
        Font->drop();
    if (Mesh)
        Mesh->drop();
}

// New quads get no positions or normals here; those are written by the next OnRegisterSceneNode,
// so a changed text must be registered again before it is drawn.
void CBillboardTextSceneNode::setText(const wchar_t* text)
{
    Text = text;
    Symbols.clear();
    if (!Mesh)
        return;
    for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i) {
        auto* b = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(i));
        // The buffers are emptied but not removed, which keeps their textures and the match
        // between texture number and buffer index.
        b->Indices.clear();
        b->Vertices.clear();
    }
    if (!Font)
        return;

    // The static cast holds because the constructor stores a font only after the dynamic cast to
    // the bitmap type has succeeded.
    gui::IGUIFontBitmap* font = static_cast<gui::IGUIFontBitmap*>(Font);
    gui::IGUISpriteBank* bank = font->getSpriteBank();
    if (!bank)
        return;
    const core::array<core::rect<s32>>& positions = bank->getPositions();
    const core::array<gui::SGUISprite>& sprites = bank->getSprites();

    for (u32 i = 0; i < Text.size(); ++i) {
        const wchar_t* c = &Text.c_str()[i];
        const u32 s = font->getSpriteNoFromChar(c);
        if (s >= sprites.size() || sprites[s].Frames.empty())
            continue;
        // Only a sprite's first frame is used, so an animated sprite shows as a still glyph.
        const u32 texno = sprites[s].Frames[0].textureNumber;
        const u32 rectno = sprites[s].Frames[0].rectNumber;
        if (texno >= Mesh->getMeshBufferCount() || rectno >= positions.size())
            continue;
        const video::ITexture* tex = bank->getTexture(texno);
        if (!tex || tex->getSize().Width <= 0 || tex->getSize().Height <= 0)
            continue;
        auto* buf = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(texno));
        const u32 firstIndex = buf->Indices.size();
        const u32 firstVertex = buf->Vertices.size();
        // Four more vertices must stay addressable by 16-bit indices.
        if (firstVertex + 4 > 65536)
            continue;

        const f32 iw = 1.0f / static_cast<f32>(tex->getSize().Width);
        const f32 ih = 1.0f / static_cast<f32>(tex->getSize().Height);
        buf->Indices.set_used(firstIndex + 6);
        buf->Vertices.set_used(firstVertex + 4);

        // Half a texel beyond the glyph's rectangle on every side. The GL
        // driver uploads images last row first, so v runs up from the image's
        // bottom row (as the plain billboard's corners have it): a texel row y
        // lies at v = 1 - y / height.
        const core::rect<s32>& r = positions[rectno];
        // With a texture 256 wide and 128 high and a glyph rectangle from (10, 32) to (20, 48), uL
        // is 9.5 / 256 and uR is 20.5 / 256, while vT is 1 - 31.5 / 128 = 0.754 and vB is 1 - 48.5
        // / 128 = 0.621.
        const f32 uR = iw * 0.5f + static_cast<f32>(r.LowerRightCorner.X) * iw;
        const f32 vB = 1.0f - (ih * 0.5f + static_cast<f32>(r.LowerRightCorner.Y) * ih);
        const f32 vT = 1.0f - (ih * -0.5f + static_cast<f32>(r.UpperLeftCorner.Y) * ih);
        const f32 uL = iw * -0.5f + static_cast<f32>(r.UpperLeftCorner.X) * iw;

        video::S3DVertex* v = &buf->Vertices[firstVertex];
        // Corner order is lower right, upper right, upper left, lower left. OnRegisterSceneNode
        // and both setColor methods rely on it: corners 0 and 3 are the bottom edge, 1 and 2 the
        // top.
        const f32 uv[4][2] = {{uR, vB}, {uR, vT}, {uL, vT}, {uL, vB}};
        for (u32 k = 0; k < 4; ++k) {
            v[k] = video::S3DVertex();
            v[k].TCoords.set(uv[k][0], uv[k][1]);
            v[k].Color = (k == 0 || k == 3) ? ColorBottom : ColorTop;
        }
        const u16 fv = static_cast<u16>(firstVertex);
        // Two triangles share the diagonal from corner 0 to corner 2. The second glyph in a buffer
        // starts at vertex 4 and gets the indices 4, 6, 5, 4, 7, 6.
        const u16 quad[6] = {fv, static_cast<u16>(fv + 2), static_cast<u16>(fv + 1),
                             fv, static_cast<u16>(fv + 3), static_cast<u16>(fv + 2)};
        for (u32 k = 0; k < 6; ++k)
            buf->Indices[firstIndex + k] = quad[k];

        // The previous character is taken from the text itself, so it counts for kerning even if
        // it was left out of the quads.
        const s32 kerning = Font->getKerningWidth(c, i > 0 ? c - 1 : nullptr);
        Symbols.push_back(SSymbolInfo{texno, static_cast<f32>(r.LowerRightCorner.X - r.UpperLeftCorner.X),
                                      static_cast<f32>(kerning), firstIndex, firstVertex});
    }
}

void CBillboardTextSceneNode::OnRegisterSceneNode()
{
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!isVisible() || !Font || !Mesh || !camera)
        return;

    f32 textLength = 0.f;
    for (u32 i = 0; i < Symbols.size(); ++i)
        textLength += Symbols[i].Kerning + Symbols[i].GlyphWidth;
    // A line of no or negative length would divide by it.
    if (textLength <= 0.0f)
        textLength = 1.0f;

    const core::vector3df pos = getAbsolutePosition();
    const core::vector3df campos = camera->getAbsolutePosition();
    const core::vector3df target = camera->getTarget();
    const core::vector3df up = camera->getUpVector();

    // The direction runs from the camera to its target, not to this node, so the quads lie
    // parallel to the view plane wherever the node stands.
    core::vector3df view = target - campos;
    if (view.getLengthSQ() != 0)
        view *= 1.0f / view.getLength();

    // This is the cross product of view and up, pointing to the right on screen: view (0, 0, 1)
    // and up (0, 1, 0) give (-1, 0, 0).
    core::vector3df horizontal(up.Z * view.Y - up.Y * view.Z, up.X * view.Z - up.Z * view.X,
                               up.Y * view.X - up.X * view.Y);
    // Looking straight along the up vector makes the product zero. Swapping X and Y of up supplies
    // another axis, for example (1, 0, 0) from (0, 1, 0).
    if (horizontal.getLength() == 0)
        horizontal.set(up.Y, up.X, up.Z);
    if (horizontal.getLengthSQ() != 0)
        horizontal *= 1.0f / horizontal.getLength();
    const core::vector3df dir = horizontal;

    const core::vector3df half = dir * (0.5f * Size.Width);
    // The cross product of view and half points down the screen, which is why the bottom corners
    // add vertical below and the top corners subtract it.
    core::vector3df vertical(view.Y * half.Z - view.Z * half.Y, view.Z * half.X - view.X * half.Z,
                             view.X * half.Y - view.Y * half.X);
    if (vertical.getLengthSQ() != 0)
        vertical *= 1.0f / vertical.getLength();
    vertical *= 0.5f * Size.Height;

    const core::vector3df normal(-view.X, -view.Y, -view.Z);

    core::vector3df start = pos + dir * (-0.5f * Size.Width);
    for (u32 i = 0; i < Symbols.size(); ++i) {
        const SSymbolInfo& info = Symbols[i];
        // Here w is half the glyph's width: start moves from the left edge to the centre, the
        // corners go w to either side, and start then moves on by w plus the kerning. For the 2
        // and 6 unit quads above, measured from the centre of the line, the first spans -4 to -2
        // and the second -2 to 4.
        const f32 w = ((info.GlyphWidth / textLength) * Size.Width) * 0.5f;
        start += dir * w;
        auto* buf = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(info.BufferNumber));
        video::S3DVertex* v = &buf->Vertices[info.FirstVertex];
        for (u32 k = 0; k < 4; ++k)
            v[k].Normal = normal;
        v[0].Position = vertical + (dir * w + start);
        v[1].Position = (dir * w + start) - vertical;
        v[2].Position = (start - dir * w) - vertical;
        v[3].Position = vertical + (start - dir * w);
        start += dir * (w + (info.Kerning / textLength) * Size.Width);
    }

    core::aabbox3df meshBox(0, 0, 0, 0, 0, 0);
    for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i) {
        auto* buf = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(i));
        buf->recalculateBoundingBox();
        // The first buffer's box replaces the initial one, so the origin is not drawn into the
        // result merely by being the starting value.
        if (i == 0)
            meshBox = buf->getBoundingBox();
        else
            meshBox.addInternalBox(buf->getBoundingBox());
    }
    Mesh->setBoundingBox(meshBox);

    // The corners are in world space, but the node's box is expected in its own space, so the
    // inverse transformation takes it back. A transformation without an inverse, such as one with
    // a zero scale, uses a matrix of zeros instead.
    core::matrix4 toNode;
    if (!AbsoluteTransformation.getInverse(toNode))
        toNode = 0.0f;
    BoundingBox = meshBox;
    toNode.transformBoxEx(BoundingBox);

    // The buffer number travels as a pointer with 1 added, so that buffer 0 differs from null user
    // data; render takes the 1 off again.
    for (u32 i = 0; i < Mesh->getMeshBufferCount(); ++i)
        SceneManager->registerNodeForRendering(this, &Mesh->getMeshBuffer(i)->getMaterial(),
                                               reinterpret_cast<void*>(static_cast<uintptr_t>(i) + 1),
                                               ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardTextSceneNode::render(void* data)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const uintptr_t u = reinterpret_cast<uintptr_t>(data);
    if (!driver || !Mesh || u == 0 || u > Mesh->getMeshBufferCount())
        return;
    // The vertices already hold world positions. Setting the node's own transformation here would
    // apply it twice.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    const IMeshBuffer* buf = Mesh->getMeshBuffer(static_cast<u32>(u - 1));
    driver->setMaterial(buf->getMaterial());
    driver->drawMeshBuffer(buf);
}

void CBillboardTextSceneNode::setSize(const core::dimension2d<f32>& size)
{
    Size = size;
    // A width of 0 would also flatten the height, because vertical is derived from a cross product
    // with the half width. The new size shows after the next OnRegisterSceneNode.
    if (Size.Width == 0.0f)
        Size.Width = 1.0f;
    if (Size.Height == 0.0f)
        Size.Height = 1.0f;
}

video::SMaterial& CBillboardTextSceneNode::getMaterial(u32 i)
{
    if (Mesh && i < Mesh->getMeshBufferCount())
        return Mesh->getMeshBuffer(i)->getMaterial();
    // This material is only the template that the constructor copied into the buffers, so changing
    // it afterwards does not alter existing quads.
    return Material;
}

u32 CBillboardTextSceneNode::getMaterialCount() const
{
    return Mesh ? Mesh->getMeshBufferCount() : 0;
}

void CBillboardTextSceneNode::setColor(const video::SColor& color)
{
    if (!Mesh)
        return;
    // Only the vertices change. ColorTop and ColorBottom keep their values, so getColor still
    // reports that pair and setText builds with it.
    for (u32 i = 0; i < Symbols.size(); ++i) {
        auto* buf = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(Symbols[i].BufferNumber));
        for (u32 k = 0; k < 4; ++k)
            buf->Vertices[Symbols[i].FirstVertex + k].Color = color;
    }
}

void CBillboardTextSceneNode::setColor(const video::SColor& topColor, const video::SColor& bottomColor)
{
    // The pair is stored before the mesh test, so getColor returns it even for a node without
    // quads.
    ColorBottom = bottomColor;
    ColorTop = topColor;
    if (!Mesh)
        return;
    for (u32 i = 0; i < Symbols.size(); ++i) {
        auto* buf = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->getMeshBuffer(Symbols[i].BufferNumber));
        video::S3DVertex* v = &buf->Vertices[Symbols[i].FirstVertex];
        v[0].Color = ColorBottom;
        v[3].Color = ColorBottom;
        v[1].Color = ColorTop;
        v[2].Color = ColorTop;
    }
}

void CBillboardTextSceneNode::getColor(video::SColor& topColor, video::SColor& bottomColor) const
{
    topColor = ColorTop;
    bottomColor = ColorBottom;
}

} // namespace scene
} // namespace vdr
