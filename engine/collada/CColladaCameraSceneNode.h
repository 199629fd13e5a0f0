#ifndef VDR_C_COLLADA_CAMERA_SCENE_NODE_H_INCLUDED
#define VDR_C_COLLADA_CAMERA_SCENE_NODE_H_INCLUDED

#include "CCameraSceneNode.h"
#include "IObject.h"

namespace vdr
{
namespace collada
{

//! The engine camera set up from a camera record of a scene file. It looks
//! at its target node when it has one, else straight ahead along its own
//! -Z axis.
class CCameraSceneNode : public scene::CCameraSceneNode, public IObject
{
public:
    //! Id -1 at the origin, looking at (0, 0, 100) until set up from the
    //! record; without record the camera keeps those defaults.
    CCameraSceneNode(const CColladaDatabase& database, SCamera* camera);
    //! Releases the target node.
    ~CCameraSceneNode() override;

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_CAMERA; }
    //! The camera record's identifier; never null.
    const c8* getUID() const override { return getId(); }

    //! Aims at the target node (or 100 units ahead), then rebuilds the view
    //! as the engine camera does.
    void OnRegisterSceneNode() override;

    scene::ISceneNode* getTargetNode() { return TargetNode; }
    const scene::ISceneNode* getTargetNode() const { return TargetNode; }
    //! Takes a reference on the new target (which may be null) and releases
    //! the previous one.
    void setTargetNode(scene::ISceneNode* node);

    SCamera* getCamera() const { return Camera; }

protected:
    scene::ISceneNode* TargetNode;
    SCamera* Camera;
};

} // namespace collada
} // namespace vdr

#endif
