/*
 * Plays an animated texture from one animation record: a time picks a key, the key's value is a
 * slot, and the resource file turns that slot into a texture pointer. The constructor checks the
 * record first, and the time lookups rely on the key count it leaves.
 */
#include "CAnimationTracks.h"

#include "CResFile.h"

namespace vdr
{
namespace collada
{
namespace animation_track
{

CImageFileList::CImageFileList(const SAnimation& animation, const CResFile* file)
    : CAnimationTrack(animation), File(file), KeyCount(0), Length(0)
{
    const s32 n = getKeyCount(animation);
    if (!file || n <= 0)
        return;
    const SSampler& sampler = *animation.Samplers.get();
    const u64 bytes = 4 * static_cast<u64>(n);
    // Both arrays hold 4 bytes a key, so 10 keys need 40 bytes inside the file. Otherwise KeyCount
    // stays 0 and getValue leaves its outputs untouched.
    if (!file->contains(sampler.Input->Values.get(), bytes) || !file->contains(sampler.Output->Values.get(), bytes))
        return;
    KeyCount = n;
    Length = sampler.Input->getValues<res::s32le>()[n - 1].get();
}

s32 CImageFileList::getValueSize() const
{
    return sizeof(video::ITexture*);
}

video::ITexture* CImageFileList::getTexture(s32 key) const
{
    const res::u32le* slots = static_cast<const res::u32le*>(getKeyValues(*Animation));
    return File->getTexture(slots[key].get());
}

void CImageFileList::getKeyBasedValue(s32 key, s32, f32, void* out) const
{
    getKeyBasedValue(key, out);
}

void CImageFileList::getKeyBasedValue(s32 key, void* out) const
{
    if (key >= 0 && key < KeyCount)
        *static_cast<video::ITexture**>(out) = getTexture(key);
}

void CImageFileList::getValue(s32 time, void* out) const
{
    s32 key;
    getValue(time, out, key);
}

void CImageFileList::getValue(s32 time, void* out, s32& keyIndex) const
{
    if (KeyCount <= 0)
        return;
    if (KeyCount == 1) {
        getKeyBasedValue(0, out);
        keyIndex = 0;
        return;
    }
    // A last key at time 0 or before gives no loop to wrap into.
    if (Length > 0)
        time %= Length;
    // The callback for a time between two keys ignores next and factor, so textures switch without
    // mixing.
    evaluateAt(
        *Animation, time, false, &keyIndex, [&](s32 key) { getKeyBasedValue(key, out); },
        [&](s32 key, s32, f32) { getKeyBasedValue(key, out); });
}

} // namespace animation_track
} // namespace collada
} // namespace vdr
