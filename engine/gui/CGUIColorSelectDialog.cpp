#include "CGUIColorSelectDialog.h"

#include <cmath>

#include "CImage.h"
#include "GUIDialogParts.h"
#include "GUIWidgetHelpers.h"
#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUIImage.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

const SBatteryTemplate Template[7] = {
    {L"A:", L"0", nullptr, 20, 165, 0, 255},    {L"R:", L"0", nullptr, 20, 205, 0, 255},
    {L"G:", L"0", nullptr, 20, 230, 0, 255},    {L"B:", L"0", nullptr, 20, 255, 0, 255},
    {L"H:", L"0", L"\u00b0", 180, 205, 0, 360}, {L"S:", L"0", L"%", 180, 230, 0, 100},
    {L"L:", L"0", L"%", 180, 255, 0, 100},
};

namespace
{
constexpr s32 DIALOG_WIDTH = 350;
constexpr s32 DIALOG_HEIGHT = 300;
constexpr s32 RING_SIZE = 128;
const c8* const RING_TEXTURE_NAME = "#colorring";

constexpr f32 HALF_PI = 1.5707964f;
constexpr f32 THIRD_PI = 1.0471976f;
constexpr f32 TWO_THIRDS_PI = 2.0943952f;
constexpr f32 PI = 3.1415927f;
constexpr f32 FOUR_THIRDS_PI = 4.1887903f;
constexpr f32 TWO_PI = 6.2831855f;
//! 255 / 0.05: the alpha ramps over 5 % of the radius at each edge.
constexpr f32 EDGE_RAMP = 5100.f;

//! One colour channel around the ring: up over the first sixth of a turn,
//! full over the next third, down over the next sixth, off for the rest.
u32 ramp(f32 h)
{
    while (h > TWO_PI)
        h -= TWO_PI;
    while (h < 0.f)
        h += TWO_PI;
    f32 v;
    if (h < THIRD_PI)
        v = (h / THIRD_PI) * 255.f;
    else if (h < PI)
        v = 255.f;
    else if (h < FOUR_THIRDS_PI)
        v = ((FOUR_THIRDS_PI - h) / THIRD_PI) * 255.f;
    else
        v = 0.f;
    return static_cast<u32>(v) % 256u;
}
} // namespace

CGUIColorSelectDialog::CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent,
                                             s32 id)
    : IGUIColorSelectDialog(environment, parent, id, centredDialogRect(parent, DIALOG_WIDTH, DIALOG_HEIGHT)),
      CloseButton(nullptr), OkButton(nullptr), CancelButton(nullptr), RingImage(nullptr), RingTexture(nullptr)
{
    if (title)
        Text = title;

    const s32 w = DIALOG_WIDTH;
    CloseButton = addDialogCloseButton(Environment, this, w);
    OkButton =
        addDialogButton(Environment, this, core::rect<s32>(w - 80, 30, w - 10, 50), EGDT_MESSAGE_BOX_OKAY, L"OK");
    CancelButton =
        addDialogButton(Environment, this, core::rect<s32>(w - 80, 55, w - 10, 75), EGDT_MESSAGE_BOX_CANCEL, L"Cancel");

    if (video::IVideoDriver* driver = Environment->getVideoDriver()) {
        RingTexture = driver->getTexture(RING_TEXTURE_NAME);
        if (!RingTexture)
            buildColorRing(core::dimension2d<s32>(RING_SIZE, RING_SIZE), 1);
    }
    RingImage = Environment->addImage(RingTexture, core::position2d<s32>(20, 20), true, this);
    RingImage->grab();
    RingImage->setSubElement(true);

    for (const SBatteryTemplate& t : Template) {
        if (t.Label) {
            IGUIStaticText* label = Environment->addStaticText(t.Label, core::rect<s32>(t.X, t.Y, t.X + 15, t.Y + 20),
                                                               false, false, this, -1, false);
            label->setSubElement(true);
        }
        if (t.UnitText) {
            IGUIStaticText* unit = Environment->addStaticText(
                t.UnitText, core::rect<s32>(t.X + 52, t.Y, t.X + 67, t.Y + 20), false, false, this, -1, false);
            unit->setSubElement(true);
        }
        SBatteryItem item;
        item.Edit =
            Environment->addEditBox(t.InitialText, core::rect<s32>(t.X + 15, t.Y, t.X + 50, t.Y + 20), true, this);
        item.Edit->grab();
        item.Edit->setSubElement(true);
        item.ScrollBar = Environment->addScrollBar(true, core::rect<s32>(t.X + 70, t.Y + 4, t.X + 130, t.Y + 16), this);
        item.ScrollBar->grab();
        item.ScrollBar->setSubElement(true);
        item.ScrollBar->setMax(t.RangeMax - t.RangeMin);
        item.ScrollBar->setSmallStep(1);
        Battery.push_back(item);
    }

    bringToFront(CancelButton);
    bringToFront(OkButton);
}

CGUIColorSelectDialog::~CGUIColorSelectDialog()
{
    dropReferences(CloseButton, OkButton, CancelButton, RingImage);
    for (u32 i = 0; i < Battery.size(); ++i)
        dropReferences(Battery[i].Edit, Battery[i].ScrollBar);
}

void CGUIColorSelectDialog::buildColorRing(const core::dimension2d<s32>& size, s32 supersample)
{
    video::IVideoDriver* driver = Environment->getVideoDriver();
    if (!driver || size.Width <= 0 || size.Height <= 0 || supersample < 1)
        return;
    const core::dimension2d<s32> large(size.Width * supersample, size.Height * supersample);
    video::CImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, large);
    image->fill(video::SColor(0, 128, 128, 128));

    // The radius comes from the smaller side, so that the ring stays inside
    // images that are not square.
    const s32 cx = large.Width / 2;
    const s32 cy = large.Height / 2;
    const s32 radius = (large.Width < large.Height ? large.Width : large.Height) / 2 - 4;
    const s32 radiusSq = radius * radius;
    for (s32 y = -radius; y <= radius; ++y) {
        for (s32 x = -radius; x <= radius; ++x) {
            const s32 dSq = x * x + y * y;
            if (dSq >= radiusSq)
                continue;
            const f32 r = std::sqrt(static_cast<f32>(dSq));
            const f32 rn = r / static_cast<f32>(radius);
            if (rn < 0.5f)
                continue;
            f32 angle = std::acos(-static_cast<f32>(x) / r);
            if (y > 0)
                angle = TWO_PI - angle;
            const f32 a = angle - HALF_PI;
            video::SColor c(255, ramp(a + TWO_THIRDS_PI), ramp(a), ramp(a - TWO_THIRDS_PI));
            if (rn <= 0.55f)
                c.setAlpha(static_cast<u32>((rn - 0.5f) * EDGE_RAMP));
            if (rn >= 0.95f)
                c.setAlpha(255u - static_cast<u32>((rn - 0.95f) * EDGE_RAMP));
            image->setPixel(static_cast<u32>(cx + x), static_cast<u32>(cy + y), c);
        }
    }
    image->unlock();

    if (supersample > 1) {
        video::CImage* small = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, size);
        image->copyToScalingBoxFilter(small, 0);
        image->drop();
        image = small;
    }

    const bool mipmaps = driver->getOption(video::EDO_CREATE_MIP_MAPS);
    driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
    RingTexture = driver->addTexture(RING_TEXTURE_NAME, image);
    image->drop();
    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipmaps);
}

bool CGUIColorSelectDialog::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT: {
        const EGUI_EVENT_TYPE code = event.GUIEvent.EventType;
        const IGUIElement* caller = event.GUIEvent.Caller;
        if (code == EGET_BUTTON_CLICKED) {
            if (caller == CloseButton || caller == CancelButton)
                return answerAndLeave(this, EGET_FILE_CHOOSE_DIALOG_CANCELLED);
            if (caller == OkButton)
                return answerAndLeave(this, EGET_FILE_SELECTED);
        } else if (code == EGET_SCROLL_BAR_CHANGED) {
            for (u32 i = 0; i < Battery.size(); ++i)
                if (Battery[i].ScrollBar == caller)
                    Battery[i].Edit->setText(
                        core::stringw(Battery[i].ScrollBar->getPos() + Template[i].RangeMin).c_str());
            return true;
        } else if (code == EGET_ELEMENT_FOCUS_LOST) {
            Drag.Active = false;
        }
        break;
    }
    case EET_MOUSE_INPUT_EVENT:
        if (Drag.onMouse(Environment, this, event, true))
            return true;
        break;
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIColorSelectDialog::draw()
{
    if (!isVisible())
        return;
    drawDialogFrame(Environment, this, Text.c_str(), AbsoluteRect, AbsoluteClippingRect);
    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
