// Mesh buffers over memory their owner keeps: the reference buffer and the
// proxy that draws another buffer with vertices of its own.

#include <gtest/gtest.h>

#include "CColladaMeshBufferRef.h"
#include "CMeshBuffer.h"
#include "CMeshBufferProxy.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

//! Positions 0..n-1 along X with a 4-byte gap after each (stride 16),
//! normals along Z, coordinates (i, 2i).
struct Streams
{
    // Four floats per vertex hold x, 0, 0, -1. The position reads the first three and the normal,
    // starting one float later, reads the last three, so they share the zeros: vertex 5 has
    // position (5, 0, 0) and normal (0, 0, -1).
    explicit Streams(u32 n) : Data(n * 4), UV(n * 2)
    {
        for (u32 i = 0; i < n; ++i) {
            Data[4 * i] = f32(i);
            Data[4 * i + 3] = -1.f;
            UV[2 * i] = f32(i);
            UV[2 * i + 1] = 2.f * i;
        }
        // Arrays stores addresses inside Data and UV, so neither vector may grow once these are
        // set.
        Arrays.Position.set(SArrays::ECT_FLOAT, Data.data(), 16);
        Arrays.Normal.set(SArrays::ECT_FLOAT, Data.data() + 1, 16);
        // Layer 1 alone is filled, which leaves layers 0 and 2 as absent layers on either side of
        // it.
        Arrays.TexCoord[1].set(SArrays::ECT_FLOAT, UV.data(), 8);
    }
    std::vector<f32> Data;
    std::vector<f32> UV;
    SArrays Arrays;
};

} // namespace

TEST(ColladaMeshBufferRef, AnswersFromWhatItReferences)
{
    // The buffer refers to the streams, material, indices and box instead of copying them, so
    // these locals have to outlive it.
    Streams s(40);
    video::SMaterial material;
    core::aabbox3df box(1, 2, 3, 4, 5, 6);
    u16 indices[] = {10, 11, 29};
    CColladaMeshBufferRef* b = new (EMH_DEFAULT) CColladaMeshBufferRef(material, s.Arrays, 10, 30, indices, 3, box);
    const CColladaMeshBufferRef* cb = b;

    EXPECT_EQ(&b->getMaterial(), &material);
    EXPECT_EQ(b->getVertices(), &s.Arrays);
    EXPECT_EQ(b->getVertexType(), video::EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(b->getIndexType(), video::EIT_16BIT);
    EXPECT_EQ(b->getPrimitiveType(), EPT_TRIANGLES);
    // The range end is exclusive: 30 - 10 = 20 vertices, out of the 40 in the streams.
    EXPECT_EQ(b->getVertexCount(), 20u);
    EXPECT_EQ(b->getVertexIndexStart(), 10u);
    EXPECT_EQ(b->getVertexIndexEnd(), 30u);
    EXPECT_EQ(b->getIndices(), indices);
    EXPECT_EQ(b->getIndexCount(), 3u);
    // Addresses are compared here, as for the material, since an equal copy would pass a
    // comparison of values.
    EXPECT_EQ(&b->getBoundingBox(), &box);
    EXPECT_EQ(b->getChangedID_Vertex(), 1u);
    EXPECT_EQ(b->getChangedID_Index(), 1u);

    // Elements are addresses into the strided streams, whatever the range.
    EXPECT_EQ(&b->getPosition(5), reinterpret_cast<core::vector3df*>(&s.Data[20]));
    // The -1 is the fourth float of the vertex, which shows that both the offset of one float and
    // the 16-byte stride are honoured.
    EXPECT_EQ(cb->getNormal(7), core::vector3df(0, 0, -1));
    // Coordinates follow (i, 2i), so vertex 3 gives (3, 6). Vertex 3 lies before the range start
    // of 10: the range does not shift or limit the accessors.
    EXPECT_EQ(cb->getTCoords(3, 1), core::vector2df(3, 6));
    // Absent streams and layers answer zero; a write lands in scratch.
    EXPECT_EQ(cb->getTCoords(3, 0), core::vector2df(0, 0));
    EXPECT_EQ(cb->getTCoords(3, 2), core::vector2df(0, 0));
    b->getTCoords(3, 0) = core::vector2df(9, 9);
    // The value written a line earlier must not come back as the answer for an absent layer.
    EXPECT_EQ(cb->getTCoords(3, 0), core::vector2df(0, 0));

    // The owner's box and data stay as they are.
    b->setBoundingBox(core::aabbox3df(0, 0, 0, 0, 0, 0));
    b->recalculateBoundingBox();
    b->append(b);
    b->append(nullptr, 0, nullptr, 0);
    EXPECT_EQ(box, core::aabbox3df(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(b->getIndexCount(), 3u);

    // An inverted range holds no vertices rather than four billion.
    b->setReferences(material, s.Arrays, 30, 10, indices, 3, box);
    // In u32 arithmetic 10 - 30 would wrap to 4294967276, so the inverted range has to be caught
    // before the subtraction.
    EXPECT_EQ(b->getVertexCount(), 0u);
    b->drop();
}

TEST(ColladaMeshBufferRef, ChangeCountersAndHints)
{
    Streams s(4);
    video::SMaterial material, other;
    core::aabbox3df box;
    u16 indices[] = {0, 1, 2};
    // This buffer lives on the stack and is therefore not dropped, unlike the ones made with new
    // in the other tests.
    CColladaMeshBufferRef b(material, s.Arrays, 0, 3, indices, 3, box);

    struct Case
    {
        E_BUFFER_TYPE part;
        u32 vertex;
        u32 index;
    };
    // The numbers are the expected increases of the vertex and index counters, so EBT_NONE must
    // leave both alone.
    const Case dirty[] = {{EBT_NONE, 0, 0}, {EBT_VERTEX, 1, 0}, {EBT_INDEX, 0, 1}, {EBT_VERTEX_AND_INDEX, 1, 1}};
    for (const Case& c : dirty) {
        // The counters carry over from one case to the next, so increases are measured from the
        // values just before the call.
        const u32 v = b.getChangedID_Vertex(), i = b.getChangedID_Index();
        b.setDirty(c.part);
        EXPECT_EQ(b.getChangedID_Vertex(), v + c.vertex) << c.part;
        EXPECT_EQ(b.getChangedID_Index(), i + c.index) << c.part;
    }

    b.setHardwareMappingHint(EHM_STATIC, EBT_VERTEX);
    b.setHardwareMappingHint(EHM_DYNAMIC, EBT_INDEX);
    EXPECT_EQ(b.getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(b.getHardwareMappingHint_Index(), EHM_DYNAMIC);
    b.setHardwareMappingHint(EHM_STREAM, EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(b.getHardwareMappingHint_Vertex(), EHM_STREAM);
    EXPECT_EQ(b.getHardwareMappingHint_Index(), EHM_STREAM);

    // Re-pointing raises both counters, even to the same values.
    for (video::SMaterial* m : {&material, &other}) {
        const u32 v = b.getChangedID_Vertex(), i = b.getChangedID_Index();
        // The first pass hands over the references the buffer already has and the second changes
        // the material only. Both raise the two counters by one, so no comparison with the old
        // references takes place.
        b.setReferences(*m, s.Arrays, 0, 3, indices, 3, box);
        EXPECT_EQ(b.getChangedID_Vertex(), v + 1);
        EXPECT_EQ(b.getChangedID_Index(), i + 1);
        EXPECT_EQ(&b.getMaterial(), m);
    }
}

TEST(ColladaMeshBufferProxy, SourceIndicesAndMaterialWithOwnVertices)
{
    // The source normals face +Y while those of the proxy's streams face -Z, so a normal shows
    // which buffer it was read from.
    CMeshBuffer<video::S3DVertex>* source = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    for (u32 i = 0; i < 4; ++i)
        source->Vertices.push_back(video::S3DVertex(f32(i), 0, 0, 0, 1, 0, video::SColor(0xffffffff), 0, 0));
    for (u16 i : {0, 1, 2, 2, 1, 3})
        source->Indices.push_back(i);
    source->BoundingBox = core::aabbox3df(0, 0, 0, 3, 0, 0);
    // These positions match the source's at first, (i, 0, 0) in both, which is why the test later
    // moves a source vertex to tell them apart.
    Streams own(4);
    collada::CMeshBufferProxy* p = new (EMH_DEFAULT) collada::CMeshBufferProxy(source, own.Arrays);
    const collada::CMeshBufferProxy* cp = p;

    // Both the writable and the const accessor must return the source's material itself, so a
    // change to it is seen through either buffer.
    EXPECT_EQ(&p->getMaterial(), &source->getMaterial());
    EXPECT_EQ(&cp->getMaterial(), &source->getMaterial());
    EXPECT_EQ(cp->getIndices(), source->getIndices());
    EXPECT_EQ(p->getIndexCount(), 6u);
    EXPECT_EQ(p->getIndexType(), video::EIT_16BIT);
    EXPECT_EQ(p->getVertexCount(), 4u);
    EXPECT_EQ(p->getVertexIndexEnd(), 4u);
    EXPECT_EQ(&p->getBoundingBox(), &source->getBoundingBox());
    EXPECT_EQ(p->getVertexType(), video::EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(p->getVertices(), &own.Arrays);

    // Positions are the proxy's own: moving the source's changes nothing.
    source->Vertices[2].Position = core::vector3df(7, 7, 7);
    EXPECT_EQ(cp->getPosition(2), core::vector3df(2, 0, 0));
    EXPECT_EQ(cp->getNormal(2), core::vector3df(0, 0, -1));

    // Change state is the source's.
    p->setDirty(EBT_VERTEX_AND_INDEX);
    // The call was made on the proxy, yet the source's counter moved from 1 to 2: the proxy
    // forwards the change and keeps no counter of its own.
    EXPECT_EQ(source->getChangedID_Vertex(), 2u);
    EXPECT_EQ(p->getChangedID_Index(), 2u);
    p->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX);
    EXPECT_EQ(source->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(p->getHardwareMappingHint_Vertex(), EHM_STATIC);
    // The hint was set for vertices only, so the index hint still has its initial value.
    EXPECT_EQ(p->getHardwareMappingHint_Index(), EHM_NEVER);

    // The source's box and data are not the proxy's to change.
    p->setBoundingBox(core::aabbox3df(9, 9, 9, 9, 9, 9));
    p->append(source);
    // Both calls on the proxy are without effect; had the append been forwarded, the six source
    // indices would have grown.
    EXPECT_EQ(source->getBoundingBox(), core::aabbox3df(0, 0, 0, 3, 0, 0));
    EXPECT_EQ(source->getIndexCount(), 6u);

    // The proxy goes first, while the test still holds its own reference to the source it draws
    // from.
    p->drop();
    source->drop();
}
