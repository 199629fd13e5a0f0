#ifndef QBX_TESTS_ENVIRONMENT_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_ENVIRONMENT_TEST_SUPPORT_H_INCLUDED

// Grids, cameras and frusta for the environment node suites.

#include <cmath>
#include <cstdlib>

#include "CCameraSceneNode.h"
#include "CMeshBuffer.h"
#include "FakeTexture.h"
#include "ITexture.h"
#include "SMesh.h"
#include "SViewFrustum.h"

namespace env_test
{

using namespace vdr;

//! An n x n grid of quads (2 n² triangles) in the xz plane at spacing 1,
//! heights from a gentle wave, as one standard-vertex buffer per 16-bit
//! block of rows.
inline scene::SMesh* makeGrid(u32 n, f32 spacing = 1.f)
{
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    const u32 rowsPerBuffer = 65535 / (n + 1) - 1;
    for (u32 row0 = 0; row0 < n; row0 += rowsPerBuffer) {
        const u32 rows = row0 + rowsPerBuffer > n ? n - row0 : rowsPerBuffer;
        auto* b = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex>();
        for (u32 r = 0; r <= rows; ++r)
            for (u32 c = 0; c <= n; ++c) {
                const f32 x = c * spacing, z = (row0 + r) * spacing;
                b->Vertices.push_back(video::S3DVertex(
                    core::vector3df(x, std::sin(x * 0.05f) * std::cos(z * 0.04f) * 3.f, z), core::vector3df(0, 1, 0),
                    video::SColor(0xFFFFFFFF), core::vector2df(x / n, z / n)));
            }
        for (u32 r = 0; r < rows; ++r)
            for (u32 c = 0; c < n; ++c) {
                const u16 a = static_cast<u16>(r * (n + 1) + c), bb = static_cast<u16>(a + 1),
                          d = static_cast<u16>(a + n + 1), e = static_cast<u16>(d + 1);
                for (u16 i : {a, d, bb, bb, d, e})
                    b->Indices.push_back(i);
            }
        b->recalculateBoundingBox();
        mesh->addMeshBuffer(b);
        b->drop();
    }
    core::aabbox3df box = mesh->getMeshBuffer(0)->getBoundingBox();
    for (u32 i = 1; i < mesh->getMeshBufferCount(); ++i)
        box.addInternalBox(mesh->getMeshBuffer(i)->getBoundingBox());
    mesh->setBoundingBox(box);
    return mesh;
}

//! The frustum of a perspective camera at a position looking at a target.
inline scene::SViewFrustum frustumOf(const core::vector3df& position, const core::vector3df& target, f32 fov = 1.0f,
                                     f32 farValue = 3000.f)
{
    scene::CCameraSceneNode* camera = new (EMH_DEFAULT) scene::CCameraSceneNode(-1, position, target);
    camera->setFOV(fov);
    camera->setFarValue(farValue);
    camera->updateAbsolutePosition();
    camera->OnRegisterSceneNode();
    scene::SViewFrustum f = *camera->getViewFrustum();
    camera->drop();
    return f;
}

//! Whether a triangle lies wholly beyond one plane (all three corners more
//! than 1e-6 outside).
inline bool outside(const scene::SViewFrustum& f, const core::vector3df& a, const core::vector3df& b,
                    const core::vector3df& c)
{
    for (const core::plane3df& p : f.planes)
        if (p.getDistanceTo(a) > 1e-6f && p.getDistanceTo(b) > 1e-6f && p.getDistanceTo(c) > 1e-6f)
            return true;
    return false;
}

//! A texture that is only a name and a size.
struct SizedTexture : vdrtest::FakeTexture
{
    SizedTexture(const c8* name, s32 w, s32 h) : FakeTexture(name, core::dimension2d<s32>(w, h)) {}
};

} // namespace env_test

#endif
