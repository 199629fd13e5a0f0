// The animation tracks over the keys of a loaded scene file: every
// animation is evaluated through its shared track and through the
// per-animation track of its channel type, and every image file list through
// its texture-list track, at times around and between the keys.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CAnimationTracks.h"
#include "CColladaDatabase.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"
#include "SMaterial.h"

using namespace vdr;
using namespace vdr::collada;
using namespace vdr::collada::animation_track;

namespace
{

volatile u32 sink;

//! The per-animation track of a channel type, as the animator construction
//! makes it; null for the types without one.
CAnimationTrack* makeTrack(const SAnimation& a, u32 type, const CResFile* file)
{
    switch (type) {
    case 1:
    case 10:
        return new (EMH_DEFAULT) CPosition(a);
    case 2:
    case 11:
        return new (EMH_DEFAULT) CPositionX(a);
    case 3:
    case 12:
        return new (EMH_DEFAULT) CPositionY(a);
    case 4:
    case 13:
        return new (EMH_DEFAULT) CPositionZ(a);
    case 5:
        return new (EMH_DEFAULT) CQuaternion(a);
    case 9:
        return new (EMH_DEFAULT) CQuaternionAngle(a);
    case 15:
        return new (EMH_DEFAULT) COffsetU(a);
    case 16:
        return new (EMH_DEFAULT) COffsetV(a);
    case 17:
        return new (EMH_DEFAULT) CWeight(a);
    case 18:
        return new (EMH_DEFAULT) CImageFileList(a, file);
    case 19:
        return new (EMH_DEFAULT) CLightColor(a);
    case 23:
        return new (EMH_DEFAULT) CVisibility(a);
    case 24:
    case 46:
        return new (EMH_DEFAULT) CLightColor4(a);
    case 25:
        return new (EMH_DEFAULT) CTransparency(a);
    case 32:
    case 38:
        return new (EMH_DEFAULT) CVector3d(a);
    case 47:
        return new (EMH_DEFAULT) CRotateUV(a);
    default:
        return type >= 27 && type <= 45 ? new (EMH_DEFAULT) CFloat(a) : nullptr;
    }
}

//! A value buffer for any track: plain bytes, or the material the
//! transparency track writes into.
struct Value
{
    alignas(16) u8 bytes[64] = {};
    video::SMaterial material;
    void* of(bool isMaterial) { return isMaterial ? static_cast<void*>(&material) : bytes; }
};

const s32 Times[] = {-1000000, -1, 0, 1, 17, 250, 999, 1000, 123456, 0x7fffffff, -0x7fffffff - 1};

void evaluate(const SAnimation& a, const CResFile* file)
{
    const u32 type = a.Channel.isNull() ? static_cast<u32>(SChannel::TEXTURE_LIST) : a.Channel->ChannelType.get();
    const bool isMaterial = type == SChannel::TRANSPARENCY;
    Value value;
    if (const IAnimationTrackEx* shared = CColladaDatabase::getAnimationTrackEx(&a)) {
        for (s32 t : Times) {
            s32 key = 0;
            shared->getValue(a, t, value.of(isMaterial), key, true);
            shared->getValue(a, t, value.of(isMaterial), key, 0.5f, false);
            sink = sink + static_cast<u32>(key);
        }
    }
    if (CAnimationTrack* track = makeTrack(a, type, file)) {
        for (s32 t : Times) {
            s32 key = 0;
            track->getValue(t, value.of(isMaterial), key, true);
            track->getValue(t, value.of(isMaterial), 0.25f, true);
            if (type == SChannel::TEXTURE_LIST)
                static_cast<CImageFileList*>(track)->getValue(t, value.bytes, key);
            sink = sink + static_cast<u32>(key);
        }
        track->drop();
    }
}

void loadAndEvaluate(io::IReadFile* file)
{
    const CColladaDatabase db(file, false, nullptr);
    SCollada* root = db.getRoot();
    if (!root)
        return;
    for (const SAnimation& a : root->Animations)
        evaluate(a, db.getResFile());
    for (const SImage& i : root->Images)
        if (i.isFileList())
            evaluate(i.getFileList()->Animation, db.getResFile());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CResFileManager* cache = new (EMH_DEFAULT) CResFileManager(nullptr);
    if (size > (1u << 24))
        return 0;
    c8* copy = new (EMH_DEFAULT) c8[size ? size : 1];
    if (size)
        std::memcpy(copy, data, size);
    io::IReadFile* file = new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(size), "tracks.bdae", true);
    loadAndEvaluate(file);
    cache->unloadAll();
    file->drop();
    return 0;
}
