/*
 * Draws sprites from shared lists of textures and rectangles. Elapsed time selects a frame, and
 * the frame's two indices select a texture and a source rectangle. Callers fill the rectangle and
 * sprite lists through the references handed out, so a bad index comes to light only in
 * draw2DSprite, which then draws nothing. Each non-null texture slot owns one reference, released
 * on replacement or destruction.
 */
#include "CGUISpriteBank.h"

#include "IGUIEnvironment.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

CGUISpriteBank::CGUISpriteBank(IGUIEnvironment* env) : Environment(env), Driver(nullptr)
{
    if (Environment) {
        Driver = Environment->getVideoDriver();
        if (Driver)
            Driver->grab();
    }
}

CGUISpriteBank::~CGUISpriteBank()
{
    for (u32 i = 0; i < Textures.size(); ++i)
        if (Textures[i])
            Textures[i]->drop();

    if (Driver)
        Driver->drop();
}

core::array<core::rect<s32>>& CGUISpriteBank::getPositions()
{
    return Rectangles;
}

core::array<SGUISprite>& CGUISpriteBank::getSprites()
{
    return Sprites;
}

u32 CGUISpriteBank::getTextureCount() const
{
    return Textures.size();
}

video::ITexture* CGUISpriteBank::getTexture(u32 index) const
{
    return index < Textures.size() ? Textures[index] : nullptr;
}

void CGUISpriteBank::addTexture(video::ITexture* texture)
{
    if (texture)
        texture->grab();
    Textures.push_back(texture);
}

void CGUISpriteBank::setTexture(u32 index, video::ITexture* texture)
{
    // Missing slots are filled with null: setting index 3 in an empty bank makes four slots, the
    // first three null. draw2DSprite skips frames that use a null slot.
    while (index >= Textures.size())
        Textures.push_back(nullptr);

    // Grab first: storing the texture that is already there must not free it.
    if (texture)
        texture->grab();
    if (Textures[index])
        Textures[index]->drop();
    Textures[index] = texture;
}

void CGUISpriteBank::draw2DSprite(u32 index, const core::position2d<s32>& pos, const core::rect<s32>* clip,
                                  const video::SColor& color, u32 starttime, u32 currenttime, bool loop, bool center)
{
    if (index >= Sprites.size() || Sprites[index].Frames.empty())
        return;

    const SGUISprite& sprite = Sprites[index];
    const u32 frameCount = sprite.Frames.size();

    // A frameTime of 0 means a still sprite: it stays on the first frame, and the division is
    // never reached.
    u32 frame = 0;
    if (sprite.frameTime) {
        // Unsigned on purpose: a current time before the start wraps to a
        // large elapsed time.
        const u32 f = (currenttime - starttime) / sprite.frameTime;
        // With four frames of 100 each and 950 elapsed, f is 9: a looping sprite shows frame 1,
        // any other holds its last frame, 3.
        if (loop)
            frame = f % frameCount;
        else
            frame = f >= frameCount ? frameCount - 1 : f;
    }

    const SGUISpriteFrameIndices& indices = sprite.Frames[frame];
    if (indices.textureNumber >= Textures.size() || !Textures[indices.textureNumber] ||
        indices.rectNumber >= Rectangles.size())
        return;

    if (!Driver)
        return;

    const core::rect<s32>& r = Rectangles[indices.rectNumber];
    core::position2d<s32> dest = pos;
    if (center) {
        dest.X -= r.getWidth() / 2;
        dest.Y -= r.getHeight() / 2;
    }

    Driver->draw2DImage(Textures[indices.textureNumber], dest, r, clip, color, true);
}

} // namespace gui
} // namespace vdr
