#ifndef VDR_C_GUI_SPRITE_BANK_H_INCLUDED
#define VDR_C_GUI_SPRITE_BANK_H_INCLUDED

#include "IGUISpriteBank.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace gui
{

class IGUIEnvironment;

//! The sprite bank: holds a reference on every texture in its list and on the
//! environment's video driver, which it draws with.
class CGUISpriteBank : public IGUISpriteBank
{
public:
    //! The environment may be null; such a bank has no driver and draws nothing.
    explicit CGUISpriteBank(IGUIEnvironment* env);
    ~CGUISpriteBank() override;

    core::array<core::rect<s32>>& getPositions() override;
    core::array<SGUISprite>& getSprites() override;
    u32 getTextureCount() const override;
    video::ITexture* getTexture(u32 index) const override;
    void addTexture(video::ITexture* texture) override;
    void setTexture(u32 index, video::ITexture* texture) override;
    void draw2DSprite(u32 index, const core::position2d<s32>& pos, const core::rect<s32>* clip,
                      const video::SColor& color, u32 starttime = 0, u32 currenttime = 0, bool loop = true,
                      bool center = false) override;

private:
    core::array<SGUISprite> Sprites;
    core::array<core::rect<s32>> Rectangles;
    core::array<video::ITexture*> Textures;
    IGUIEnvironment* Environment;
    video::IVideoDriver* Driver;
};

} // namespace gui
} // namespace vdr

#endif
