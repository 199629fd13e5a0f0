#ifndef VDR_I_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED
#define VDR_I_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

//! A node whose transformation is given as a whole matrix.
class IDummyTransformationSceneNode : public ISceneNode
{
public:
    explicit IDummyTransformationSceneNode(s32 id) : ISceneNode(id) {}

    void render(void* data) override = 0;
    const core::aabbox3df& getBoundingBox() const override = 0;
    ISceneNode* clone() override = 0;

    //! The stored matrix; writing through it does not move the node.
    virtual core::matrix4& getRelativeTransformationMatrix() = 0;
    virtual void setRelativeTransformationMatrix(const core::matrix4& m) = 0;
};

} // namespace scene
} // namespace vdr

#endif
