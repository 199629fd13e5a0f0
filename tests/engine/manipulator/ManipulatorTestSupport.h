/*
 * Builds small meshes for the manipulator tests and does vector arithmetic in doubles, so that a
 * reference carries far less rounding than the f32 results it judges. A test fills buffers, hands
 * them to meshOf, runs the manipulator and compares through expectNear or directly. Buffers start
 * with one reference that belongs to the caller; meshOf passes it on to the mesh, after which
 * dropping the mesh is enough. Random values come from std::rand, so a test that wants repeatable
 * data calls std::srand first.
 */
#ifndef QBX_TESTS_MANIPULATOR_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_MANIPULATOR_TEST_SUPPORT_H_INCLUDED

// Meshes for the manipulator suites and the double-precision references the
// results are compared with.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CMeshBuffer.h"
#include "CMeshManipulator.h"
#include "SMesh.h"

namespace manip_test
{

using namespace vdr;
using namespace vdr::scene;

using Vec = std::array<double, 3>;

inline Vec vec(const core::vector3df& v)
{
    return {v.X, v.Y, v.Z};
}
inline Vec sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline Vec add(const Vec& a, const Vec& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec mul(const Vec& a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}
inline double dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A vector of length zero comes back unchanged instead of as NaN, so degenerate triangles yield a
// zero normal.
inline Vec unit(const Vec& a)
{
    const double l = std::sqrt(dot(a, a));
    return l == 0 ? a : mul(a, 1.0 / l);
}

inline void expectNear(const core::vector3df& got, const Vec& want, double tolerance, const char* what, u32 i)
{
    EXPECT_NEAR(got.X, want[0], tolerance) << what << " " << i;
    EXPECT_NEAR(got.Y, want[1], tolerance) << what << " " << i;
    EXPECT_NEAR(got.Z, want[2], tolerance) << what << " " << i;
}

inline f32 randomIn(f32 lo, f32 hi)
{
    return lo + (hi - lo) * (std::rand() / f32(RAND_MAX));
}

//! A buffer of random well-shaped triangles over vertexCount vertices (each
//! index list names only existing vertices).
template <class V = video::S3DVertex>
CMeshBuffer<V>* randomBuffer(u32 vertexCount, u32 triangleCount)
{
    CMeshBuffer<V>* b = new (EMH_DEFAULT) CMeshBuffer<V>();
    for (u32 i = 0; i < vertexCount; ++i) {
        V v;
        v.Position.set(randomIn(-10, 10), randomIn(-10, 10), randomIn(-10, 10));
        v.Normal.set(0, 0, 1);
        v.Color = video::SColor(0xFFFFFFFF);
        v.TCoords.set(randomIn(0, 1), randomIn(0, 1));
        b->Vertices.push_back(v);
    }
    // The redraw loops end only if three different vertices exist, so vertexCount must be at least
    // 3 when triangles are wanted.
    for (u32 t = 0; t < triangleCount; ++t) {
        // Three different corners.
        const u16 a = u16(std::rand() % vertexCount);
        u16 c1 = u16(std::rand() % vertexCount), c2 = u16(std::rand() % vertexCount);
        while (c1 == a)
            c1 = u16(std::rand() % vertexCount);
        while (c2 == a || c2 == c1)
            c2 = u16(std::rand() % vertexCount);
        b->Indices.push_back(a);
        b->Indices.push_back(c1);
        b->Indices.push_back(c2);
    }
    b->recalculateBoundingBox();
    return b;
}

// The buffers stay usable through the caller's pointers for as long as the mesh lives. The mesh's
// own bounding box is not computed here.
inline SMesh* meshOf(std::initializer_list<IMeshBuffer*> buffers)
{
    SMesh* m = new (EMH_DEFAULT) SMesh();
    for (IMeshBuffer* b : buffers) {
        m->addMeshBuffer(b);
        b->drop();
    }
    return m;
}

//! A buffer that answers like the engine's component-stream buffers: the
//! accessors work, the vertex pointer is no record array.
class ComponentLikeBuffer : public CMeshBuffer<video::S3DVertex>
{
public:
    // The inherited Vertices still feed the accessors, while getVertices points at eight bytes;
    // code that ignores the type and reads vertex records there runs past the array.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &Streams; }
    void* getVertices() override { return &Streams; }
    char Streams[8] = {};
};

} // namespace manip_test

#endif
