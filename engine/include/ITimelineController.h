#ifndef VDR_I_TIMELINE_CONTROLLER_H_INCLUDED
#define VDR_I_TIMELINE_CONTROLLER_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

//! A clock that an animator advances once per animation pass.
class ITimeController : public virtual IReferenceCounted
{
public:
    //! Advances the clock to the scene time in milliseconds; the base keeps
    //! still.
    virtual void update(s32 sceneTimeMs) { (void)sceneTimeMs; }

    virtual ~ITimeController() {}
};

//! A clock that plays the clips of an animation library, or a plain time
//! range, one at a time. The animators read CurrentTime every pass.
class ITimelineController : public ITimeController
{
public:
    ITimelineController() : CurrentTime(0) {}

    //! Only stores the time.
    virtual void jumpTo(s32 time) { CurrentTime = time; }

    virtual void setClip(s32 index) = 0;
    //! The index of the clip selected, or -1 when no clip has that name.
    virtual s32 setClip(const c8* name) = 0;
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

    s32 getCurrentTime() const { return CurrentTime; }

    //! The animation time in milliseconds.
    s32 CurrentTime;
};

} // namespace scene
} // namespace vdr

#endif
