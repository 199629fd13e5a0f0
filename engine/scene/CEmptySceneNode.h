#ifndef VDR_C_EMPTY_SCENE_NODE_H_INCLUDED
#define VDR_C_EMPTY_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

//! A node without geometry that groups its children under one
//! transformation. The nodes built from scene files derive from it.
class CEmptySceneNode : public ISceneNode
{
public:
    //! Joins the parent when there is one; never culled.
    CEmptySceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id);
    //! Without parent or manager; keeps the base's box culling.
    explicit CEmptySceneNode(s32 id);

    void render(void* data) override { (void)data; }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) { Box = box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_EMPTY; }

    using ISceneNode::clone;
    //! A copy under newParent (null: this node's parent) for newManager
    //! (null: this node's manager). A copy attached to a parent belongs to
    //! it; a copy without parent comes with the caller's reference.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);

private:
    core::aabbox3df Box;
};

} // namespace scene
} // namespace vdr

#endif
