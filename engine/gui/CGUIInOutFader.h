#ifndef VDR_C_GUI_IN_OUT_FADER_H_INCLUDED
#define VDR_C_GUI_IN_OUT_FADER_H_INCLUDED

#include "IGUIInOutFader.h"

namespace vdr
{
namespace gui
{

//! The fader: a fade in stops drawing at its end, a fade out keeps drawing
//! the covering colour until the next fade.
class CGUIInOutFader : public IGUIInOutFader
{
public:
    CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    void draw() override;

    video::SColor getColor() const override;
    void setColor(video::SColor color) override;
    void setColor(video::SColor source, video::SColor dest) override;
    void fadeIn(u32 time) override;
    void fadeOut(u32 time) override;
    bool isReady() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    enum EFadeAction
    {
        EFA_NOTHING = 0,
        EFA_FADE_IN,
        EFA_FADE_OUT
    };

    void startFade(u32 time, EFadeAction action);

    u32 FadeStart;
    u32 FadeEnd;
    s32 FadeMode;
    video::SColor Colors[2];
    video::SColor FullColor;
    video::SColor TransColor;
};

} // namespace gui
} // namespace vdr

#endif
