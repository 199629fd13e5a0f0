#ifndef VDR_C_TRIANGLE_BB_SELECTOR_H_INCLUDED
#define VDR_C_TRIANGLE_BB_SELECTOR_H_INCLUDED

#include "CTriangleSelector.h"

namespace vdr
{
namespace scene
{

//! The twelve triangles of a node's bounding box, rebuilt at every query so
//! that they follow the box.
class CTriangleBBSelector : public CTriangleSelector
{
public:
    explicit CTriangleBBSelector(const ISceneNode* node);

    s32 getTriangleCount() const override { return 12; }

    using CTriangleSelector::getTriangles;
    //! None without a node.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
};

} // namespace scene
} // namespace vdr

#endif
