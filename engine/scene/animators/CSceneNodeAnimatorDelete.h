#ifndef VDR_C_SCENE_NODE_ANIMATOR_DELETE_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_DELETE_H_INCLUDED

#include "ISceneNodeAnimator.h"

namespace vdr
{
namespace scene
{

class ISceneManager;

//! Queues the node for deletion once the time has passed, unless the scene
//! is being edited ("VDR_Editor").
class CSceneNodeAnimatorDelete : public ISceneNodeAnimator
{
public:
    //! The manager is borrowed.
    CSceneNodeAnimatorDelete(ISceneManager* manager, u32 when);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_DELETION; }
    ISceneNodeAnimator* createClone() override;

private:
    u32 DeleteTime;
    ISceneManager* SceneManager;
};

} // namespace scene
} // namespace vdr

#endif
