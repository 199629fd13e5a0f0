#ifndef VDR_I_TIMELINE_CONTROLLER_H_INCLUDED
#define VDR_I_TIMELINE_CONTROLLER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

//! A clock in milliseconds that an animator reads its time from.
class ITimeController : public virtual IReferenceCounted
{
public:
    ITimeController() : CurrentTime(0) {}

    //! Advances the clock by the elapsed milliseconds; the base keeps still.
    virtual void update(s32 elapsed) { (void)elapsed; }

    virtual ~ITimeController() {}

    virtual void jumpTo(s32 time) { CurrentTime = time; }

    s32 getCurrentTime() const { return CurrentTime; }

protected:
    s32 CurrentTime;
};

//! A clock that plays the clips of an animation library, one at a time.
class ITimelineController : public ITimeController
{
public:
    virtual void setClip(s32 index) = 0;
    virtual void setClip(const c8* name) = 0;
    virtual s32 getClipIndex(const c8* name) const = 0;
    virtual s32 getClipCount() const = 0;
    virtual s32 getClipStart(s32 index) const = 0;
    virtual s32 getClipEnd(s32 index) const = 0;
    virtual s32 getClipLength(s32 index) const = 0;
    virtual s32 getCurrentClipStart() const = 0;
    virtual s32 getCurrentClipEnd() const = 0;
    virtual s32 getCurrentClipLength() const = 0;
    virtual s32 getCurrentClipIndex() const = 0;
    virtual const c8* getClipName(s32 index) const = 0;
    virtual void setLoop(bool loop) = 0;
    virtual bool getLoop() const { return false; }
    virtual void setScale(f32 scale) { (void)scale; }
    virtual f32 getScale() const { return 1.0f; }
    virtual void setRange(s32 start, s32 end) = 0;
};

} // namespace scene
} // namespace vdr

#endif
