#ifndef VDR_I_GUI_SPRITE_BANK_H_INCLUDED
#define VDR_I_GUI_SPRITE_BANK_H_INCLUDED

#include "IReferenceCounted.h"
#include "SColor.h"
#include "position2d.h"
#include "rect.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

//! One frame of a sprite: which texture of the bank and which rectangle.
struct SGUISpriteFrameIndices
{
    u32 textureNumber;
    u32 rectNumber;
};

//! A sprite: a sequence of frames shown frameTime milliseconds each; a frame
//! time of 0 always shows the first frame.
struct SGUISprite
{
    SGUISprite() : frameTime(0) {}

    core::array<SGUISpriteFrameIndices> Frames;
    u32 frameTime;
};

//! Small images cut out of textures: textures, rectangles on them and
//! sprites made of (texture, rectangle) frames. Users fill the lists directly.
class IGUISpriteBank : public virtual IReferenceCounted
{
public:
    //! The rectangle list, for reading and filling in place.
    virtual core::array<core::rect<s32>>& getPositions() = 0;

    //! The sprite list, for reading and filling in place.
    virtual core::array<SGUISprite>& getSprites() = 0;

    //! Entries of the texture list, null entries included.
    virtual u32 getTextureCount() const = 0;

    //! The texture at the index, null past the end.
    virtual video::ITexture* getTexture(u32 index) const = 0;

    //! Appends the texture (null reserves a slot).
    virtual void addTexture(video::ITexture* texture) = 0;

    //! Stores the texture at the index, padding the list with null entries.
    virtual void setTexture(u32 index, video::ITexture* texture) = 0;

    //! Draws the frame of the sprite due at currenttime, cut to clip (null:
    //! no clipping). With center the frame is centred on pos.
    virtual void draw2DSprite(u32 index, const core::position2d<s32>& pos, const core::rect<s32>* clip,
                              const video::SColor& color, u32 starttime = 0, u32 currenttime = 0, bool loop = true,
                              bool center = false) = 0;

    virtual ~IGUISpriteBank() {}
};

} // namespace gui
} // namespace vdr

#endif
