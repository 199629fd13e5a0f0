/*
 * Stores the latest frame's figures as they come and gathers frames and primitives until 1500 ms
 * have passed, then turns both sums into rates per second and starts over.
 */
#include "CFPSCounter.h"

#include <cmath>

namespace vdr
{
namespace video
{

CFPSCounter::CFPSCounter()
    : FPS(60), Primitive(0), StartTime(0), FramesCounted(0), PrimitivesCounted(0), PrimitiveAverage(0),
      PrimitiveTotal(0), DrawCalls(0), DrawCalls2D(0), TextureBindings(0)
{}

void CFPSCounter::registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings)
{
    Primitive = primitives;
    DrawCalls = drawCalls;
    DrawCalls2D = drawCalls2D;
    TextureBindings = textureBindings;
    PrimitiveTotal += primitives;
    PrimitivesCounted += primitives;
    ++FramesCounted;

    // Unsigned subtraction stays right when the millisecond clock wraps past zero.
    const u32 elapsed = now - StartTime;
    if (elapsed < 1500)
        return;

    // The products wrap in 32 bits, as on the handheld.
    const f32 k = 1.f / static_cast<f32>(elapsed);
    // Rounded up: 91 frames in 1510 ms give 60.26, stored as 61.
    FPS = core::sat_cast<s32>(std::ceil(static_cast<f32>(FramesCounted * 1000u) * k));
    PrimitiveAverage =
        static_cast<u32>(core::sat_cast<s32>(std::ceil(static_cast<f32>(PrimitivesCounted * 1000u) * k)));

    StartTime = now;
    FramesCounted = 0;
    PrimitivesCounted = 0;
}

} // namespace video
} // namespace vdr
