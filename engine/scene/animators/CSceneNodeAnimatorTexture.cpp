/*
 * Shows a list of textures on a node one after the other, choosing the index from the time since
 * StartTime. The list holds a reference to each non-null texture: the constructor and
 * deserializeAttributes grab, and clearTextures drops, both on destruction and before a new list
 * is read.
 */
#include "CSceneNodeAnimatorTexture.h"

#include "IAttributes.h"
#include "ISceneNode.h"
#include "ITexture.h"
#include "NumberedName.h"

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorTexture::CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures, s32 timePerFrame,
                                                     bool loop, u32 now)
    : TimePerFrame(static_cast<u32>(timePerFrame)), StartTime(now), EndTime(now), Loop(loop)
{
    for (u32 i = 0; i < textures.size(); ++i) {
        if (textures[i])
            textures[i]->grab();
        Textures.push_back(textures[i]);
    }
    EndTime = StartTime + TimePerFrame * Textures.size();
}

CSceneNodeAnimatorTexture::~CSceneNodeAnimatorTexture()
{
    clearTextures();
}

void CSceneNodeAnimatorTexture::clearTextures()
{
    // Emptying the list after the drops keeps a later call from dropping the same references
    // again.
    for (u32 i = 0; i < Textures.size(); ++i)
        if (Textures[i])
            Textures[i]->drop();
    Textures.clear();
}

void CSceneNodeAnimatorTexture::animateNode(ISceneNode* node, u32 timeMs)
{
    const u32 n = Textures.size();
    if (!node || n == 0)
        return;
    // With StartTime 1000, 100 ms per frame and four textures, time 1250 gives index 2. At 1500 a
    // looping list is back at index 1, while one past its EndTime holds index 3.
    u32 idx;
    if (Loop || timeMs < EndTime)
        // No time per frame means no flipping: the first texture shows.
        idx = TimePerFrame ? ((timeMs - StartTime) / TimePerFrame) % n : 0;
    else
        idx = n - 1;
    node->setMaterialTexture(0, Textures[idx]);
}

void CSceneNodeAnimatorTexture::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    out->addInt("TimePerFrame", static_cast<s32>(TimePerFrame));
    out->addBool("Loop", Loop);
    u32 count = Textures.size();
    if (options && (options->Flags & io::EARWF_FOR_EDITOR))
        ++count;
    for (u32 i = 0; i < count; ++i)
        out->addTexture(numberedName("Texture", i + 1).c_str(), i < Textures.size() ? Textures[i] : nullptr);
}

void CSceneNodeAnimatorTexture::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    (void)options;
    TimePerFrame = static_cast<u32>(in->getAttributeAsInt("TimePerFrame"));
    Loop = in->getAttributeAsBool("Loop");
    clearTextures();
    for (u32 k = 1;; ++k) {
        const core::stringc name = numberedName("Texture", k);
        if (!in->existsAttribute(name.c_str()))
            break;
        // A null texture is skipped while the numbering goes on, so later ones move up. The blank
        // entry written for the editor disappears the same way.
        if (video::ITexture* tex = in->getAttributeAsTexture(name.c_str())) {
            tex->grab();
            Textures.push_back(tex);
        }
    }
}

ISceneNodeAnimator* CSceneNodeAnimatorTexture::createClone()
{
    // The constructor grabs the textures again, so the copy and this animator release them
    // independently.
    return new (EMH_DEFAULT) CSceneNodeAnimatorTexture(Textures, static_cast<s32>(TimePerFrame), Loop, StartTime);
}

} // namespace scene
} // namespace vdr
