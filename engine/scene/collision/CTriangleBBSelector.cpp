#include "CTriangleBBSelector.h"

#include "ISceneNode.h"

namespace vdr
{
namespace scene
{

namespace
{

// Corner k lies at the maximum x for k >= 4, the maximum y for odd k and the
// maximum z for k in 2, 3, 6, 7.
const u8 BoxTriangles[12][3] = {{3, 0, 2}, {3, 1, 0}, {3, 2, 7}, {7, 2, 6}, {7, 6, 4}, {5, 7, 4},
                                {5, 4, 0}, {5, 0, 1}, {1, 3, 7}, {1, 7, 5}, {0, 6, 2}, {0, 4, 6}};

} // namespace

CTriangleBBSelector::CTriangleBBSelector(const ISceneNode* node) : CTriangleSelector(node)
{
    Triangles.set_used(12);
}

void CTriangleBBSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                       const core::matrix4* transform) const
{
    if (!SceneNode) {
        outTriangleCount = 0;
        return;
    }

    core::vector3df corners[8];
    SceneNode->getBoundingBox().getEdges(corners);
    for (u32 i = 0; i < 12; ++i)
        Triangles[i].set(corners[BoxTriangles[i][0]], corners[BoxTriangles[i][1]], corners[BoxTriangles[i][2]]);

    CTriangleSelector::getTriangles(triangles, arraySize, outTriangleCount, transform);
}

} // namespace scene
} // namespace vdr
