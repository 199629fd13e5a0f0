// Dynamic mesh buffers: forwarding to the vertex and index buffers, type
// changes that keep the data, change counters and buffer replacement.

#include <gtest/gtest.h>

#include "CDynamicMeshBuffer.h"

using namespace vdr;
using namespace vdr::scene;
using video::S3DVertex;
using video::S3DVertex2TCoords;
using video::S3DVertexTangents;

namespace
{

// Builds a vertex whose fields all derive from k, so a record mixed up with its neighbour shows at
// once: k = 2 gives position (2, 3, 4) and texture coordinates (1, 0.5). Halves and quarters of
// small whole numbers are exact in a float, so the tests can compare them for equality.
S3DVertex base(f32 k)
{
    return S3DVertex(k, k + 1, k + 2, 0, 1, 0, video::SColor(0x11223344u), k * 0.5f, k * 0.25f);
}

// Repeats the formulas of base() and must change together with it. It takes the plain S3DVertex
// part, so it works on records of every vertex kind.
void expectSharedFields(const S3DVertex& v, f32 k)
{
    EXPECT_EQ(core::vector3df(k, k + 1, k + 2), v.Position);
    EXPECT_EQ(core::vector3df(0, 1, 0), v.Normal);
    EXPECT_EQ(0x11223344u, v.Color.color);
    EXPECT_EQ(core::vector2df(k * 0.5f, k * 0.25f), v.TCoords);
}

} // namespace

TEST(DynamicMeshBuffer, StartsEmptyWithDefaults)
{
    CDynamicMeshBuffer mb(video::EVT_2TCOORDS, video::EIT_16BIT);
    EXPECT_EQ(0u, mb.getVertexCount());
    EXPECT_EQ(0u, mb.getIndexCount());
    EXPECT_EQ(EPT_TRIANGLES, mb.getPrimitiveType());
    // A new buffer reports this unit box although it holds no vertices; only
    // recalculateBoundingBox() collapses it to zero, as ForwardingBoxAndCounters checks.
    EXPECT_EQ(core::aabbox3df(-1, -1, -1, 1, 1, 1), mb.getBoundingBox());
    EXPECT_EQ(EHM_NEVER, mb.getHardwareMappingHint_Vertex());
    EXPECT_EQ(EHM_NEVER, mb.getHardwareMappingHint_Index());
    // The change counters start at 1, and later expectations count up from there.
    EXPECT_EQ(1u, mb.getChangedID_Vertex());
    EXPECT_EQ(1u, mb.getChangedID_Index());
    EXPECT_EQ(video::EVT_2TCOORDS, mb.getVertexType());
    EXPECT_EQ(44u, mb.getVertexBuffer().stride());
}

// Records of each kind pushed into lists of each kind keep the S3DVertex
// part; extras survive only between records of the same kind and are zero
// otherwise. setType converts the same way and leaves the capacity exact.
TEST(DynamicMeshBuffer, VertexKindsKeepSharedFieldsAndZeroExtras)
{
    const video::E_VERTEX_TYPE kinds[] = {video::EVT_STANDARD, video::EVT_2TCOORDS, video::EVT_TANGENTS};
    // Runs parallel to kinds. Position and normal take 12 bytes each, the colour 4 and the texture
    // coordinates 8, which makes 36; a second coordinate pair adds 8, tangent and binormal add 24.
    const u32 strides[] = {36, 44, 60};
    for (int to = 0; to < 3; ++to) {
        SCOPED_TRACE(to);
        CVertexBuffer vb(kinds[to]);
        EXPECT_EQ(strides[to], vb.stride());
        vb.push_back(base(1));
        S3DVertex2TCoords two;
        // Assigning through the base reference overwrites only the shared fields; the extras are
        // set separately below.
        static_cast<S3DVertex&>(two) = base(2);
        two.TCoords2.set(7, 8);
        vb.push_back(two);
        S3DVertexTangents tan;
        static_cast<S3DVertex&>(tan) = base(3);
        tan.Tangent.set(1, 2, 3);
        tan.Binormal.set(4, 5, 6);
        vb.push_back(tan);
        ASSERT_EQ(3u, vb.size());
        for (u32 i = 0; i < 3; ++i)
            expectSharedFields(vb[i], f32(i + 1));
        if (kinds[to] == video::EVT_2TCOORDS) {
            // pointer() gives the raw storage, so this cast is valid only because the enclosing
            // check has matched the buffer's type.
            auto* v = static_cast<S3DVertex2TCoords*>(vb.pointer());
            EXPECT_EQ(core::vector2df(0, 0), v[0].TCoords2);
            EXPECT_EQ(core::vector2df(7, 8), v[1].TCoords2);
            EXPECT_EQ(core::vector2df(0, 0), v[2].TCoords2);
        }
        if (kinds[to] == video::EVT_TANGENTS) {
            auto* v = static_cast<S3DVertexTangents*>(vb.pointer());
            EXPECT_EQ(core::vector3df(0, 0, 0), v[1].Tangent);
            EXPECT_EQ(core::vector3df(1, 2, 3), v[2].Tangent);
            EXPECT_EQ(core::vector3df(4, 5, 6), v[2].Binormal);
        }
        for (int next = 0; next < 3; ++next) {
            CVertexBuffer copy(kinds[to]);
            for (u32 i = 0; i < 3; ++i)
                copy.push_back(vb[i]);
            // Setting the type it already has must lose nothing. When next equals to, both calls
            // are of this sort, and the capacity is still expected to be exactly 3.
            copy.setType(kinds[to]);
            copy.setType(kinds[next]);
            ASSERT_EQ(3u, copy.size());
            EXPECT_EQ(3u, copy.allocated_size());
            EXPECT_EQ(kinds[next], copy.getType());
            for (u32 i = 0; i < 3; ++i)
                expectSharedFields(copy[i], f32(i + 1));
        }
    }
    // The same kind keeps its extras through setType.
    CVertexBuffer vb(video::EVT_2TCOORDS);
    S3DVertex2TCoords two;
    two.TCoords2.set(7, 8);
    vb.push_back(two);
    vb.setType(video::EVT_2TCOORDS);
    EXPECT_EQ(core::vector2df(7, 8), static_cast<S3DVertex2TCoords*>(vb.pointer())[0].TCoords2);
}

TEST(DynamicMeshBuffer, IndexWidthsKeepLowBits)
{
    CIndexBuffer ib(video::EIT_32BIT);
    ib.push_back(70000u);
    ib.push_back(5u);
    EXPECT_EQ(4u, ib.stride());
    ib.setType(video::EIT_16BIT);
    EXPECT_EQ(2u, ib.stride());
    // Narrowing keeps the value modulo 65536: 70000 - 65536 = 4464.
    EXPECT_EQ(4464u, ib[0]);
    EXPECT_EQ(5u, ib.getLast());
    ib.push_back(65537u);
    EXPECT_EQ(1u, ib[2]);
    // Writes are cut to the current width as well: 65536 + 9 is stored as 9. The raw reads below
    // check the element size in memory, before and after widening.
    ib.setValue(1, 65536u + 9u);
    EXPECT_EQ(9u, static_cast<u16*>(ib.pointer())[1]);
    ib.setType(video::EIT_32BIT);
    EXPECT_EQ(9u, static_cast<u32*>(ib.pointer())[1]);
}

TEST(DynamicMeshBuffer, ForwardingBoxAndCounters)
{
    CDynamicMeshBuffer mb(video::EVT_2TCOORDS, video::EIT_16BIT);
    mb.recalculateBoundingBox();
    EXPECT_EQ(core::aabbox3df(0, 0, 0, 0, 0, 0), mb.getBoundingBox());
    mb.getVertexBuffer().push_back(base(4));
    mb.recalculateBoundingBox();
    // With a single vertex both corners equal its position, so the earlier zero box is replaced
    // and the origin is not kept inside.
    EXPECT_EQ(core::aabbox3df(4, 5, 6, 4, 5, 6), mb.getBoundingBox());
    mb.getVertexBuffer().push_back(base(-2));
    mb.recalculateBoundingBox();
    EXPECT_EQ(core::aabbox3df(-2, -1, 0, 4, 5, 6), mb.getBoundingBox());
    // Vertex 0 is base(4), hence (4 * 0.5, 4 * 0.25).
    EXPECT_EQ(core::vector2df(2, 1), mb.getTCoords(0, 1));
    EXPECT_EQ(core::vector3df(-2, -1, 0), mb.getPosition(1));
    EXPECT_EQ(mb.getVertexBuffer().getData(), mb.getVertices());

    // EBT_NONE selects neither buffer, so the hint and the counter keep their initial values.
    mb.setHardwareMappingHint(EHM_STATIC, EBT_NONE);
    mb.setDirty(EBT_NONE);
    EXPECT_EQ(EHM_NEVER, mb.getHardwareMappingHint_Vertex());
    EXPECT_EQ(1u, mb.getChangedID_Vertex());
    mb.setHardwareMappingHint(EHM_STATIC, EBT_INDEX);
    EXPECT_EQ(EHM_NEVER, mb.getHardwareMappingHint_Vertex());
    EXPECT_EQ(EHM_STATIC, mb.getHardwareMappingHint_Index());
    mb.setDirty(EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(2u, mb.getChangedID_Vertex());
    EXPECT_EQ(2u, mb.getChangedID_Index());
    // Each counter moves only when its own buffer is named: the vertex one goes from 2 to 3 while
    // the index one stays at 2.
    mb.setDirty(EBT_VERTEX);
    EXPECT_EQ(3u, mb.getChangedID_Vertex());
    EXPECT_EQ(2u, mb.getChangedID_Index());
}

TEST(DynamicMeshBuffer, ReplacingBuffersCountsReferences)
{
    CDynamicMeshBuffer mb(video::EVT_STANDARD, video::EIT_16BIT);
    IVertexBuffer* vb = &mb.getVertexBuffer();
    const s32 before = vb->getReferenceCount();
    // Setting the buffer already held must leave the count unchanged. Releasing the old reference
    // before taking the new one could delete the buffer when that reference is the last.
    mb.setVertexBuffer(vb);
    EXPECT_EQ(before, vb->getReferenceCount());
    EXPECT_EQ(vb, &mb.getVertexBuffer());

    CIndexBuffer* ib = new CIndexBuffer(video::EIT_32BIT);
    mb.setIndexBuffer(ib);
    // One reference belongs to this test from new, the other to the mesh buffer. The drop() below
    // gives up the first and leaves the mesh buffer as owner.
    EXPECT_EQ(2, ib->getReferenceCount());
    EXPECT_EQ(video::EIT_32BIT, mb.getIndexType());
    ib->drop();
}
