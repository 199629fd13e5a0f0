#ifndef VDR_C_ANIMATION_SET_H_INCLUDED
#define VDR_C_ANIMATION_SET_H_INCLUDED

#include "CColladaDatabase.h"
#include "IAnimationTrackEx.h"
#include "IReferenceCounted.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{

//! Several scene files (libraries) that each animate the same skeleton or
//! model, gathered under one channel list that every library can drive. The
//! libraries are added first and the set is compiled once; set animators
//! then switch between libraries without rebinding their targets.
class CAnimationSet : public virtual IReferenceCounted
{
public:
    //! What one library does for one channel.
    struct SBinding
    {
        enum
        {
            //! Only the rest value is put in place.
            REST_VALUE = 1,
            //! The rest value (when any) and then the animation.
            ANIMATED = 2
        };

        s32 Kind;
        //! The channel target's rest value in the library's file, or null.
        void* DefaultValue;
        //! The library's animation of the channel, for ANIMATED.
        SAnimation* Animation;
    };

    CAnimationSet();
    ~CAnimationSet() override;

    //! Adds the animation's channel unless an equal one (type, morph target
    //! and target id) is listed; answers the channel's index.
    virtual s32 addAnimation(SAnimation* animation);
    //! Channels are never removed one by one: answers false.
    virtual bool remAnimation(SAnimation* animation);
    virtual const SChannel* getChannel(s32 i) const;
    virtual SChannel* getChannel(s32 i);
    virtual const SChannel* getAnimationTrack(s32 i) const;
    //! The shared track of channel i; null for a type without one.
    virtual IAnimationTrackEx* getAnimationTrackEx(s32 i);
    //! Appends a copy of the handle; answers the library index.
    virtual s32 addAnimationLibrary(const CColladaDatabase& database);
    //! Libraries stay in the set once added.
    virtual void remAnimationLibrary(const CColladaDatabase& database);
    virtual void remAnimationLibrary(s32 index);
    //! Gathers the channels of every library, keeps those every library can
    //! drive and builds the binding table. Run once, after the last library.
    virtual void compile();

    //! The number of libraries.
    s32 getAnimationCount() const { return static_cast<s32>(Libraries.size()); }
    //! The number of channels kept by compile.
    s32 getAnimatedTrackCount() const { return ChannelCount; }
    //! Library i; null outside the set.
    CColladaDatabase* getDatabase(s32 i);
    //! Binding of library i and channel j at i * channel count + j; null
    //! outside the table.
    const SBinding* getBinding(s32 i) const;

    //! First and last key time of library i's first animation and their
    //! difference, in milliseconds; 0 without such an animation.
    s32 getAnimationStart(s32 i) const;
    s32 getAnimationEnd(s32 i) const;
    s32 getAnimationLength(s32 i) const;

private:
    //! The key range of the library's first animation; 0 and 0 without one.
    void keyRange(s32 library, s32& first, s32& last) const;

    core::array<SChannel*> Channels;
    core::array<IAnimationTrackEx*> Tracks;
    core::array<CColladaDatabase> Libraries;
    core::array<SBinding> Bindings;
    s32 ChannelCount;
};

} // namespace collada
} // namespace vdr

#endif
