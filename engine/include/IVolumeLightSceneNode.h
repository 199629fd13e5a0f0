#ifndef VDR_I_VOLUME_LIGHT_SCENE_NODE_H_INCLUDED
#define VDR_I_VOLUME_LIGHT_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "SColor.h"

namespace vdr
{
namespace scene
{

//! A fake volumetric light: translucent quads that spread up from a
//! rectangular foot, fading from the foot colour to the tail colour.
class IVolumeLightSceneNode : public ISceneNode
{
public:
    IVolumeLightSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                          const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {}

    ESCENE_NODE_TYPE getType() const override { return ESNT_CUBE; }

    virtual void setSubDivideU(u32 inU) = 0;
    virtual void setSubDivideV(u32 inV) = 0;
    virtual u32 getSubDivideU() const = 0;
    virtual u32 getSubDivideV() const = 0;
    virtual void setFootColour(video::SColor inColour) = 0;
    virtual void setTailColour(video::SColor inColour) = 0;
    virtual video::SColor getFootColour() const = 0;
    virtual video::SColor getTailColour() const = 0;
};

} // namespace scene
} // namespace vdr

#endif
