#include "CSceneNodeAnimatorSet.h"

#include <cstring>

#include "CTimelineController.h"
#include "SColor.h"
#include "SMaterial.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace collada
{

namespace
{

//! Bytes of a rest value that lies in the file with the very layout of the
//! track's value (little-endian 32-bit words); 0 for the kinds whose rest
//! value needs converting or that have none.
u32 plainRestSize(u32 type)
{
    switch (type) {
    case SChannel::POSITION:
    case SChannel::POSITION_X:
    case SChannel::POSITION_Y:
    case SChannel::POSITION_Z:
    case SChannel::SCALE:
        return 12;
    case SChannel::ROTATION:
    case SChannel::ROTATION_ANGLE:
        return 16;
    case SChannel::TEXTURE_OFFSET_U:
    case SChannel::TEXTURE_OFFSET_V:
    case SChannel::TEXTURE_ROTATION:
    case SChannel::MORPH_WEIGHT:
    case SChannel::VISIBILITY:
        return 4;
    default:
        return 0;
    }
}

//! Puts a channel's rest value in place: copied into a value buffer, or
//! written into the engine object through the track. The file keeps light
//! and material colours as bytes R, G, B, A and the opacity as a float,
//! where the tracks hold float colours, a 0xAARRGGBB word and a whole
//! material: those are converted, never copied blindly.
template <bool Apply>
void putRestValue(const IAnimationTrackEx& track, u32 type, const void* rest, void* target)
{
    const s32 size = track.getValueSize();
    const u8* bytes = static_cast<const u8*>(rest);
    auto put = [&](const void* value) {
        if (Apply)
            track.applyValue(value, target);
        else
            std::memcpy(target, value, static_cast<size_t>(size));
    };

    switch (type) {
    case SChannel::LIGHT_COLOR: {
        if (size != sizeof(video::SColorf))
            return;
        // The fourth float stays as it is, as with the light colour keys.
        video::SColorf c;
        std::memcpy(&c, target, sizeof c);
        c.r = bytes[0] / 255.f;
        c.g = bytes[1] / 255.f;
        c.b = bytes[2] / 255.f;
        put(&c);
        return;
    }
    case SChannel::DIFFUSE_COLOR: {
        if (size != sizeof(u32))
            return;
        const u32 c = video::SColor(bytes[3], bytes[0], bytes[1], bytes[2]).color;
        put(&c);
        return;
    }
    case SChannel::TRANSPARENCY: {
        if (size != sizeof(video::SMaterial))
            return;
        // The opacity is the alpha byte of the material's diffuse colour;
        // an unchanged alpha leaves the material untouched.
        video::SMaterial& m = *static_cast<video::SMaterial*>(target);
        f32 opacity;
        const u32 word = core::le32(bytes);
        std::memcpy(&opacity, &word, sizeof opacity);
        const u32 alpha = core::sat_cast<u32>(opacity * 255.f) & 0xff;
        if (alpha != m.DiffuseColor.getAlpha()) {
            video::SColor c = m.DiffuseColor;
            c.setAlpha(alpha);
            m.setDiffuseColor(c);
        }
        return;
    }
    default:
        break;
    }

    const u32 words = plainRestSize(type) / 4;
    if (words == 0 || static_cast<u32>(size) != words * 4)
        return;
    u32 value[4];
    for (u32 w = 0; w < words; ++w)
        value[w] = core::le32(bytes + 4 * w);
    put(value);
}

} // namespace

CSceneNodeAnimatorSet::CSceneNodeAnimatorSet(CAnimationSet* set) : Set(set), TableOffset(0), CurrentAnimation(0)
{
    Set->grab();
    const u32 channels = static_cast<u32>(Set->getAnimatedTrackCount());
    Targets.set_used(channels);
    KeySlots.set_used(channels);
    for (u32 j = 0; j < channels; ++j) {
        Targets[j] = nullptr;
        KeySlots[j] = 0;
    }
    CTimelineController* ctrl = new (EMH_DEFAULT) CTimelineController();
    setTimelineCtrl(ctrl);
    ctrl->drop();
    setCurrentAnimation(0);
}

CSceneNodeAnimatorSet::~CSceneNodeAnimatorSet()
{
    Set->drop();
}

void CSceneNodeAnimatorSet::animateNode(scene::ISceneNode*, u32 timeMs)
{
    applyAnimationValues(timeMs);
}

void CSceneNodeAnimatorSet::computeAnimationValues(u32 timeMs)
{
    evaluate<false>(timeMs);
}

void CSceneNodeAnimatorSet::applyAnimationValues(u32 timeMs)
{
    evaluate<true>(timeMs);
}

template <bool Apply>
void CSceneNodeAnimatorSet::evaluate(u32 timeMs)
{
    const s32 channels = Set->getAnimatedTrackCount();
    if (channels == 0 && !EventsManager)
        return;
    updateTime(timeMs);
    const s32 t = TimelineCtrl ? TimelineCtrl->CurrentTime : timeWithoutTimeline(timeMs);
    if (channels == 0)
        return;

    const bool interpolate = interpolates();
    const CColladaDatabase* library = Set->getDatabase(CurrentAnimation);
    if (!library)
        return;
    const SCollada* root = library->getRoot();
    const bool sharedSlot = root && root->SharedKey.get() != 0;

    // Targets were sized for the set as it was when this animator was made.
    const u32 n = Targets.size() < static_cast<u32>(channels) ? Targets.size() : static_cast<u32>(channels);
    for (u32 j = 0; j < n; ++j) {
        void* target = Targets[j];
        if (!target)
            continue;
        const CAnimationSet::SBinding* b = Set->getBinding(TableOffset + static_cast<s32>(j));
        if (!b)
            continue;
        if (b->DefaultValue)
            if (const IAnimationTrackEx* track = Set->getAnimationTrackEx(static_cast<s32>(j)))
                putRestValue<Apply>(*track, Set->getChannel(static_cast<s32>(j))->ChannelType.get(), b->DefaultValue,
                                    target);
        if (b->Kind != CAnimationSet::SBinding::ANIMATED || !b->Animation)
            continue;
        const IAnimationTrackEx* own = CColladaDatabase::getAnimationTrackEx(b->Animation);
        if (!own)
            continue;
        s32& slot = KeySlots[sharedSlot ? 0 : j];
        if (Apply)
            own->applyValue(*b->Animation, t, target, slot, interpolate);
        else
            own->getValue(*b->Animation, t, target, slot, interpolate);
    }
}

SChannel* CSceneNodeAnimatorSet::getAnimationTrack(s32 i)
{
    return Set->getChannel(i);
}

IAnimationTrackEx* CSceneNodeAnimatorSet::getAnimationTrackEx(s32 i)
{
    return Set->getAnimationTrackEx(i);
}

void CSceneNodeAnimatorSet::setTarget(s32 i, void* target)
{
    if (i >= 0 && static_cast<u32>(i) < Targets.size())
        Targets[i] = target;
}

const c8* CSceneNodeAnimatorSet::getBindURI(s32 i)
{
    const SChannel* c = Set->getChannel(i);
    return c ? c->Target.c_str() : nullptr;
}

s32 CSceneNodeAnimatorSet::getTargetCount()
{
    return Set->getAnimatedTrackCount();
}

s32 CSceneNodeAnimatorSet::getTargetSize(s32 i)
{
    const IAnimationTrackEx* track = Set->getAnimationTrackEx(i);
    return track ? track->getValueSize() : 0;
}

s32 CSceneNodeAnimatorSet::getTargetsSize()
{
    s32 sum = 0;
    for (s32 i = 0; i < Set->getAnimatedTrackCount(); ++i)
        sum += getTargetSize(i);
    return sum;
}

void CSceneNodeAnimatorSet::setCurrentAnimation(s32 i)
{
    // A library outside the set plays nothing: no keys, clips or events.
    CColladaDatabase* library = Set->getDatabase(i);
    SCollada* root = library ? library->getRoot() : nullptr;

    Length = Set->getAnimationLength(i);
    CurrentAnimation = i;
    TableOffset = library ? i * Set->getAnimatedTrackCount() : 0;

    if (!TimelineCtrl)
        return;
    // Only the scene-file controller plays a clip library; another clock
    // gets the key range.
    CTimelineController* ctrl = dynamic_cast<CTimelineController*>(TimelineCtrl);
    if (ctrl && root && root->Clips.size() > 0) {
        ctrl->setClipLibrary(&root->Clips);
        ctrl->setClip(0);
    } else {
        if (ctrl)
            ctrl->setClipLibrary(nullptr);
        TimelineCtrl->setRange(Set->getAnimationStart(i), Set->getAnimationEnd(i));
    }

    setEventsManager(nullptr);
    if (root && !root->Events.isNull()) {
        CEventsManager* events = new (EMH_DEFAULT) CEventsManager(*library, Callback, CallbackUserData);
        setEventsManager(events);
        events->drop();
    }
}

const c8* CSceneNodeAnimatorSet::getAnimationVisualSceneID(s32 i) const
{
    const CColladaDatabase* library = Set->getDatabase(i);
    const SVisualScene* scene = library ? library->getVisualScene(0) : nullptr;
    return scene ? scene->Id.c_str() : nullptr;
}

} // namespace collada
} // namespace vdr
