#ifndef VDR_C_FPS_COUNTER_H_INCLUDED
#define VDR_C_FPS_COUNTER_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace video
{

//! Turns the driver's per-frame reports into the frame rate and primitive
//! rates. A measuring period closes at the first report 1500 ms or more after
//! it began; the rates change only then.
class CFPSCounter
{
public:
    CFPSCounter();

    //! now: the real time in milliseconds (wrapping).
    void registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings);

    s32 getFPS() const { return FPS; }
    u32 getPrimitive() const { return Primitive; }
    u32 getPrimitiveAverage() const { return PrimitiveAverage; }
    u32 getPrimitiveTotal() const { return PrimitiveTotal; }
    u32 getDrawCalls() const { return DrawCalls; }
    u32 getDrawCalls2D() const { return DrawCalls2D; }
    u32 getTextureBindings() const { return TextureBindings; }

private:
    s32 FPS;
    u32 Primitive;
    u32 StartTime;
    u32 FramesCounted;
    u32 PrimitivesCounted;
    u32 PrimitiveAverage;
    u32 PrimitiveTotal;
    u32 DrawCalls;
    u32 DrawCalls2D;
    u32 TextureBindings;
};

} // namespace video
} // namespace vdr

#endif
