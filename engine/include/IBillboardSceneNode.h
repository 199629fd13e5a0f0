#ifndef VDR_I_BILLBOARD_SCENE_NODE_H_INCLUDED
#define VDR_I_BILLBOARD_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "SColor.h"
#include "dimension2d.h"

namespace vdr
{
namespace scene
{

//! A rectangle of a world size that faces the camera; shared by the billboard
//! and the text billboard.
class IBillboard
{
public:
    //! Width, then height, in world units.
    virtual void setSize(const core::dimension2d<f32>& size) = 0;
    virtual const core::dimension2d<f32>& getSize() const = 0;
    //! One colour for all four corners.
    virtual void setColor(const video::SColor& color) = 0;
    virtual void setColor(const video::SColor& topColor, const video::SColor& bottomColor) = 0;
    virtual void getColor(video::SColor& topColor, video::SColor& bottomColor) const = 0;
    virtual ~IBillboard() {}
};

//! A billboard scene node.
class IBillboardSceneNode : public IBillboard, public ISceneNode
{
public:
    IBillboardSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0))
        : ISceneNode(id, position, core::quaternion(0, 0, 0, 1), core::vector3df(1.0f, 1.0f, 1.0f))
    {}
};

} // namespace scene
} // namespace vdr

#endif
