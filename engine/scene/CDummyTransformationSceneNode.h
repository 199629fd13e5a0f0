#ifndef VDR_C_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED
#define VDR_C_DUMMY_TRANSFORMATION_SCENE_NODE_H_INCLUDED

#include "IDummyTransformationSceneNode.h"

namespace vdr
{
namespace scene
{

//! Keeps the matrix it was given and moves the node by its translation,
//! rotation and scale; a shear in the matrix does not reach the node.
class CDummyTransformationSceneNode : public IDummyTransformationSceneNode
{
public:
    //! Without parent or manager; never culled.
    explicit CDummyTransformationSceneNode(s32 id);

    void render(void* data) override { (void)data; }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_DUMMY_TRANSFORMATION; }
    //! A copy without parent, with the caller's reference.
    ISceneNode* clone() override;

    core::matrix4& getRelativeTransformationMatrix() override { return RelativeTransformationMatrix; }
    //! Stores m, then sets position, rotation and scale from it; the
    //! relative transformation is rebuilt from those.
    void setRelativeTransformationMatrix(const core::matrix4& m) override;

private:
    core::matrix4 RelativeTransformationMatrix;
    core::aabbox3df Box;
};

} // namespace scene
} // namespace vdr

#endif
