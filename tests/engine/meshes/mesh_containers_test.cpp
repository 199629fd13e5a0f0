// The plain mesh containers: mesh buffers over the three vertex records,
// static meshes and animated meshes made of frames.

#include <gtest/gtest.h>

#include "CMeshBuffer.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Streams both corners into the message, so a failure shows the numbers of the box.
void expectBox(const core::aabbox3df& box, f32 x0, f32 y0, f32 z0, f32 x1, f32 y1, f32 z1)
{
    EXPECT_EQ(box, core::aabbox3df(x0, y0, z0, x1, y1, z1))
        << box.MinEdge.X << " " << box.MinEdge.Y << " " << box.MinEdge.Z << " / " << box.MaxEdge.X << " "
        << box.MaxEdge.Y << " " << box.MaxEdge.Z;
}

// Only the position matters to the tests; normal, colour and texture coordinates are fixed
// fillers.
video::S3DVertex at(f32 x, f32 y, f32 z)
{
    return video::S3DVertex(x, y, z, 0, 0, 1, video::SColor(0xFFFFFFFF), 0, 0);
}

// Runs the same checks for each vertex record; only the reported vertex type differs between them.
template <class T>
void expectNewBuffer(video::E_VERTEX_TYPE type)
{
    CMeshBuffer<T>* b = new (EMH_DEFAULT) CMeshBuffer<T>();
    EXPECT_EQ(b->getVertexType(), type);
    EXPECT_EQ(b->getPrimitiveType(), EPT_TRIANGLES);
    EXPECT_EQ(b->getIndexType(), video::EIT_16BIT);
    EXPECT_EQ(b->getVertexIndexStart(), 0u);
    EXPECT_EQ(b->getVertexIndexEnd(), 0u);
    // Change counters start at 1, not 0, and later checks for "unchanged" compare with this 1.
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);
    EXPECT_EQ(b->getHardwareMappingHint_Vertex(), EHM_NEVER);
    EXPECT_EQ(b->getHardwareMappingHint_Index(), EHM_NEVER);
    EXPECT_EQ(b->getVertices(), nullptr);
    EXPECT_EQ(b->getReferenceCount(), 1);
    // A new buffer has a box of one unit around the origin although it holds no vertices.
    expectBox(b->getBoundingBox(), -1, -1, -1, 1, 1, 1);

    // The vertex range follows the vertices; the records keep their strides.
    b->Vertices.push_back(T());
    // Two records are needed, because the stride can only be seen from the distance between the
    // first and the second.
    b->Vertices.push_back(T());
    EXPECT_EQ(b->getVertexIndexEnd(), 2u);
    EXPECT_EQ(static_cast<const u8*>(b->getVertices()) + sizeof(T), static_cast<const void*>(&b->Vertices[1]));
    b->drop();
}

} // namespace

TEST(MeshBuffer, NewBuffersOfEachVertexType)
{
    expectNewBuffer<video::S3DVertex>(video::EVT_STANDARD);
    expectNewBuffer<video::S3DVertex2TCoords>(video::EVT_2TCOORDS);
    expectNewBuffer<video::S3DVertexTangents>(video::EVT_TANGENTS);
}

TEST(MeshBuffer, RecalculatedBoxFitsThePositions)
{
    // Lives on the stack, so it must never be dropped; its destructor ends it.
    CMeshBuffer<video::S3DVertex> b;
    // With no vertices the box collapses onto the origin instead of keeping the default.
    b.recalculateBoundingBox();
    expectBox(b.BoundingBox, 0, 0, 0, 0, 0, 0);

    b.Vertices.push_back(at(2, 3, 4));
    // The box starts from the first vertex, so neither the old box nor the origin remains in it: a
    // single point gives equal corners.
    b.recalculateBoundingBox();
    expectBox(b.BoundingBox, 2, 3, 4, 2, 3, 4);

    b.Vertices.push_back(at(-1, 5, 4));
    b.Vertices.push_back(at(3, 0, -2));
    b.recalculateBoundingBox();
    // Each component is taken on its own: minimum X from the second vertex, minimum Y and Z from
    // the third, maximum X from the third, Y from the second.
    expectBox(b.BoundingBox, -1, 0, -2, 3, 5, 4);
}

TEST(MeshBuffer, AppendRebasesIndicesAndWidensTheBox)
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    const video::S3DVertex v[3] = {at(5, 0, 0), at(6, 1, 0), at(5, 2, 0)};
    const u16 idx[3] = {0, 1, 2};
    b->append(v, 3, idx, 3);
    // The default box stays inside: it is widened, not reset.
    expectBox(b->getBoundingBox(), -1, -1, -1, 6, 2, 1);

    // The second batch brings indices 0, 1, 2 again, and the 3 vertices already present are added
    // to each, giving 3, 4, 5. That is why every index equals its place.
    b->append(v, 3, idx, 3);
    ASSERT_EQ(b->getIndexCount(), 6u);
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(b->getIndices()[i], i);
    EXPECT_EQ(b->getVertexCount(), 6u);
    // Vertex 4 is number 1 of the second batch: 3 + 1.
    EXPECT_EQ(b->getPosition(4), core::vector3df(6, 1, 0));

    // Its own storage is refused; counters and hints never move.
    b->append(b->getVertices(), 6, idx, 3);
    // Refused as a whole: neither vertices nor indices are added. Growing an array can move its
    // storage, which would leave a source pointer into that same array dangling.
    EXPECT_EQ(b->getVertexCount(), 6u);
    EXPECT_EQ(b->getIndexCount(), 6u);
    // The overload that takes a whole buffer refuses itself in the same way. The cast selects that
    // overload.
    b->append(static_cast<const IMeshBuffer*>(b));
    EXPECT_EQ(b->getVertexCount(), 6u);
    // Appending does not count as a change here; code that depends on the counters has to call
    // setDirty itself after an append.
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);
    b->drop();
}

TEST(MeshBuffer, TCoordsAnswerTheFirstPairForEveryLayer)
{
    CMeshBuffer<video::S3DVertex2TCoords> b;
    b.Vertices.push_back(video::S3DVertex2TCoords(core::vector3df(0, 0, 0), core::vector3df(0, 1, 0), 0,
                                                  core::vector2df(0.25f, 0.5f), core::vector2df(7, 8)));
    // Layer 1 has coordinates of its own in this record and layer 3 does not exist, yet both give
    // the first pair.
    for (u32 layer : {0u, 1u, 3u}) {
        // Compares addresses, so the call must return the stored pair itself and not a copy.
        EXPECT_EQ(&b.getTCoords(0, layer), &b.Vertices[0].TCoords) << layer;
        EXPECT_EQ(static_cast<const IMeshBuffer&>(b).getTCoords(0, layer), core::vector2df(0.25f, 0.5f));
    }
    // Writing through layer 1 therefore changes the first pair. The second can only be reached
    // through Vertices.
    b.getTCoords(0, 1).X = 0.75f;
    EXPECT_EQ(b.Vertices[0].TCoords.X, 0.75f);
    EXPECT_EQ(b.Vertices[0].TCoords2, core::vector2df(7, 8));
}

TEST(MeshBuffer, HintsAndChangeCountersByPart)
{
    struct Case
    {
        E_BUFFER_TYPE part;
        bool vertex;
        bool index;
    };
    const Case cases[] = {{EBT_NONE, false, false},
                          {EBT_VERTEX, true, false},
                          {EBT_INDEX, false, true},
                          {EBT_VERTEX_AND_INDEX, true, true}};
    for (const Case& c : cases) {
        // A new buffer for each row, so that hints begin at EHM_NEVER and counters at 1.
        CMeshBuffer<video::S3DVertexTangents> b;
        b.setHardwareMappingHint(EHM_STATIC, c.part);
        b.setDirty(c.part);
        EXPECT_EQ(b.getHardwareMappingHint_Vertex(), c.vertex ? EHM_STATIC : EHM_NEVER) << c.part;
        EXPECT_EQ(b.getHardwareMappingHint_Index(), c.index ? EHM_STATIC : EHM_NEVER) << c.part;
        // One setDirty call raises the counter of the named part by one, from 1 to 2, and leaves
        // the other part alone.
        EXPECT_EQ(b.getChangedID_Vertex(), c.vertex ? 2u : 1u) << c.part;
        EXPECT_EQ(b.getChangedID_Index(), c.index ? 2u : 1u) << c.part;
    }
}

TEST(Mesh, BufferByMaterialSearchesFromTheLast)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* b[3];
    for (auto*& x : b) {
        x = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
        mesh->addMeshBuffer(x);
    }
    // A null buffer is ignored, so the count below stays 3.
    mesh->addMeshBuffer(nullptr);
    b[1]->Material.setMaterialType(video::EMT_LIGHTMAP);

    video::SMaterial plain;
    video::SMaterial lightmap;
    lightmap.setMaterialType(video::EMT_LIGHTMAP);
    video::SMaterial unused;
    // Materials are compared by content, so one changed value is enough to make this one match no
    // buffer.
    unused.setShininess(5.f);

    ASSERT_EQ(mesh->getMeshBufferCount(), 3u);
    EXPECT_EQ(mesh->getMeshBuffer(1), b[1]);
    // Both the first and the last buffer have the plain material; the search runs from the end, so
    // the last one wins.
    EXPECT_EQ(mesh->getMeshBuffer(plain), b[2]);
    EXPECT_EQ(mesh->getMeshBuffer(lightmap), b[1]);
    EXPECT_EQ(mesh->getMeshBuffer(unused), nullptr);

    // The flag goes to every buffer's material; the box is the mesh's own.
    mesh->setMaterialFlag(video::EMF_LIGHTING, false);
    for (auto* x : b)
        EXPECT_FALSE(x->Material.getFlag(video::EMF_LIGHTING));
    // Adding buffers does not widen the mesh's box, which is still the default.
    expectBox(mesh->getBoundingBox(), -1, -1, -1, 1, 1, 1);

    // The mesh holds one reference on each buffer and lets it go with itself.
    for (auto* x : b) {
        EXPECT_EQ(x->getReferenceCount(), 2);
        // Raises the count to 3, so after the mesh lets go exactly 2 remain: the one from new and
        // this one. The two drops at the end give them back.
        x->grab();
    }
    mesh->drop();
    for (auto* x : b) {
        EXPECT_EQ(x->getReferenceCount(), 2);
        x->drop();
        x->drop();
    }
}

TEST(Mesh, UserPropertyTexts)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    EXPECT_EQ(mesh->getUserProperty(), "");
    EXPECT_EQ(animated->getUserProperty(), "");
    mesh->UserProperty = "lod=2";
    animated->UserProperty = "team=home";
    // Reads through the base class, so the call must reach the text stored in the derived class.
    EXPECT_EQ(static_cast<IMesh*>(mesh)->getUserProperty(), "lod=2");
    EXPECT_EQ(static_cast<IMesh*>(animated)->getUserProperty(), "team=home");
    mesh->drop();
    animated->drop();
}

TEST(AnimatedMesh, WithoutFramesAnswersNothing)
{
    SAnimatedMesh* m = new (EMH_DEFAULT) SAnimatedMesh();
    EXPECT_EQ(m->getFrameCount(), 0u);
    EXPECT_EQ(m->getMeshBufferCount(), 0u);
    EXPECT_EQ(m->getMeshBuffer(0), nullptr);
    EXPECT_EQ(m->getMeshBuffer(video::SMaterial()), nullptr);
    // An empty list has no nearest end to hold a frame at, so every frame number gives null.
    for (s32 frame : {0, 3, -1})
        EXPECT_EQ(m->getMesh(frame), nullptr);
    EXPECT_EQ(m->getMeshType(), EAMT_UNKNOWN);
    // Must do nothing and not reach for a first frame.
    m->setMaterialFlag(video::EMF_LIGHTING, false);
    m->recalculateBoundingBox();
    // Without frames the recalculated box collapses onto the origin, as for a buffer without
    // vertices.
    expectBox(m->getBoundingBox(), 0, 0, 0, 0, 0, 0);
    m->drop();
}

TEST(AnimatedMesh, FramesForwardAndJoinTheirBoxes)
{
    SAnimatedMesh* m = new (EMH_DEFAULT) SAnimatedMesh(EAMT_OBJ);
    SMesh* f0 = new (EMH_DEFAULT) SMesh();
    SMesh* f1 = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    f0->addMeshBuffer(b);
    f0->BoundingBox = core::aabbox3df(0, 0, 0, 2, 1, 1);
    f1->BoundingBox = core::aabbox3df(-3, 0.5f, 0, 1, 4, 0.5f);
    m->addMesh(f0);
    // Skipped without taking a place, so f1 becomes frame 1 and not frame 2.
    m->addMesh(nullptr);
    m->addMesh(f1);
    // addMesh takes a reference of its own, and the test keeps the one from new until its drops at
    // the end.
    EXPECT_EQ(f0->getReferenceCount(), 2);

    ASSERT_EQ(m->getFrameCount(), 2u);
    EXPECT_EQ(m->getMeshType(), EAMT_OBJ);
    // The detail level and loop arguments do not affect which frame is chosen.
    EXPECT_EQ(m->getMesh(1, 255, -1, -1), f1);
    // Frames outside the list are held at its nearest end.
    EXPECT_EQ(m->getMesh(2), f1);
    EXPECT_EQ(m->getMesh(0x7FFFFFFF), f1);
    EXPECT_EQ(m->getMesh(-1), f0);
    // Buffer queries are answered by frame 0: f1 has no buffers, f0 has one.
    EXPECT_EQ(m->getMeshBufferCount(), 1u);
    EXPECT_EQ(m->getMeshBuffer(0), b);
    EXPECT_EQ(m->getMeshBuffer(b->Material), b);

    m->setMaterialFlag(video::EMF_LIGHTING, false);
    EXPECT_FALSE(b->Material.getFlag(video::EMF_LIGHTING));

    // Adding frames leaves the box at its default; only the recalculation joins the frames' boxes.
    expectBox(m->getBoundingBox(), -1, -1, -1, 1, 1, 1);
    m->recalculateBoundingBox();
    // The corners mix both frames: minimum X from f1, maximum X and Z from f0, maximum Y from f1.
    expectBox(m->getBoundingBox(), -3, 0, 0, 2, 4, 1);

    b->drop();
    f0->drop();
    f1->drop();
    m->drop();
}
