/*
 * Covers its rectangle with a colour that moves between two end colours over a span of timer
 * milliseconds. Starting a fade records the time span and direction, then sorts the stored colour
 * pair into a start and an end colour. Each draw() works out the colour from the current time
 * alone, so no per-frame state is kept, apart from the mode being reset when a fade in has run
 * out.
 */
#include "CGUIInOutFader.h"

#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IVideoDriver.h"
#include "os.h"

#include <cmath>

namespace vdr
{
namespace gui
{

CGUIInOutFader::CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                               const core::rect<s32>& rectangle)
    : IGUIInOutFader(environment, parent, id, rectangle), FadeStart(0), FadeEnd(0), FadeMode(EFA_NOTHING),
      FullColor(255, 0, 0, 0), TransColor(0, 0, 0, 0)
{
    // Reads FadeMode, which the initialiser list has already set.
    setColor(video::SColor(255, 0, 0, 0), video::SColor(0, 0, 0, 0));
}

video::SColor CGUIInOutFader::getColor() const
{
    return Colors[1];
}

void CGUIInOutFader::setColor(video::SColor color)
{
    // One colour gives the pair: the same red, green and blue, once opaque and once fully
    // transparent.
    video::SColor covering = color;
    video::SColor clear = color;
    covering.setAlpha(255);
    clear.setAlpha(0);
    setColor(covering, clear);
}

void CGUIInOutFader::setColor(video::SColor source, video::SColor dest)
{
    Colors[0] = source;
    Colors[1] = dest;
    // FullColor is where a fade starts and TransColor where it ends. A fade out therefore runs
    // from Colors[1] to Colors[0], a fade in the other way. With no fade active only the pair is
    // stored, and startFade() sorts it later.
    if (FadeMode == EFA_FADE_OUT) {
        FullColor = Colors[1];
        TransColor = Colors[0];
    } else if (FadeMode == EFA_FADE_IN) {
        FullColor = Colors[0];
        TransColor = Colors[1];
    }
}

void CGUIInOutFader::startFade(u32 time, EFadeAction action)
{
    FadeStart = os::Timer::getTime();
    FadeEnd = FadeStart + time;
    FadeMode = action;
    // Must follow the change of FadeMode, because the two-colour setColor() picks the direction
    // from it.
    setColor(Colors[0], Colors[1]);
}

void CGUIInOutFader::fadeIn(u32 time)
{
    startFade(time, EFA_FADE_IN);
}

void CGUIInOutFader::fadeOut(u32 time)
{
    startFade(time, EFA_FADE_OUT);
}

bool CGUIInOutFader::isReady() const
{
    // At exactly FadeEnd the fade is not ready yet; that moment still counts as part of it.
    return os::Timer::getTime() > FadeEnd;
}

void CGUIInOutFader::draw()
{
    if (!isVisible() || FadeMode == EFA_NOTHING)
        return;
    const u32 now = os::Timer::getTime();
    if (now > FadeEnd && FadeMode == EFA_FADE_IN) {
        FadeMode = EFA_NOTHING;
        return;
    }
    if (video::IVideoDriver* driver = Environment->getVideoDriver()) {
        f32 d = 0.f;
        // FadeEnd - now is unsigned and would wrap to a huge value after the end, so d then stays
        // 0. Example: start 1000, length 400, now 1100 gives 300 / 400 = 0.75.
        if (now <= FadeEnd) {
            d = static_cast<f32>(FadeEnd - now) / static_cast<f32>(FadeEnd - FadeStart);
            // A fade of length 0 drawn at its end time gives 0 / 0.
            if (std::isnan(d) || d > 1.f)
                d = 1.f;
            else if (d < 0.f)
                d = 0.f;
        }
        // As d falls from 1 to 0 the colour goes from FullColor to TransColor.
        const video::SColor color = FullColor.getInterpolated(TransColor, d);
        driver->draw2DRectangle(color, AbsoluteRect, &AbsoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUIInOutFader::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addColor("FullColor", FullColor);
    out->addColor("TransColor", TransColor);
}

void CGUIInOutFader::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    FullColor = in->getAttributeAsColor("FullColor");
    TransColor = in->getAttributeAsColor("TransColor");
}

} // namespace gui
} // namespace vdr
