#ifndef VDR_C_GUI_SCROLL_BAR_H_INCLUDED
#define VDR_C_GUI_SCROLL_BAR_H_INCLUDED

#include "IGUIScrollBar.h"

namespace vdr
{
namespace gui
{

class CGUIButton;
class IGUIButton;

//! The scroll bar: an arrow button at each end and a square thumb between
//! them. Holding the button on the track walks the thumb toward the pointer
//! one large step per 200 ms of real time.
class CGUIScrollBar : public IGUIScrollBar
{
public:
    CGUIScrollBar(bool horizontal, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                  const core::rect<s32>& rectangle, bool noclip = false);
    ~CGUIScrollBar() override;

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    s32 getMax() const override;
    void setMax(s32 max) override;
    s32 getSmallStep() const override;
    void setSmallStep(s32 step) override;
    s32 getLargeStep() const override;
    void setLargeStep(s32 step) override;
    s32 getPos() const override;
    void setPos(s32 pos) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Makes missing arrow buttons and places both with their icons.
    void refreshControls();
    //! The position that puts the thumb's centre under the pointer, not
    //! clamped.
    s32 getPosFromMousePos(s32 x, s32 y) const;

    //! The thumb as last drawn (the whole bar while the maximum is 0).
    const core::rect<s32>& getThumbRect() const { return ThumbRect; }
    IGUIButton* getUpButton() const;
    IGUIButton* getDownButton() const;

private:
    //! Thickness and length of the bar, from the relative rectangle.
    s32 thickness() const;
    s32 length() const;
    void updateThumb();
    //! A changed-position event to the parent, when there is one.
    void notify();

    CGUIButton* UpButton;
    CGUIButton* DownButton;
    core::rect<s32> ThumbRect;
    bool Dragging;
    bool Horizontal;
    bool DraggingThumb;
    bool TrackClick;
    s32 Pos;
    s32 ThumbCenter;
    s32 ThumbLength;
    s32 Max;
    s32 SmallStep;
    s32 LargeStep;
    s32 TargetPos;
    u32 LastStepTime;
};

} // namespace gui
} // namespace vdr

#endif
