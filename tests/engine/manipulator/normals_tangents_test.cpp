// Normal and tangent generation against double-precision references.

#include <gtest/gtest.h>

#include "ManipulatorTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace manip_test;

namespace
{

//! A jittered n × n height field with consistently wound triangles, so that
//! the face normals around a vertex never cancel.
CMeshBuffer<video::S3DVertex>* heightField(u32 n)
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (u32 z = 0; z < n; ++z)
        for (u32 x = 0; x < n; ++x) {
            video::S3DVertex v;
            // Grid neighbours are 1 apart and each moves by at most 0.3, so points next to each
            // other in a row stay at least 0.4 apart in x. No two corners of a triangle coincide.
            v.Position.set(x + randomIn(-0.3f, 0.3f), randomIn(-0.5f, 0.5f), z + randomIn(-0.3f, 0.3f));
            v.Color = video::SColor(0xFFFFFFFF);
            v.TCoords.set(x / f32(n), z / f32(n));
            b->Vertices.push_back(v);
        }
    for (u32 z = 0; z + 1 < n; ++z)
        for (u32 x = 0; x + 1 < n; ++x) {
            // Each cell is split along the diagonal from i + 1 to i + n. Indices are u16, so n * n
            // must not exceed 65,536; the tests use 7, which gives 49 vertices and 72 triangles.
            const u16 i = u16(z * n + x);
            for (u16 k : {u16(i), u16(i + 1), u16(i + n), u16(i + 1), u16(i + n + 1), u16(i + n)})
                b->Indices.push_back(k);
        }
    return b;
}

// The order of the factors sets the side: for (0, 0, 0), (1, 0, 0), (1, 0, 1) the product (1, 0,
// 1) × (1, 0, 0) is (0, 1, 0), so the normal points up. A triangle without area gives zero.
Vec faceNormal(const Vec& p0, const Vec& p1, const Vec& p2)
{
    return unit(cross(sub(p2, p0), sub(p1, p0)));
}

// The angle of the triangle at the corner named first. If that corner coincides with another one,
// the division is 0 / 0 and the result NaN, so weighted references need distinct corners.
double angle(const Vec& at, const Vec& a, const Vec& b)
{
    const Vec u = sub(a, at), v = sub(b, at);
    return std::acos(dot(u, v) / std::sqrt(dot(u, u) * dot(v, v)));
}

//! Normals as the manipulator must compute them.
std::vector<Vec> referenceNormals(const CMeshBuffer<video::S3DVertex>* b, bool smooth, bool weighted)
{
    std::vector<Vec> n(b->Vertices.size());
    // The flat mode starts from the present normals, so that vertices outside any triangle keep
    // theirs. For that reason the reference has to be taken before the manipulator overwrites the
    // buffer.
    for (u32 i = 0; i < n.size(); ++i)
        n[i] = smooth ? Vec{0, 0, 0} : vec(b->Vertices[i].Normal);
    for (u32 i = 0; i + 2 < b->Indices.size(); i += 3) {
        const u16 k[3] = {b->Indices[i], b->Indices[i + 1], b->Indices[i + 2]};
        const Vec p[3] = {vec(b->Vertices[k[0]].Position), vec(b->Vertices[k[1]].Position),
                          vec(b->Vertices[k[2]].Position)};
        const Vec f = faceNormal(p[0], p[1], p[2]);
        for (u32 c = 0; c < 3; ++c) {
            // In flat mode a shared vertex ends with the normal of the last triangle that names
            // it. In smooth mode unit normals are summed, so the area of a triangle has no
            // influence; only the angle can weight it.
            if (!smooth)
                n[k[c]] = f;
            else
                n[k[c]] = add(n[k[c]], mul(f, weighted ? angle(p[c], p[(c + 1) % 3], p[(c + 2) % 3]) : 1.0));
        }
    }
    if (smooth)
        for (Vec& v : n)
            v = unit(v);
    return n;
}

struct Frame
{
    Vec n, t, b;
};

//! The tangent frame of a corner, in doubles.
Frame referenceTangents(const Vec& p1, const Vec& p2, const Vec& p3, const core::vector2df& c1,
                        const core::vector2df& c2, const core::vector2df& c3)
{
    // p1 is the corner the frame belongs to. The two edges run from p2 to p1 and from p1 to p3, so
    // going round the triangle gives each corner its own edges but the same normal.
    const Vec e1 = sub(p1, p2), e2 = sub(p3, p1);
    Frame f;
    f.n = unit(cross(e1, e2));
    f.b = unit(sub(mul(e1, double(c3.X) - c1.X), mul(e2, double(c1.X) - c2.X)));
    f.t = unit(sub(mul(e1, double(c3.Y) - c1.Y), mul(e2, double(c1.Y) - c2.Y)));
    // For the unit triangle in the test below, b is (0, 1, 0), t is (-1, 0, 0) and n is (0, 0,
    // -1). The product b × t is (0, 0, 1), its dot with n is -1, and both are negated to t = (1,
    // 0, 0) and b = (0, -1, 0).
    if (dot(cross(f.b, f.t), f.n) < 0) {
        f.t = mul(f.t, -1);
        f.b = mul(f.b, -1);
    }
    return f;
}

const CMeshManipulator normalsManipulator;

} // namespace

TEST(Normals, FlatSmoothAndAngleWeightedMatchTheReference)
{
    std::srand(34);
    for (int round = 0; round < 4; ++round) {
        // The first flag is smooth, the second is the angle weighting.
        for (auto mode : {std::make_pair(false, false), std::make_pair(true, false), std::make_pair(true, true)}) {
            CMeshBuffer<video::S3DVertex>* b = heightField(7);
            const std::vector<Vec> want = referenceNormals(b, mode.first, mode.second);
            normalsManipulator.recalculateNormals(b, mode.first, mode.second);
            for (u32 i = 0; i < want.size(); ++i)
                expectNear(b->Vertices[i].Normal, want[i], 1e-5, mode.first ? "smooth" : "flat", i);
            b->drop();
        }
    }
}

TEST(Normals, SharedEdgesSeamsAndUnusedVertices)
{
    // Two triangles over a unit quad in y = 0, sharing 0 and 2; vertex 4 is
    // unused; vertex 5 sits on vertex 1 but is a separate index (a seam).
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(1, 0, 1),
                                     core::vector3df(0, 0, 1), core::vector3df(5, 5, 5), core::vector3df(1, 0, 0)})
        b->Vertices.push_back(video::S3DVertex(p, core::vector3df(0, 0, 7), video::SColor(0), core::vector2df()));
    for (u16 i : {0, 1, 2, 0, 2, 3})
        b->Indices.push_back(i);
    SMesh* mesh = meshOf({b});

    normalsManipulator.recalculateNormals(mesh, false, false);
    EXPECT_EQ(b->Vertices[0].Normal, core::vector3df(0, 1, 0));
    // The starting normal (0, 0, 7) cannot come out of a calculation on this data, so seeing it
    // again proves that the vertex was not written.
    EXPECT_EQ(b->Vertices[4].Normal, core::vector3df(0, 0, 7)) << "flat leaves unused vertices";

    for (bool weighted : {false, true}) {
        normalsManipulator.recalculateNormals(mesh, true, weighted);
        // Both triangles lie in one plane, so the weighting cannot change the direction.
        for (u32 i : {0u, 1u, 2u, 3u})
            EXPECT_TRUE(b->Vertices[i].Normal.equals(core::vector3df(0, 1, 0), 1e-6f)) << i;
        EXPECT_EQ(b->Vertices[4].Normal, core::vector3df(0, 0, 0)) << "smooth zeroes unused vertices";
        // No index names vertex 5. It stays zero although vertex 1 has the same position, so
        // smoothing gathers by index and not by position.
        EXPECT_EQ(b->Vertices[5].Normal, core::vector3df(0, 0, 0));
    }

    // Swapping the last two corners turns the face normal round.
    std::swap(b->Indices[1], b->Indices[2]);
    normalsManipulator.recalculateNormals(mesh, false, false);
    // Vertex 1 belongs to the first triangle only, so the second one, which still faces up, cannot
    // overwrite its normal.
    EXPECT_EQ(b->Vertices[1].Normal, core::vector3df(0, -1, 0));
    mesh->drop();
}

TEST(Normals, BadIndicesAndDegenerateTrianglesAreSafe)
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 0, 1)})
        b->Vertices.push_back(video::S3DVertex(p, core::vector3df(0, 0, 7), video::SColor(0), core::vector2df()));
    // A triangle naming vertex 3 of 3, a zero-area triangle, a good one and a
    // trailing index.
    for (u16 i : {0, 3, 1, 0, 0, 1, 0, 1, 2, 60000})
        b->Indices.push_back(i);
    for (bool smooth : {false, true})
        for (bool weighted : {false, true}) {
            normalsManipulator.recalculateNormals(b, smooth, weighted);
            // Only the good triangle uses vertex 2, so its normal has to come out as if the other
            // entries were not there. A NaN would fail this comparison too.
            EXPECT_TRUE(b->Vertices[2].Normal.equals(core::vector3df(0, 1, 0), 1e-6f)) << smooth << weighted;
        }
    b->drop();
}

TEST(Tangents, CalculateTangentsOfTheUnitTriangle)
{
    core::vector3df n, t, b;
    CMeshManipulator::calculateTangents(n, t, b, core::vector3df(0, 0, 0), core::vector3df(1, 0, 0),
                                        core::vector3df(0, 1, 0), core::vector2df(0, 0), core::vector2df(1, 0),
                                        core::vector2df(0, 1));
    EXPECT_EQ(n, core::vector3df(0, 0, -1));
    EXPECT_EQ(t, core::vector3df(1, 0, 0));
    EXPECT_EQ(b, core::vector3df(0, -1, 0));
}

TEST(Tangents, TangentMeshesMatchTheReferenceInEveryMode)
{
    std::srand(3418);
    for (int round = 0; round < 4; ++round) {
        // The 40 triangles of the first buffer expand to 120 vertices, below the u16 limit. The
        // second buffer has the other vertex type and is only counted.
        SMesh* mesh = meshOf({randomBuffer(30, 40), randomBuffer<video::S3DVertex2TCoords>(20, 10)});
        const CMeshBuffer<video::S3DVertex>* source =
            static_cast<CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(0));
        for (int flags = 0; flags < 8; ++flags) {
            // The three bits run through all combinations. The expected frame depends on recalc
            // alone: smooth and weighted must make no difference to these results.
            const bool recalc = flags & 1, smooth = flags & 2, weighted = flags & 4;
            IMesh* result = normalsManipulator.createMeshWithTangents(mesh, recalc, smooth, weighted);
            ASSERT_EQ(result->getMeshBufferCount(), 2u);
            EXPECT_EQ(result->getBoundingBox(), mesh->getBoundingBox());
            const IMeshBuffer* rb = result->getMeshBuffer(0);
            ASSERT_EQ(rb->getVertexType(), video::EVT_TANGENTS);
            ASSERT_EQ(rb->getVertexCount(), source->Indices.size());
            EXPECT_EQ(rb->getBoundingBox(), source->getBoundingBox());
            const video::S3DVertexTangents* v = static_cast<const video::S3DVertexTangents*>(rb->getVertices());
            for (u32 k = 0; k < source->Indices.size(); ++k) {
                EXPECT_EQ(rb->getIndices()[k], k);
                // tri is the first index of the triangle and c the corner within it. For k = 5
                // they are 3 and 2, so the corners are read in the order 5, 3, 4 and the frame is
                // built from the corner itself.
                const u32 tri = k - k % 3, c = k % 3;
                const video::S3DVertex& p0 = source->Vertices[source->Indices[tri + c]];
                const video::S3DVertex& p1 = source->Vertices[source->Indices[tri + (c + 1) % 3]];
                const video::S3DVertex& p2 = source->Vertices[source->Indices[tri + (c + 2) % 3]];
                const Frame f = referenceTangents(vec(p0.Position), vec(p1.Position), vec(p2.Position), p0.TCoords,
                                                  p1.TCoords, p2.TCoords);
                EXPECT_EQ(v[k].Position, p0.Position);
                expectNear(v[k].Tangent, f.t, 1e-5, "tangent", k);
                expectNear(v[k].Binormal, f.b, 1e-5, "binormal", k);
                // Without recalculation the normal of the source vertex is carried over.
                expectNear(v[k].Normal, recalc ? f.n : vec(p0.Normal), 1e-5, "normal", k);
            }
            result->drop();
        }
        mesh->drop();
    }
}

TEST(Tangents, DegenerateCornersComponentBuffersAndTheIndexLimit)
{
    CMeshBuffer<video::S3DVertex>* flat = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0)})
        flat->Vertices.push_back(video::S3DVertex(p, core::vector3df(0, 0, 1), video::SColor(0), core::vector2df()));
    // The first triangle names vertex 0 twice and has no area; the second is sound, but all
    // texture coordinates are equal.
    for (u16 i : {0, 0, 1, 0, 1, 2})
        flat->Indices.push_back(i);
    ComponentLikeBuffer* streams = new (EMH_DEFAULT) ComponentLikeBuffer();
    streams->Vertices.push_back(flat->Vertices[0]);
    streams->Indices.push_back(0);

    // A buffer whose expansion would need 65,538 vertices.
    CMeshBuffer<video::S3DVertex>* big = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    big->Vertices.push_back(flat->Vertices[0]);
    // 65,538 is the first multiple of three above 65,536, the number of vertices that u16 indices
    // can tell apart.
    big->Indices.set_used(65538);
    for (u32 i = 0; i < 65538; ++i)
        big->Indices[i] = 0;
    SMesh* mesh = meshOf({flat, streams, big});

    IMesh* smooth = normalsManipulator.createMeshWithTangents(mesh, true, true, true);
    ASSERT_EQ(smooth->getMeshBufferCount(), 3u);
    const video::S3DVertexTangents* v =
        static_cast<const video::S3DVertexTangents*>(smooth->getMeshBuffer(0)->getVertices());
    for (u32 k = 0; k < 3; ++k) {
        // Zero vectors are wanted here rather than NaN from dividing by a length of zero.
        EXPECT_EQ(v[k].Tangent, core::vector3df(0, 0, 0)) << "degenerate corner " << k;
        EXPECT_EQ(v[k].Normal, core::vector3df(0, 0, 0));
    }
    // The first corner of the sound triangle has its normal computed anew: the source said (0, 0,
    // 1), the winding gives the opposite.
    EXPECT_EQ(v[3].Normal, core::vector3df(0, 0, -1));
    // Component buffers and buffers that are too large both leave an empty buffer in their place,
    // which keeps the numbering; the large one still passes on its bounding box.
    EXPECT_EQ(smooth->getMeshBuffer(1)->getVertexCount(), 0u);
    EXPECT_EQ(smooth->getMeshBuffer(1)->getIndexCount(), 0u);
    EXPECT_EQ(smooth->getMeshBuffer(2)->getVertexCount(), 0u);
    EXPECT_EQ(smooth->getMeshBuffer(2)->getBoundingBox(), big->getBoundingBox());
    smooth->drop();

    // The flat mode writes the zero frame of the degenerate corners.
    IMesh* flatResult = normalsManipulator.createMeshWithTangents(mesh, true, false, false);
    // v has to be set again, since it pointed into the mesh dropped above.
    v = static_cast<const video::S3DVertexTangents*>(flatResult->getMeshBuffer(0)->getVertices());
    EXPECT_EQ(v[0].Normal, core::vector3df(0, 0, 0));
    flatResult->drop();
    mesh->drop();
}
