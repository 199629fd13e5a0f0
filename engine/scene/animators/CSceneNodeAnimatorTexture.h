#ifndef VDR_C_SCENE_NODE_ANIMATOR_TEXTURE_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_TEXTURE_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{
class ITexture;
}
namespace scene
{

//! Flips texture layer 0 of the node's materials through the textures, one
//! per time per frame; without looping the last one stays.
class CSceneNodeAnimatorTexture : public ISceneNodeAnimator
{
public:
    //! Grabs every non-null texture; null entries clear the layer in turn.
    CSceneNodeAnimatorTexture(const core::array<video::ITexture*>& textures, s32 timePerFrame, bool loop, u32 now);
    ~CSceneNodeAnimatorTexture() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void updateTime(u32 timeMs) override { (void)timeMs; }
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_TEXTURE; }
    ISceneNodeAnimator* createClone() override;

private:
    void clearTextures();

    core::array<video::ITexture*> Textures;
    u32 TimePerFrame;
    u32 StartTime;
    u32 EndTime;
    bool Loop;
};

} // namespace scene
} // namespace vdr

#endif
