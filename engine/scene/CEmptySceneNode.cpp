/*
 * Constructs grouping nodes and copies them, by default under the same parent and manager as the
 * source.
 */
#include "CEmptySceneNode.h"

namespace vdr
{
namespace scene
{

CEmptySceneNode::CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id)
    : ISceneNode(parent, mgr, id), Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    setAutomaticCulling(EAC_OFF);
}

CEmptySceneNode::CEmptySceneNode(s32 id) : ISceneNode(id), Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f) {}

ISceneNode* CEmptySceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;

    CEmptySceneNode* copy = new (EMH_DEFAULT) CEmptySceneNode(newParent, newManager, ID);
    if (!copy)
        return nullptr;
    copy->cloneMembers(this);
    copy->Box = Box;
    // The constructor has already joined the parent, whose reference keeps the copy alive, so the
    // creator's own reference is given up before returning.
    if (newParent)
        copy->drop();
    return copy;
}

} // namespace scene
} // namespace vdr
