#ifndef VDR_I_LIGHT_SCENE_NODE_H_INCLUDED
#define VDR_I_LIGHT_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "SLight.h"

namespace vdr
{
namespace scene
{

//! A scene node that carries one dynamic light.
class ILightSceneNode : public ISceneNode
{
public:
    ILightSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0)) : ISceneNode(id, position) {}

    //! Copies the whole record; the world data follow at the next
    //! registration.
    virtual void setLightData(const video::SLight& light) = 0;
    virtual const video::SLight& getLightData() const = 0;
    virtual video::SLight& getLightData() = 0;
};

} // namespace scene
} // namespace vdr

#endif
