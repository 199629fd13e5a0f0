#ifndef VDR_C_LIGHT_SCENE_NODE_H_INCLUDED
#define VDR_C_LIGHT_SCENE_NODE_H_INCLUDED

#include "ILightSceneNode.h"

namespace vdr
{
namespace scene
{

//! The engine's light node. Its light's transformation, world position,
//! direction and extent follow the node's absolute transformation at every
//! registration; while visible it registers in the light pass, and each
//! render hands the light to the driver.
class CLightSceneNode : public ILightSceneNode
{
public:
    //! The specular colour is 0.3 + 0.7 × the diffuse colour per channel.
    CLightSceneNode(s32 id, const core::vector3df& position, video::SColorf color, f32 radius);
    ~CLightSceneNode() override;

    //! Recomputes the world data, then registers for the light pass while
    //! visible.
    void OnRegisterSceneNode() override;
    //! Draws the extent when the box debug flag is set, then adds the light
    //! to the driver.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return BBox; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_LIGHT; }

    void setLightData(const video::SLight& light) override { LightData = light; }
    const video::SLight& getLightData() const override { return LightData; }
    video::SLight& getLightData() override { return LightData; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A copy under newParent (null: this node's parent) for newManager
    //! (null: this node's manager). Under a parent the parent owns it;
    //! otherwise the caller holds its one reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);
    using ISceneNode::clone;

    //! Takes the absolute transformation into the light and derives the
    //! direction (spot, directional), the position and the extent from it.
    void doLightRecalc();

protected:
    video::SLight LightData;
    core::aabbox3df BBox;
};

} // namespace scene
} // namespace vdr

#endif
