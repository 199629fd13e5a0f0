/*
 * Passes a node to the scene manager's deletion queue when it is animated after a fixed time; a
 * clone keeps that same time and does not start a new delay.
 */
#include "CSceneNodeAnimatorDelete.h"

#include "IAttributes.h"
#include "ISceneManager.h"

namespace vdr
{
namespace scene
{

CSceneNodeAnimatorDelete::CSceneNodeAnimatorDelete(ISceneManager* manager, u32 when)
    : DeleteTime(when), SceneManager(manager)
{}

void CSceneNodeAnimatorDelete::animateNode(ISceneNode* node, u32 timeMs)
{
    // The time itself is still too early: with DeleteTime 5000, a call at 5000 does nothing and
    // one at 5001 goes on.
    if (!node || timeMs <= DeleteTime || !SceneManager)
        return;
    if (SceneManager->getParameters()->getAttributeAsBool("VDR_Editor"))
        return;
    SceneManager->addToDeletionQueue(node);
}

ISceneNodeAnimator* CSceneNodeAnimatorDelete::createClone()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorDelete(SceneManager, DeleteTime);
}

} // namespace scene
} // namespace vdr
