// The manipulator's in-place edits, copies, conversions and welding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "LogRecorder.h"
#include "ManipulatorTestSupport.h"
#include "SAnimatedMesh.h"

using namespace vdr;
using namespace vdr::scene;
using namespace manip_test;

namespace
{

const CMeshManipulator manipulator;

// A unit quad in y = 0 made of two triangles that share vertices 0 and 2. The normals have length
// 2, so a test can tell whether an operation normalised them, and the texture coordinates repeat x
// and z. The caller owns the returned reference.
CMeshBuffer<video::S3DVertex>* quadBuffer()
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p :
         {core::vector3df(0, 0, 0), core::vector3df(1, 0, 0), core::vector3df(1, 0, 1), core::vector3df(0, 0, 1)})
        b->Vertices.push_back(
            video::S3DVertex(p, core::vector3df(0, 2, 0), video::SColor(0x80102030), core::vector2df(p.X, p.Z)));
    for (u16 i : {0, 1, 2, 0, 2, 3})
        b->Indices.push_back(i);
    b->recalculateBoundingBox();
    return b;
}

//! The weld the manipulator must produce: each vertex joins the group of the
//! first earlier source vertex it matches.
template <class V>
void referenceWeld(const CMeshBuffer<V>* b, f32 t, std::vector<V>& kept, std::vector<u16>& indices)
{
    // The form of this test decides the edge cases. A NaN fails both comparisons, -0 equals +0,
    // and a negative tolerance can never match: with t = -1, equal values would need a - 1 >= a.
    const auto near = [t](f32 a, f32 c, f32 tol) { return a + tol >= c && a - tol <= c; };
    const auto near3 = [&](const core::vector3df& a, const core::vector3df& c, f32 tol) {
        return near(a.X, c.X, tol) && near(a.Y, c.Y, tol) && near(a.Z, c.Z, tol);
    };
    std::vector<u16> group(b->Vertices.size());
    for (u32 i = 0; i < b->Vertices.size(); ++i) {
        const V& v = b->Vertices[i];
        // The search runs over all earlier source vertices, not just the kept ones, so groups can
        // chain. With t = 0.1 and x = 0, 0.08, 0.16 the third vertex misses the first but matches
        // the second, and so lands in group 0.
        u32 j = 0;
        for (; j < i; ++j) {
            const V& w = b->Vertices[j];
            if (near3(v.Position, w.Position, t) && near3(v.Normal, w.Normal, t) &&
                near(v.TCoords.X, w.TCoords.X, 0.000001f) && near(v.TCoords.Y, w.TCoords.Y, 0.000001f) &&
                v.Color == w.Color)
                break;
        }
        if (j < i)
            group[i] = group[j];
        else {
            // The first vertex of a group stands for it unchanged; nothing is averaged. Group
            // numbers follow the order of first appearance, which fixes the order of the output
            // vertices as well.
            group[i] = u16(kept.size());
            kept.push_back(v);
        }
    }
    // Triangles that collapse onto one vertex stay in the list, so the index count never changes.
    // Each index must name an existing vertex, since group is read without a check.
    for (u32 k = 0; k < b->Indices.size(); ++k)
        indices.push_back(group[b->Indices[k]]);
}

//! Vertices that repeat often: positions on a 0.05 grid, two normals, two
//! texture coordinates, two colours.
CMeshBuffer<video::S3DVertex>* duplicateRichBuffer(u32 vertexCount)
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (u32 i = 0; i < vertexCount; ++i) {
        video::S3DVertex v;
        // Nine positions, two normals, two texture coordinates and two colours give 72
        // combinations, so 60 random vertices hold many repeats. The normals differ by 0.04, which
        // a tolerance of 0.05 or 0.1 bridges and a tolerance of 0 does not.
        v.Position.set(0.05f * (std::rand() % 3), 0.05f * (std::rand() % 3), 0.0f);
        v.Normal.set(0, std::rand() % 2 ? 1.0f : 0.96f, 0);
        v.TCoords.set(std::rand() % 2 ? 0.0f : 0.5f, 0);
        v.Color = video::SColor(std::rand() % 4 ? 0xFFFFFFFF : 0xFF000000);
        b->Vertices.push_back(v);
    }
    for (u32 i = 0; i < vertexCount * 2; ++i)
        b->Indices.push_back(u16(std::rand() % vertexCount));
    return b;
}

} // namespace

TEST(MeshEdits, FlipColourAndAlpha)
{
    CMeshBuffer<video::S3DVertex>* b = quadBuffer();
    // The seventh index belongs to no triangle.
    b->Indices.push_back(3); // a trailing index stays in place
    ComponentLikeBuffer* streams = new (EMH_DEFAULT) ComponentLikeBuffer();
    streams->Vertices.push_back(b->Vertices[0]);
    SMesh* mesh = meshOf({b, streams});

    // Flipping swaps the second and third index of each triangle: 0 1 2 becomes 0 2 1, and 0 2 3
    // becomes 0 3 2. A second flip must therefore restore the first order.
    manipulator.flipSurfaces(mesh);
    EXPECT_EQ(std::vector<u16>(b->Indices.pointer(), b->Indices.pointer() + 7),
              (std::vector<u16>{0, 2, 1, 0, 3, 2, 3}));
    manipulator.flipSurfaces(mesh);
    EXPECT_EQ(std::vector<u16>(b->Indices.pointer(), b->Indices.pointer() + 7),
              (std::vector<u16>{0, 1, 2, 0, 2, 3, 3}));

    // Only the low eight bits of the alpha argument count: 300 - 256 = 44, and -1 gives 255. Red,
    // green and blue have to survive each call.
    for (auto c : {std::make_pair(300, 44u), std::make_pair(-1, 255u), std::make_pair(0, 0u)}) {
        manipulator.setVertexColorAlpha(mesh, c.first);
        EXPECT_EQ(b->Vertices[2].Color.color, (c.second << 24) | 0x102030u) << c.first;
    }
    manipulator.setVertexColors(mesh, video::SColor(0xFF00FF00));
    EXPECT_EQ(b->Vertices[3].Color, video::SColor(0xFF00FF00));
    // This vertex was copied before the alpha calls, so its old value shows that neither colour
    // method wrote to the component buffer.
    EXPECT_EQ(streams->Vertices[0].Color, video::SColor(0x80102030)) << "component streams keep their colour";
    mesh->drop();
}

TEST(MeshEdits, ScaleAndTransformBoxesAndNormals)
{
    SMesh* mesh = meshOf({quadBuffer(), new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>()});
    CMeshBuffer<video::S3DVertex>* b = static_cast<CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(0));
    IMeshBuffer* empty = mesh->getMeshBuffer(1);
    // A box that no computation here would produce, so that it shows whether an operation rewrites
    // the box of a buffer without vertices.
    empty->setBoundingBox(core::aabbox3df(5, 5, 5, 6, 6, 6));

    manipulator.scale(mesh, core::vector3df(2, 1, 1));
    EXPECT_EQ(b->Vertices[2].Position, core::vector3df(2, 0, 1));
    EXPECT_EQ(b->Vertices[2].Normal, core::vector3df(0, 2, 0)) << "scaling leaves normals";
    EXPECT_EQ(b->getBoundingBox(), core::aabbox3df(0, 0, 0, 2, 0, 1));
    // For an empty buffer scale sets the box from -1 to 1. The mesh box then encloses both
    // buffers: the quad contributes the 2 in x, the empty buffer the -1 corner and the 1 in y.
    EXPECT_EQ(empty->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(-1, -1, -1, 2, 1, 1));

    // The marker box is set again, because scale has just replaced it and transform must be seen
    // to leave it.
    empty->setBoundingBox(core::aabbox3df(5, 5, 5, 6, 6, 6));
    core::matrix4 m;
    m.setTranslation(core::vector3df(0, 3, 0));
    manipulator.transform(mesh, m);
    EXPECT_EQ(b->Vertices[2].Position, core::vector3df(2, 3, 1));
    // The translation moves positions but not directions; the normal changes from length 2 to
    // length 1 only.
    EXPECT_EQ(b->Vertices[2].Normal, core::vector3df(0, 1, 0)) << "only normalised";
    EXPECT_EQ(empty->getBoundingBox(), core::aabbox3df(5, 5, 5, 6, 6, 6)) << "an empty buffer is left alone";

    // A non-uniform scale turns normals by the plain 3×3 part.
    b->Vertices[0].Normal.set(1, 1, 0);
    // The normal (1, 1, 0) becomes (3, 1, 0) and is then brought to unit length. The inverse
    // transpose would give the direction (1, 3, 0) instead, so this pins which of the two rules
    // applies.
    core::matrix4 s;
    s.setScale(core::vector3df(3, 1, 1));
    manipulator.transform(b, s);
    EXPECT_TRUE(b->Vertices[0].Normal.equals(core::vector3df(3, 1, 0) / std::sqrt(10.0f), 1e-6f));

    // With no buffer to take a box from, scale still gives the mesh the box from -1 to 1.
    SMesh* none = meshOf({});
    manipulator.scale(none, core::vector3df(2, 2, 2));
    EXPECT_EQ(none->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    none->drop();
    mesh->drop();
}

TEST(MeshEdits, TextureCoordinatesAndPlanarMapping)
{
    CMeshBuffer<video::S3DVertex2TCoords>* two = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
    two->Vertices.push_back(video::S3DVertex2TCoords(core::vector3df(0, 0, 0), core::vector3df(0, 1, 0),
                                                     video::SColor(0), core::vector2df(1, 1), core::vector2df(1, 1)));
    CMeshBuffer<video::S3DVertex>* one = quadBuffer();
    ComponentLikeBuffer* streams = new (EMH_DEFAULT) ComponentLikeBuffer();
    streams->Vertices.push_back(one->Vertices[2]);
    SMesh* mesh = meshOf({two, one, streams});

    // All coordinates looked at below start as (1, 1), so each expected value is the product of
    // the factors applied so far. Level 2 reaches the second coordinate set, which only the first
    // buffer has.
    manipulator.scaleTCoords(mesh, core::vector2df(2, 3), 2);
    EXPECT_EQ(two->Vertices[0].TCoords2, core::vector2df(2, 3));
    EXPECT_EQ(one->Vertices[2].TCoords, core::vector2df(1, 1)) << "level 2 on a type-0 buffer changes nothing";
    manipulator.scaleTCoords(mesh, core::vector2df(2, 3), 0);
    // Two calls have now hit the second set: 2 * 2 = 4 and 3 * 3 = 9.
    EXPECT_EQ(two->Vertices[0].TCoords2, core::vector2df(4, 9)) << "level 0 acts as level 2";
    manipulator.scaleTCoords(mesh, core::vector2df(2, 3), 1);
    // The first set shows a single scaling, which proves that the calls with levels 2 and 0 left
    // it alone.
    EXPECT_EQ(two->Vertices[0].TCoords, core::vector2df(2, 3));
    EXPECT_EQ(streams->Vertices[0].TCoords, core::vector2df(2, 3)) << "level 1 goes through the accessors";

    // A triangle in y = 5, and one whose normal is (1, 1, 0)/√2.
    CMeshBuffer<video::S3DVertex>* planar = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (const core::vector3df& p : {core::vector3df(2, 5, 4), core::vector3df(6, 5, 4), core::vector3df(2, 5, 8),
                                     core::vector3df(1, 0, 0), core::vector3df(0, 1, 0), core::vector3df(0, 1, 1)})
        planar->Vertices.push_back(video::S3DVertex(p, core::vector3df(), video::SColor(0), core::vector2df()));
    for (u16 i : {0, 1, 2, 3, 4, 5})
        planar->Indices.push_back(i);
    SMesh* planarMesh = meshOf({planar});
    manipulator.makePlanarTextureMapping(planarMesh, 0.5f);
    // The first triangle faces along y, so x and z are used: (6, 4) * 0.5 = (3, 2).
    EXPECT_EQ(planar->Vertices[1].TCoords, core::vector2df(3, 2));
    // With equal x and y parts in the normal, y is the axis that is dropped. Vertex (0, 1, 1) then
    // gives x * 0.5 = 0 and z * 0.5 = 0.5; dropping x would have made both coordinates 0.5.
    EXPECT_EQ(planar->Vertices[5].TCoords, core::vector2df(0, 0.5f));
    planarMesh->drop();
    mesh->drop();
}

TEST(MeshEdits, PolyCountsAndAnimatedWrappers)
{
    CMeshBuffer<video::S3DVertex>* b = quadBuffer();
    // Seven indices still count as two triangles.
    b->Indices.push_back(0);
    SMesh* mesh = meshOf({quadBuffer(), b});
    EXPECT_EQ(manipulator.getPolyCount(mesh), 4);
    // The cast selects the overload for IMesh, as a bare nullptr would fit the one for
    // IAnimatedMesh too.
    EXPECT_EQ(manipulator.getPolyCount(static_cast<IMesh*>(nullptr)), 0);

    IAnimatedMesh* animated = manipulator.createAnimatedMesh(mesh, EAMT_3DS);
    EXPECT_EQ(animated->getFrameCount(), 1u);
    EXPECT_EQ(animated->getMeshType(), EAMT_3DS);
    EXPECT_EQ(animated->getBoundingBox(), mesh->getBoundingBox());
    EXPECT_EQ(manipulator.getPolyCount(animated), 4);
    // The test keeps its own reference to the mesh, which it gives up at the end, separately from
    // the wrapper.
    animated->drop();

    // A null mesh is accepted and yields a wrapper without frames, whose box is a point at the
    // origin and whose triangle count is 0.
    IAnimatedMesh* none = manipulator.createAnimatedMesh(nullptr, EAMT_OBJ);
    EXPECT_EQ(none->getFrameCount(), 0u);
    EXPECT_EQ(manipulator.getPolyCount(none), 0);
    EXPECT_EQ(none->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    none->drop();
    mesh->drop();
}

TEST(MeshCopies, CopiesAreIndependentAndSkipComponentBuffers)
{
    CMeshBuffer<video::S3DVertex>* first = quadBuffer();
    // The mapping hint and the raised change counter give the source buffer a state that a fresh
    // buffer would lack, so the checks can see whether the copy takes it over.
    first->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX);
    first->setDirty(EBT_INDEX);
    SMesh* mesh = meshOf({first, new (EMH_DEFAULT) ComponentLikeBuffer(), quadBuffer()});
    // This box is larger than the geometry; the copy has to take it as it is and not compute a new
    // one.
    mesh->setBoundingBox(core::aabbox3df(-7, -7, -7, 7, 7, 7));

    IMesh* copy = manipulator.createMeshCopy(mesh);
    // The component buffer in the middle is left out, so buffer 1 of the copy comes from buffer 2
    // of the source.
    ASSERT_EQ(copy->getMeshBufferCount(), 2u);
    EXPECT_EQ(copy->getBoundingBox(), mesh->getBoundingBox());
    CMeshBuffer<video::S3DVertex>* c = static_cast<CMeshBuffer<video::S3DVertex>*>(copy->getMeshBuffer(0));
    EXPECT_NE(c, first);
    EXPECT_EQ(c->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(c->getChangedID_Index(), first->getChangedID_Index());
    // Writing to the copy and then reading the source shows that they share no vertex storage.
    c->Vertices[0].Position.set(9, 9, 9);
    EXPECT_EQ(first->Vertices[0].Position, core::vector3df(0, 0, 0));
    mesh->drop();
    // The copy holds its own buffers.
    EXPECT_EQ(copy->getMeshBuffer(1)->getIndexCount(), 6u);
    copy->drop();
}

TEST(MeshCopies, ExpansionsToTwoCoordinatesAndUniquePrimitives)
{
    SMesh* mesh = meshOf({quadBuffer(), new (EMH_DEFAULT) ComponentLikeBuffer()});
    const CMeshBuffer<video::S3DVertex>* source = static_cast<CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(0));

    IMesh* two = manipulator.createMeshWith2TCoords(mesh);
    ASSERT_EQ(two->getMeshBufferCount(), 2u);
    const IMeshBuffer* tb = two->getMeshBuffer(0);
    // Each index gets a vertex of its own: four shared vertices and six indices become six
    // vertices numbered 0 to 5. The second coordinate set starts as a copy of the first.
    ASSERT_EQ(tb->getVertexCount(), 6u);
    EXPECT_EQ(tb->getVertexType(), video::EVT_2TCOORDS);
    const video::S3DVertex2TCoords* tv = static_cast<const video::S3DVertex2TCoords*>(tb->getVertices());
    for (u32 k = 0; k < 6; ++k) {
        EXPECT_EQ(tb->getIndices()[k], k);
        EXPECT_EQ(tv[k].Normal, source->Vertices[source->Indices[k]].Normal);
        EXPECT_EQ(tv[k].TCoords2, tv[k].TCoords);
    }
    // Here the component buffer keeps its place as an empty buffer of the new type, so buffer
    // numbers still agree with the source.
    EXPECT_EQ(two->getMeshBuffer(1)->getVertexType(), video::EVT_2TCOORDS);
    EXPECT_EQ(two->getMeshBuffer(1)->getVertexCount(), 0u);
    two->drop();

    IMesh* unique = manipulator.createMeshUniquePrimitives(mesh);
    // Unlike the conversion above, this one omits the component buffer, and the buffer numbers
    // after it would shift.
    ASSERT_EQ(unique->getMeshBufferCount(), 1u);
    const CMeshBuffer<video::S3DVertex>* ub = static_cast<CMeshBuffer<video::S3DVertex>*>(unique->getMeshBuffer(0));
    ASSERT_EQ(ub->Vertices.size(), 6u);
    const u16 order[6] = {0, 1, 2, 0, 2, 3};
    for (u32 k = 0; k < 6; ++k) {
        EXPECT_EQ(ub->Indices[k], k);
        EXPECT_EQ(ub->Vertices[k].Position, source->Vertices[order[k]].Position);
    }
    unique->drop();
    mesh->drop();
}

TEST(MeshCopies, BadIndicesNeverReachTheCopies)
{
    CMeshBuffer<video::S3DVertex>* b = quadBuffer();
    b->Indices[4] = 4; // the second triangle names a vertex past the end
    SMesh* mesh = meshOf({b});
    // The four vertices are 0 to 3, so the second triangle, now 0 4 3, has to vanish as a whole;
    // dropping just the bad index would leave five and misalign what follows.
    for (IMesh* result : {manipulator.createMeshWith2TCoords(mesh), manipulator.createMeshUniquePrimitives(mesh),
                          manipulator.createMeshWithTangents(mesh), manipulator.createMeshWelded(mesh, 0.0f)}) {
        EXPECT_EQ(result->getMeshBuffer(0)->getIndexCount(), 3u);
        result->drop();
    }
    mesh->drop();
}

TEST(Welding, MatchesTheBruteForceReference)
{
    std::srand(2025);
    // On the 0.05 grid, 0 joins equal vertices only, 0.1 spans the whole grid, 0.05 lies right on
    // the spacing where rounding decides, and -1 joins nothing.
    for (f32 tolerance : {0.0f, 0.1f, -1.0f, 0.05f}) {
        for (int round = 0; round < 5; ++round) {
            CMeshBuffer<video::S3DVertex>* b = duplicateRichBuffer(60);
            std::vector<video::S3DVertex> kept;
            std::vector<u16> indices;
            referenceWeld(b, tolerance, kept, indices);
            SMesh* mesh = meshOf({b});
            IMesh* welded = manipulator.createMeshWelded(mesh, tolerance);
            const CMeshBuffer<video::S3DVertex>* w =
                static_cast<CMeshBuffer<video::S3DVertex>*>(welded->getMeshBuffer(0));
            // The sizes must agree before the loop reads both lists. The comparison by bytes then
            // demands that the first vertex of each group was copied without change, down to the
            // sign of a zero.
            ASSERT_EQ(w->Vertices.size(), kept.size()) << tolerance;
            for (u32 i = 0; i < kept.size(); ++i)
                EXPECT_EQ(std::memcmp(&w->Vertices[i], &kept[i], sizeof(video::S3DVertex)), 0)
                    << tolerance << " vertex " << i;
            EXPECT_EQ(std::vector<u16>(w->Indices.const_pointer(), w->Indices.const_pointer() + w->Indices.size()),
                      indices);
            if (tolerance < 0) {
                EXPECT_EQ(w->Vertices.size(), 60u);
            }
            welded->drop();
            mesh->drop();
        }
    }
}

TEST(Welding, ExactWeldingKeepsSignedZerosTogetherNaNApartAndTexturesChained)
{
    // Tolerance 0 compares positions, normals and colours exactly, texture
    // coordinates within 0.000001: the grouping follows the quadratic rule.
    const f32 nan = std::nanf("");
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    // Pairs that test one rule each: +0 against -0 join, two equal NaN positions stay apart, and
    // three vertices at (1, 1, 1) are told apart by their texture coordinates alone.
    const core::vector3df positions[] = {{0, 0, 0}, {-0.0f, 0, 0}, {nan, 0, 0}, {nan, 0, 0},
                                         {1, 1, 1}, {1, 1, 1},     {1, 1, 1},   {0, -0.0f, 0}};
    // The steps of 0.0000008 lie within the limit of 0.000001, but 0.0000016 does not. Vertex 6
    // therefore misses vertex 4 and reaches its group through vertex 5.
    const f32 us[] = {0, 0, 0, 0, 0, 0.0000008f, 0.0000016f, 0.5f};
    for (u32 i = 0; i < 8; ++i)
        b->Vertices.push_back(video::S3DVertex(positions[i], core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF),
                                               core::vector2df(us[i], 0)));
    for (u16 i = 0; i < 8; ++i)
        b->Indices.push_back(i);
    std::vector<video::S3DVertex> kept;
    std::vector<u16> indices;
    referenceWeld(b, 0.0f, kept, indices);
    // The reference itself is checked against a list worked out by hand. The last vertex would
    // match vertex 0 but for its coordinate of 0.5. All eight indices remain, including the two
    // after the last whole triangle.
    EXPECT_EQ(indices, (std::vector<u16>{0, 0, 1, 2, 3, 3, 3, 4}));

    SMesh* mesh = meshOf({b});
    IMesh* welded = manipulator.createMeshWelded(mesh, 0.0f);
    const IMeshBuffer* w = welded->getMeshBuffer(0);
    ASSERT_EQ(w->getVertexCount(), kept.size());
    EXPECT_EQ(std::vector<u16>(w->getIndices(), w->getIndices() + w->getIndexCount()), indices);
    welded->drop();
    mesh->drop();
}

TEST(Welding, ChainsCubesColoursAndUnsupportedBuffers)
{
    // 0, 0.08 and 0.16 end in one group at tolerance 0.1; a colour keeps a
    // vertex apart.
    CMeshBuffer<video::S3DVertex>* chain = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (f32 x : {0.0f, 0.08f, 0.16f, 0.0f})
        chain->Vertices.push_back(video::S3DVertex(x, 0, 0, 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
    // Vertex 3 has the position of vertex 0, so colour is the only thing that separates them.
    chain->Vertices[3].Color = video::SColor(0xFF000000);
    for (u16 i : {0, 1, 2, 1, 2, 3})
        chain->Indices.push_back(i);

    // A cube of 24 vertices, 4 per face.
    CMeshBuffer<video::S3DVertex>* cube = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    const core::vector3df normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const core::vector3df& n : normals) {
        // u is an axis at right angles to n: x for the top and bottom faces, y for the others.
        // With v = n × u, the two low bits of c pick the signs and p runs through the four corners
        // of the face.
        const core::vector3df u(n.Y != 0 ? 1.0f : 0.0f, n.Y == 0 ? 1.0f : 0.0f, 0);
        const core::vector3df v = n.crossProduct(u);
        for (int c = 0; c < 4; ++c) {
            const core::vector3df p = n + u * (c & 1 ? 1.0f : -1.0f) + v * (c & 2 ? 1.0f : -1.0f);
            const u16 base = u16(cube->Vertices.size());
            cube->Vertices.push_back(video::S3DVertex(p, n, video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
            // At the fourth corner base is that corner's own index, so base - 3 is the first one.
            // Six indices per face make 36.
            if (c == 3)
                for (u16 k : {0, 1, 3, 0, 3, 2})
                    cube->Indices.push_back(u16(base - 3 + k));
        }
    }
    vdrtest::LogRecorder log;
    SMesh* mesh = meshOf({chain, new (EMH_DEFAULT) ComponentLikeBuffer(), cube});
    mesh->setBoundingBox(core::aabbox3df(-3, -3, -3, 3, 3, 3));

    IMesh* welded = manipulator.createMeshWelded(mesh, 0.1f);
    // The component buffer is reported once and left out, which makes the cube buffer 1 of the
    // result.
    EXPECT_EQ(log.count("Cannot create welded mesh, vertex type unsupported"), 1);
    ASSERT_EQ(welded->getMeshBufferCount(), 2u);
    EXPECT_EQ(welded->getBoundingBox(), mesh->getBoundingBox());
    EXPECT_EQ(welded->getMeshBuffer(0)->getVertexCount(), 2u);
    // Both triangles lose their shape in the chain, yet all six indices stay.
    EXPECT_EQ(std::vector<u16>(welded->getMeshBuffer(0)->getIndices(), welded->getMeshBuffer(0)->getIndices() + 6),
              (std::vector<u16>{0, 0, 0, 0, 0, 1}));
    // The three vertices at each corner differ in their normals by far more than 0.1, so nothing
    // joins.
    EXPECT_EQ(welded->getMeshBuffer(1)->getVertexCount(), 24u);
    welded->drop();

    // With equal normals the vertices of a corner differ in nothing any more, and 24 shrink to the
    // 8 corners. The mesh still holds this cube, so the second weld sees the edit.
    for (u32 i = 0; i < cube->Vertices.size(); ++i)
        cube->Vertices[i].Normal.set(0, 1, 0);
    welded = manipulator.createMeshWelded(mesh, 0.0f);
    const IMeshBuffer* w = welded->getMeshBuffer(1);
    EXPECT_EQ(w->getVertexCount(), 8u);
    EXPECT_EQ(w->getIndexCount(), 36u);
    for (u32 k = 0; k < w->getIndexCount(); ++k)
        EXPECT_LT(w->getIndices()[k], 8);
    welded->drop();
    mesh->drop();
}
