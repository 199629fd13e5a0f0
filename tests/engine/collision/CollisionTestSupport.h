#ifndef QBX_TESTS_COLLISION_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_COLLISION_TEST_SUPPORT_H_INCLUDED

// Meshes built from triangle lists for the collision suites.

#include <vector>

#include "CMeshBuffer.h"
#include "SMesh.h"

namespace collision_test
{

using namespace vdr;

inline core::vector3df V(f32 x, f32 y, f32 z)
{
    return core::vector3df(x, y, z);
}

//! Corners in index order: (b - a) × (c - a) points to the side a moving
//! body collides from.
struct Tri
{
    core::vector3df a, b, c;
};

//! One standard-vertex buffer per 20,000 triangles; the caller owns the mesh.
inline scene::SMesh* makeMesh(const std::vector<Tri>& tris)
{
    scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
    scene::CMeshBuffer<video::S3DVertex>* buffer = nullptr;
    for (size_t i = 0; i < tris.size(); ++i) {
        if (i % 20000 == 0) {
            if (buffer) {
                mesh->addMeshBuffer(buffer);
                buffer->drop();
            }
            buffer = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex>();
        }
        for (const core::vector3df* p : {&tris[i].a, &tris[i].b, &tris[i].c}) {
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(
                video::S3DVertex(*p, core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
        }
    }
    if (buffer) {
        buffer->recalculateBoundingBox();
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    return mesh;
}

//! The quad o, o + e1, o + e1 + e2, o + e2 facing e1 × e2.
inline void addQuad(std::vector<Tri>& out, const core::vector3df& o, const core::vector3df& e1,
                    const core::vector3df& e2)
{
    out.push_back({o, o + e1, o + e1 + e2});
    out.push_back({o, o + e1 + e2, o + e2});
}

} // namespace collision_test

#endif
