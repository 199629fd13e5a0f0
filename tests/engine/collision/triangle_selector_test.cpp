/*
 * Covers three triangle selectors: one filled from a mesh, one that derives twelve triangles from
 * a node's bounding box, and one that chains other selectors. The small meshes use the x
 * coordinate as a number for their vertices or triangles, so an output corner tells which input it
 * came from. The tests check corner order, the order of transforms, capacity limits and the
 * release of references.
 */
#include <gtest/gtest.h>

#include "CollisionTestSupport.h"
#include "CEmptySceneNode.h"
#include "S3DVertexComponentArrays.h"
#include "collision/CMetaTriangleSelector.h"
#include "collision/CTriangleBBSelector.h"
#include "collision/CTriangleSelector.h"

using namespace vdr;
using namespace vdr::scene;
using collision_test::Tri;
using collision_test::V;

namespace
{

// Four vertices at x = 0..3; the index list has two good triples, one with an
// index past the vertices and a trailing incomplete one.
SMesh* awkwardMesh()
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (int i = 0; i < 4; ++i)
        b->Vertices.push_back(video::S3DVertex(V(f32(i), 0, 0), V(0, 1, 0), video::SColor(0), core::vector2df(0, 0)));
    // Reads as (0, 1, 2), (0, 9, 1), (1, 2, 3) and a lone 2. Only vertices 0 to 3 exist, so the
    // second triple must be refused.
    for (u16 i : {0, 1, 2, 0, 9, 1, 1, 2, 3, 2})
        b->Indices.push_back(i);
    mesh->addMeshBuffer(b);
    // The mesh holds its own reference to the buffer; this gives up the one from new.
    b->drop();
    return mesh;
}

} // namespace

TEST(TriangleSelector, MeshSelectorReversesTriplesAndTakesOnlyCompleteInRangeTriangles)
{
    SMesh* mesh = awkwardMesh();
    CEmptySceneNode node(-1);
    node.setPosition(V(0, 10, 0));
    // The new position reaches the absolute transform only through this call, and the expected y =
    // 10 depends on it.
    node.updateAbsolutePosition();
    CTriangleSelector* s = new (EMH_DEFAULT) CTriangleSelector(mesh, &node);
    ASSERT_EQ(s->getTriangleCount(), 2);

    core::triangle3df out[4];
    s32 n = -1;
    s->getTriangles(out, 4, n);
    ASSERT_EQ(n, 2);
    // Indices 0, 1, 2 come out as 2, 1, 0, lifted to y = 10 by the node.
    EXPECT_EQ(out[0], core::triangle3df(V(2, 10, 0), V(1, 10, 0), V(0, 10, 0)));
    EXPECT_EQ(out[1], core::triangle3df(V(3, 10, 0), V(2, 10, 0), V(1, 10, 0)));

    // The caller's transform applies after the node's placement.
    core::matrix4 scale;
    scale.setScale(V(1, 2, 1));
    // Y becomes (0 + 10) * 2 = 20; scaling first would give 10. The line does not come near y =
    // 10, so this selector returns its triangles without culling them.
    s->getTriangles(out, 4, n, core::line3df(V(0, 0, 0), V(1, 1, 1)), &scale);
    EXPECT_EQ(out[0].pointA, V(2, 20, 0));

    // Capacity bounds the output.
    for (s32 cap : {0, 1}) {
        // A marker value: it must survive capacity 0 and be overwritten with capacity 1.
        out[0] = core::triangle3df(V(7, 7, 7), V(7, 7, 7), V(7, 7, 7));
        s->getTriangles(out, cap, n, core::aabbox3df(V(0, 0, 0)));
        EXPECT_EQ(n, cap);
        EXPECT_EQ(out[0].pointA == V(7, 7, 7), cap == 0);
    }
    s->drop();
    mesh->drop();
}

TEST(TriangleSelector, ComponentArrayBufferWithoutUsablePositionsAddsNothing)
{
    SMesh* mesh = awkwardMesh();
    // A buffer whose vertices are described as component arrays with a
    // byte-typed position stream.
    struct ArrayBuffer : CMeshBuffer<video::S3DVertex>
    {
        video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
        const void* getVertices() const override { return &Arrays; }
        video::S3DVertexComponentArrays Arrays;
    };
    ArrayBuffer* b = new (EMH_DEFAULT) ArrayBuffer();
    u8 bytes[9] = {};
    b->Arrays.Position.set(video::S3DVertexComponentArrays::ECT_BYTE, bytes, 3);
    for (u16 i : {0, 1, 2}) {
        // The base vertex list is filled too, so the indices 0 to 2 are in range and only the type
        // of the position stream is left as a reason to refuse the triangle.
        b->Vertices.push_back(video::S3DVertex());
        b->Indices.push_back(i);
    }
    mesh->addMeshBuffer(b);
    b->drop();

    CTriangleSelector s(mesh, nullptr);
    // The two triangles of the first buffer remain; the second buffer adds none and does not
    // disturb them.
    EXPECT_EQ(s.getTriangleCount(), 2);
    mesh->drop();
}

TEST(TriangleSelector, BoundingBoxSelectorFollowsTheBox)
{
    CEmptySceneNode node(-1);
    node.setBoundingBox(core::aabbox3df(-1, -1, -1, 1, 1, 1));
    node.updateAbsolutePosition();
    CTriangleBBSelector s(&node);
    // Six faces with two triangles each.
    EXPECT_EQ(s.getTriangleCount(), 12);

    core::triangle3df out[12];
    s32 n = 0;
    s.getTriangles(out, 12, n, core::line3df());
    ASSERT_EQ(n, 12);
    EXPECT_EQ(out[0], core::triangle3df(V(-1, 1, 1), V(-1, -1, -1), V(-1, -1, 1)));
    // Every triangle lies on a face of the box.
    for (const core::triangle3df& t : out) {
        // The centre is tested because the corners of a box satisfy the condition even for a
        // triangle that cuts through the inside. The centre reaches 1 on an axis only if all three
        // corners share that face; for out[0] it is (-1, -1/3, 1/3).
        const core::vector3df c = (t.pointA + t.pointB + t.pointC) / 3.0f;
        EXPECT_TRUE(std::fabs(c.X) > 0.99f || std::fabs(c.Y) > 0.99f || std::fabs(c.Z) > 0.99f);
    }

    // There is no rebuild between this change and the query, so the selector has to read the
    // node's box at query time. In the expected corners -1 becomes 0 and 1 becomes 4.
    node.setBoundingBox(core::aabbox3df(0, 0, 0, 4, 4, 4));
    s.getTriangles(out, 12, n);
    EXPECT_EQ(out[0], core::triangle3df(V(0, 4, 4), V(0, 0, 0), V(0, 0, 4)));

    CTriangleBBSelector none(nullptr);
    n = 5;
    none.getTriangles(out, 12, n);
    EXPECT_EQ(n, 0);
}

TEST(TriangleSelector, MetaSelectorFillsMembersInOrderAndRemovesFirstEntry)
{
    std::vector<Tri> ten, five;
    for (int i = 0; i < 10; ++i)
        ten.push_back({V(f32(i), 0, 0), V(f32(i), 1, 0), V(f32(i), 0, 1)});
    for (int i = 0; i < 5; ++i)
        five.push_back({V(100.0f + i, 0, 0), V(100.0f + i, 1, 0), V(100.0f + i, 0, 1)});
    SMesh* m10 = collision_test::makeMesh(ten);
    SMesh* m5 = collision_test::makeMesh(five);
    CTriangleSelector* s10 = new (EMH_DEFAULT) CTriangleSelector(m10, nullptr);
    CTriangleSelector* s5 = new (EMH_DEFAULT) CTriangleSelector(m5, nullptr);

    CMetaTriangleSelector* meta = new (EMH_DEFAULT) CMetaTriangleSelector();
    meta->addTriangleSelector(nullptr);
    meta->addTriangleSelector(s10);
    meta->addTriangleSelector(s5);
    meta->addTriangleSelector(s10);
    // The null entry is ignored and s10 counts twice: 10 + 5 + 10.
    EXPECT_EQ(meta->getTriangleCount(), 25);

    core::triangle3df out[12];
    s32 n = 0;
    // The members share one capacity: s10 takes ten slots, s5 gets the last two, and the second
    // s10 entry gets none.
    meta->getTriangles(out, 12, n, core::aabbox3df(V(0, 0, 0)));
    ASSERT_EQ(n, 12);
    EXPECT_EQ(out[9].pointC, V(9, 0, 0));
    EXPECT_EQ(out[10].pointC, V(100, 0, 0));
    EXPECT_EQ(out[11].pointC, V(101, 0, 0));

    // The first of the two entries goes: the five now come first.
    EXPECT_TRUE(meta->removeTriangleSelector(s10));
    EXPECT_FALSE(meta->removeTriangleSelector(nullptr));
    // Only one of the two s10 entries is gone, so 25 - 10 remain.
    EXPECT_EQ(meta->getTriangleCount(), 15);
    meta->getTriangles(out, 12, n);
    EXPECT_EQ(out[0].pointC, V(100, 0, 0));

    // drop() returns true when it deletes the object, so a reference kept by the meta selector
    // would show up as false below.
    meta->drop();
    // The meta selector released its references: ours are the last.
    EXPECT_TRUE(s10->drop());
    EXPECT_TRUE(s5->drop());
    m10->drop();
    m5->drop();
}
