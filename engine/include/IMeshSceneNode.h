#ifndef VDR_I_MESH_SCENE_NODE_H_INCLUDED
#define VDR_I_MESH_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

class IMesh;

//! A scene node that draws a mesh.
class IMeshSceneNode : public ISceneNode
{
public:
    IMeshSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                   const core::quaternion& rotation = core::quaternion(),
                   const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f))
        : ISceneNode(id, position, rotation, scale)
    {}

    virtual void setMesh(IMesh* mesh) = 0;
    virtual IMesh* getMesh() = 0;
    //! With read-only materials the node draws with the mesh's own materials.
    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;
};

} // namespace scene
} // namespace vdr

#endif
