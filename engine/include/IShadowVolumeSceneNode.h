#ifndef VDR_I_SHADOW_VOLUME_SCENE_NODE_H_INCLUDED
#define VDR_I_SHADOW_VOLUME_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

class IMesh;

//! Casts a stencil shadow of a mesh; a child of the node it shadows.
class IShadowVolumeSceneNode : public ISceneNode
{
public:
    IShadowVolumeSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id) : ISceneNode(parent, mgr, id) {}

    virtual void setShadowMesh(const IMesh* mesh) = 0;
    //! Rebuilds one volume per shadow-casting light near the parent.
    virtual void updateShadowVolumes() = 0;
};

} // namespace scene
} // namespace vdr

#endif
