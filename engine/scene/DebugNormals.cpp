/*
 * Draws an arrow mesh along each vertex normal of a mesh buffer, with one world matrix and one set
 * of draw calls per vertex.
 */
#include "DebugNormals.h"

#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "quaternion.h"

namespace vdr
{
namespace scene
{

IMesh* getDebugNormalArrow(ISceneManager* smgr)
{
    const c8* const name = "__debugnormal";
    IAnimatedMesh* arrow =
        smgr->addArrowMesh(name, video::SColor(0xFFECEC00), video::SColor(0xFF999900), 4, 8, 1.0f, 0.6f, 0.05f, 0.3f);
    if (!arrow)
        arrow = smgr->getMesh(name);
    return arrow ? arrow->getMesh(0, 255, -1, -1) : nullptr;
}

void drawNormalArrows(video::IVideoDriver* driver, const IMesh* arrow, const IMeshBuffer* mb,
                      const core::matrix4* before, const core::matrix4* after)
{
    for (u32 v = 0; v < mb->getVertexCount(); ++v) {
        const core::vector3df& n = mb->getNormal(v);
        // Built from the cross product (0, 1, 0) x n and 1 + their dot product, which after
        // normalize() is the turn between the two, provided n has unit length. For n = (1, 0, 0)
        // this gives (0, 0, -1, 1), a quarter turn about -z.
        core::quaternion q(n.Z, 0.0f, -n.X, 1.0f + n.Y);
        // The normal (0, -1, 0) has no shortest turn from (0, 1, 0): any
        // half turn serves, this one about x.
        if (q.X == 0.0f && q.Y == 0.0f && q.Z == 0.0f && q.W == 0.0f)
            q = core::quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        q.normalize();
        core::matrix4 m = q.getMatrix();
        m.setTranslation(mb->getPosition(v));
        if (before)
            m = *before * m;
        if (after)
            m = m * *after;
        driver->setTransform(video::ETS_WORLD, m);
        for (u32 a = 0; a < arrow->getMeshBufferCount(); ++a)
            driver->drawMeshBuffer(arrow->getMeshBuffer(a));
    }
}

} // namespace scene
} // namespace vdr
