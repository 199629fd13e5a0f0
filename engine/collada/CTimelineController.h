#ifndef VDR_C_TIMELINE_CONTROLLER_H_INCLUDED
#define VDR_C_TIMELINE_CONTROLLER_H_INCLUDED

#include "ITimelineController.h"
#include "SCollada.h"

namespace vdr
{
namespace collada
{

//! The clock of the scene-file animators: turns the scene's absolute time
//! into the time of one clip of a clip library, or of a plain range, in
//! milliseconds, with a speed factor, optional looping and a callback at the
//! end of the clip (after every wrap when looping).
//!
//! The first update after construction or jumpTo only latches the scene
//! time; later ones advance by the scene time elapsed times the scale.
class CTimelineController : public scene::ITimelineController
{
public:
    typedef void (*EndCallback)(scene::ITimelineController* controller, void* userData);

    CTimelineController();

    void update(s32 sceneTimeMs) override;
    ~CTimelineController() override;

    //! Stores the time; the next update latches instead of advancing and a
    //! clip that had ended runs again.
    void jumpTo(s32 time) override;
    //! Selects clip index of the library and restarts at its start.
    void setClip(s32 index) override;
    //! Selects the first clip of that name (any letter case); -1 and no
    //! change when none has it.
    s32 setClip(const c8* name) override;
    s32 getClipIndex(const c8* name) const override;
    //! 0 without a clip library.
    s32 getClipCount() const override;
    //! The clip record's bounds; 0 for an index outside the library.
    s32 getClipStart(s32 index) const override;
    s32 getClipEnd(s32 index) const override;
    s32 getClipLength(s32 index) const override;
    //! The current clip's bounds; the played range when the controller
    //! plays no clip of a library.
    s32 getCurrentClipStart() const override;
    s32 getCurrentClipEnd() const override;
    s32 getCurrentClipLength() const override;
    s32 getCurrentClipIndex() const override;
    //! Null for an index outside the library.
    const c8* getClipName(s32 index) const override;
    void setLoop(bool loop) override;
    bool getLoop() const override;
    void setScale(f32 scale) override;
    f32 getScale() const override;
    //! Plays start to end; with a clip library attached it only restarts
    //! the current clip.
    void setRange(s32 start, s32 end) override;

    //! Stores the two bounds only.
    void init(s32 start, s32 end);

    //! The clip library played (not owned), or null for a plain range.
    void setClipLibrary(SLibraryAnimationClips* clips) { Clips = clips; }
    SLibraryAnimationClips* getClipLibrary() const { return Clips; }

    s32 getStart() const { return Start; }
    s32 getEnd() const { return End; }
    bool isEndReached() const { return EndReached; }

    //! Called when the clip ends, or after each wrap when looping; owners
    //! store it directly.
    EndCallback Callback;
    void* CallbackUserData;

private:
    //! The clip at index, or null outside the library.
    const SAnimationClip* getClip(s32 index) const;

    s32 Start;
    s32 End;
    bool Loop;
    f32 StartSeconds;
    f32 LengthSeconds;
    f32 LastSceneTime;
    f32 CurrentSeconds;
    f32 Scale;
    SLibraryAnimationClips* Clips;
    s32 CurrentClip;
    bool EndReached;
    bool Started;
};

} // namespace collada
} // namespace vdr

#endif
