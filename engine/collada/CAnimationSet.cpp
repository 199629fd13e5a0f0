/*
 * Merges the channels of several loaded scene files into one list and works out, for each file and
 * channel, what drives that channel. Files are added first; compile then collects their channels
 * through addAnimation, drops those that some file cannot serve, and fills the binding table from
 * what is left. Channels and Tracks run in parallel, so an index means the same channel in both
 * and in each row of Bindings. The key time queries stand apart and read the files directly.
 */
#include "CAnimationSet.h"

#include <cstring>

#include "CAnimationTrackEx.h"

namespace vdr
{
namespace collada
{

namespace
{

// Target ids may be null in a file: null compares as the empty text.
bool sameTarget(const c8* a, const c8* b)
{
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

// Compares type, sub-index and target text rather than addresses, because equal channels of two
// files are separate records.
bool sameChannel(const SChannel& a, const SChannel& b)
{
    return a.ChannelType.get() == b.ChannelType.get() && a.SubIndex == b.SubIndex &&
           sameTarget(a.Target.c_str(), b.Target.c_str());
}

} // namespace

CAnimationSet::CAnimationSet() : ChannelCount(0) {}

CAnimationSet::~CAnimationSet() {}

s32 CAnimationSet::addAnimation(SAnimation* animation)
{
    SChannel* channel = animation ? animation->Channel.get() : nullptr;
    if (!channel)
        return -1;
    for (u32 i = 0; i < Channels.size(); ++i)
        if (sameChannel(*Channels[i], *channel))
            return static_cast<s32>(i);
    // The pointer is kept, not a copy of the channel, so the scene data behind it must outlive its
    // use here. Tracks gets an entry in the same step, even a null one, to stay aligned with
    // Channels.
    Channels.push_back(channel);
    Tracks.push_back(CColladaDatabase::getAnimationTrackEx(channel));
    return static_cast<s32>(Channels.size() - 1);
}

bool CAnimationSet::remAnimation(SAnimation*)
{
    return false;
}

const SChannel* CAnimationSet::getChannel(s32 i) const
{
    return i >= 0 && static_cast<u32>(i) < Channels.size() ? Channels[i] : nullptr;
}

SChannel* CAnimationSet::getChannel(s32 i)
{
    return i >= 0 && static_cast<u32>(i) < Channels.size() ? Channels[i] : nullptr;
}

const SChannel* CAnimationSet::getAnimationTrack(s32 i) const
{
    return getChannel(i);
}

IAnimationTrackEx* CAnimationSet::getAnimationTrackEx(s32 i)
{
    return i >= 0 && static_cast<u32>(i) < Tracks.size() ? Tracks[i] : nullptr;
}

s32 CAnimationSet::addAnimationLibrary(const CColladaDatabase& database)
{
    Libraries.push_back(database);
    return static_cast<s32>(Libraries.size()) - 1;
}

void CAnimationSet::remAnimationLibrary(const CColladaDatabase&) {}

void CAnimationSet::remAnimationLibrary(s32) {}

void CAnimationSet::compile()
{
    for (u32 l = 0; l < Libraries.size(); ++l)
        if (SCollada* root = Libraries[l].getRoot())
            for (SAnimation& a : root->Animations)
                addAnimation(&a);

    // A channel stays only when every library animates it or has a rest
    // value for it.
    for (u32 l = 0; l < Libraries.size(); ++l) {
        const CColladaDatabase& library = Libraries[l];
        for (u32 j = 0; j < Channels.size();) {
            if (library.getBlendableAnimation(Channels[j]) || library.getDefaultValue(Channels[j], nullptr)) {
                ++j;
                continue;
            }
            // Erasing moves the next channel into slot j, so j stays put: with channels A, B, C
            // and B dropped at 1, C is tested at 1 next. Tracks must lose the same slot.
            Channels.erase(j);
            Tracks.erase(j);
        }
    }

    ChannelCount = static_cast<s32>(Channels.size());
    Bindings.set_used(Libraries.size() * Channels.size());
    for (u32 l = 0; l < Libraries.size(); ++l) {
        const CColladaDatabase& library = Libraries[l];
        for (u32 j = 0; j < Channels.size(); ++j) {
            // One row per library: with 3 channels, library 1 and channel 2 land at 1 * 3 + 2 = 5.
            SBinding& b = Bindings[l * Channels.size() + j];
            b.Animation = library.getBlendableAnimation(Channels[j]);
            b.DefaultValue = nullptr;
            library.getDefaultValue(Channels[j], &b.DefaultValue);
            // The filter above kept only channels with an animation or a rest value in this
            // library, so no animation here implies a rest value.
            b.Kind = b.Animation ? SBinding::ANIMATED : SBinding::REST_VALUE;
        }
    }
}

CColladaDatabase* CAnimationSet::getDatabase(s32 i)
{
    return i >= 0 && static_cast<u32>(i) < Libraries.size() ? &Libraries[i] : nullptr;
}

const CAnimationSet::SBinding* CAnimationSet::getBinding(s32 i) const
{
    return i >= 0 && static_cast<u32>(i) < Bindings.size() ? &Bindings[i] : nullptr;
}

void CAnimationSet::keyRange(s32 library, s32& first, s32& last) const
{
    first = last = 0;
    if (library < 0 || static_cast<u32>(library) >= Libraries.size())
        return;
    const SCollada* root = Libraries[library].getRoot();
    if (root && !root->Animations.empty())
        getKeyTimeRange(root->Animations[0], first, last);
}

s32 CAnimationSet::getAnimationStart(s32 i) const
{
    s32 first, last;
    keyRange(i, first, last);
    return first;
}

s32 CAnimationSet::getAnimationEnd(s32 i) const
{
    s32 first, last;
    keyRange(i, first, last);
    return last;
}

s32 CAnimationSet::getAnimationLength(s32 i) const
{
    s32 first, last;
    keyRange(i, first, last);
    // Key times of a file may lie further apart than 32 bits can count.
    const s64 length = static_cast<s64>(last) - first;
    // Limits the result to the s32 range: keys at -2000000000 and 2000000000 lie 4000000000 apart
    // and give 2147483647.
    return length > 0x7fffffff ? 0x7fffffff : length < -0x7fffffffLL - 1 ? -0x7fffffff - 1 : static_cast<s32>(length);
}

} // namespace collada
} // namespace vdr
