// Vertex component arrays and the dynamic batch on their own, over a driver
// base with settable transforms.
#include <gtest/gtest.h>

#include <cstring>

#include "CBatchBuffer.h"
#include "DrawTestSupport.h"

using namespace vdr;
using namespace drawtest;
using video::S3DVertexComponentArrays;

namespace
{

// Copies twelve bytes out rather than casting the pointer, so neither alignment nor aliasing rules
// matter for the raw vertex bytes.
core::vector3df readVec3(const u8* p)
{
    f32 v[3];
    std::memcpy(v, p, sizeof(v));
    return core::vector3df(v[0], v[1], v[2]);
}

core::vector2df readVec2(const u8* p)
{
    f32 v[2];
    std::memcpy(v, p, sizeof(v));
    return core::vector2df(v[0], v[1]);
}

//! A batch over a driver with its own memory (as the driver gives it at a
//! scene's start).
struct BatchFixture : public testing::Test
{
    // Members are initialised in the order they are declared, so driver must stay declared before
    // batch, which takes it as an argument.
    BatchFixture() : driver(new (EMH_DEFAULT) MatrixDriver()), batch(new (EMH_DEFAULT) scene::CBatchBuffer(driver))
    {
        // Sizes are in bytes, and false leaves the ownership of the arrays with the fixture.
        batch->setVertexBuffer(vertexMemory, sizeof(vertexMemory), false);
        batch->setIndexBuffer(indexMemory, sizeof(indexMemory), false);
        // Unlit: vertex colours are used as they come.
        batch->getMaterial().setFlag(video::EMF_LIGHTING, false);
    }
    ~BatchFixture() override
    {
        // The batch goes first, because it was built over the driver.
        batch->drop();
        driver->drop();
    }

    // Position is the first component of a vertex, so its address is also the start of the vertex.
    // The result depends on the layout in force: fetch it after commitMaterialChanges(), and keep
    // i below the vertex count, as nothing checks it.
    const u8* vertex(u32 i) const
    {
        return static_cast<const u8*>(batch->getComponents().Position.Data) + i * batch->getVertexSize();
    }
    std::vector<u16> indices() const
    {
        return std::vector<u16>(batch->getIndices(), batch->getIndices() + batch->getIndexCount());
    }

    MatrixDriver* driver;
    scene::CBatchBuffer* batch;
    // Room for 64 vertices of 44 bytes, the largest layout used here; smaller layouts fit more.
    // The alignment suits the floats and colour words written into it.
    alignas(4) u8 vertexMemory[44 * 64] = {};
    // The last test counts on this limit of 256 indices to have an append refused.
    u16 indexMemory[256] = {};
};

} // namespace

TEST(ComponentArrays, DescribeInterleavedVerticesAndRefuseMissingOrForeignStreams)
{
    video::S3DVertex v[2];
    v[1].Color = 0x80FF0000;
    S3DVertexComponentArrays a;
    a = v;
    EXPECT_EQ(a.Position.Data, static_cast<void*>(&v[0]));
    EXPECT_EQ(a.Normal.Data, static_cast<void*>(&v[0].Normal));
    EXPECT_EQ(a.TexCoord[0].Data, static_cast<void*>(&v[0].TCoords));
    // A standard vertex is 12 bytes of position, 12 of normal, 4 of colour and 8 of texture
    // coordinates: 36 together.
    EXPECT_EQ(a.Color0.Stride, 36u);
    EXPECT_EQ(a.TexCoord[1].Data, nullptr);
    EXPECT_EQ(a.Color1.Data, nullptr);

    S3DVertexComponentArrays::SAccessorEx<core::vector2d, f32> tex;
    // The accessor getters answer 0 on success and -1 for a stream they cannot serve.
    EXPECT_EQ(a.getTexCoordAccessor(1, tex), -1);
    EXPECT_EQ(a.getTexCoordAccessor(2, tex), -1);
    EXPECT_EQ(a.getTexCoordAccessor(0, tex), 0);
    S3DVertexComponentArrays::SAccessor<video::SColor> color;
    EXPECT_EQ(a.getColor1Accessor(color), -1);
    ASSERT_EQ(a.getColor0Accessor(color), 0);
    // The accessor steps by the stride of the stream, so index 1 reaches the colour of the second
    // vertex.
    EXPECT_EQ(color[1].color, 0x80FF0000u);
    // Colour set 1 takes signed bytes only, even with data.
    a.Color1 = a.Color0;
    EXPECT_EQ(a.getColor1Accessor(color), -1);
    S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> shortPos;
    // The element type has to match the stream: float positions are refused to a short accessor,
    // not converted.
    EXPECT_EQ(a.getPositionAccessor(shortPos), -1);

    video::S3DVertex2TCoords two[1];
    a.assign(two, video::EVT_2TCOORDS);
    EXPECT_EQ(a.TexCoord[1].Data, static_cast<void*>(&two[0].TCoords2));
    // The second texture coordinates add 8 bytes to the 36 of the standard vertex.
    EXPECT_EQ(a.Position.Stride, 44u);
}

TEST(ComponentArrays, AssignCopiesQuantisationAndIgnoresUnknownTypes)
{
    s16 positions[3] = {2, 4, 6};
    S3DVertexComponentArrays q;
    q.Position.set(S3DVertexComponentArrays::ECT_SHORT, positions, 6);
    const f32 scale[3] = {0.5f, 0.5f, 0.5f}, offset[3] = {10.f, 0.f, 0.f};
    std::memcpy(q.PositionScale, scale, sizeof(scale));
    std::memcpy(q.PositionOffset, offset, sizeof(offset));
    q.TexCoord[1].Scale[0] = 3.f;
    q.TexCoord[1].Offset[1] = 7.f;

    S3DVertexComponentArrays copy;
    // With this type the pointer is taken as another set of component arrays, and scales and
    // offsets come along with the streams.
    copy.assign(&q, video::EVT_COMPONENT_ARRAYS);
    EXPECT_EQ(copy.PositionOffset[0], 10.f);
    EXPECT_EQ(copy.TexCoord[1].Scale[0], 3.f);
    EXPECT_EQ(copy.TexCoord[1].Offset[1], 7.f);
    // An unknown type must leave the earlier contents alone and not read the null pointer.
    copy.assign(nullptr, static_cast<video::E_VERTEX_TYPE>(7));
    // The copy points at the same positions, so the caller's array has to outlive it.
    EXPECT_EQ(copy.Position.Data, static_cast<void*>(positions));

    S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> pos;
    ASSERT_EQ(copy.getPositionAccessor(pos), 0);
    const core::vector3df p = pos.getValue(0);
    // Each value is scaled, then offset: 2 * 0.5 + 10 = 11, 4 * 0.5 = 2, 6 * 0.5 = 3.
    EXPECT_EQ(p, core::vector3df(11.f, 2.f, 3.f));
    S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> floatPos;
    EXPECT_EQ(copy.getPositionAccessor(floatPos), -1);
}

TEST_F(BatchFixture, IndexListsStripsAndFansBecomeRebasedTriangles)
{
    struct Case
    {
        const char* name;
        u32 verticesBefore;
        scene::E_PRIMITIVE_TYPE type;
        std::vector<u16> in;
        u32 primitives;
        std::vector<u16> out;
    };
    // Indices are shifted by the number of vertices already in the batch, so after four vertices
    // 0, 1, 2 becomes 4, 5, 6. The second triangle of a strip swaps its first two indices (12, 11,
    // 13) to keep the winding, and a fan repeats its first index in each triangle.
    const Case cases[] = {
        {"list at start", 0, scene::EPT_TRIANGLES, {0, 1, 2, 2, 1, 3}, 2, {0, 1, 2, 2, 1, 3}},
        {"list after 4", 4, scene::EPT_TRIANGLES, {0, 1, 2, 2, 1, 3}, 2, {4, 5, 6, 6, 5, 7}},
        {"strip", 0, scene::EPT_TRIANGLE_STRIP, {10, 11, 12, 13}, 2, {10, 11, 12, 12, 11, 13}},
        {"fan", 0, scene::EPT_TRIANGLE_FAN, {0, 1, 2, 3, 4}, 3, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"lines append nothing", 0, scene::EPT_LINES, {0, 1}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the vertices and indices of the previous case would shift and precede
        // the expected ones.
        batch->reset();
        video::S3DVertex v[4];
        S3DVertexComponentArrays a;
        a = v;
        if (c.verticesBefore)
            batch->append(a, 0, c.verticesBefore);
        // The caller's range starts at vertex 0 and is appended after these.
        EXPECT_EQ(batch->append(c.in.data(), 0, c.primitives, c.type), 0u);
        EXPECT_EQ(indices(), c.out);
    }
}

TEST_F(BatchFixture, LayoutFollowsTheVertexAttributeMask)
{
    struct Case
    {
        u32 mask, size;
        s32 normal, color, tex0, tex1; // offsets, -1 absent
    };
    // The cases show the bits: 0x1 position, 0x2 normal, 0x4 colour, 0x10 and 0x20 the two texture
    // coordinate sets. Components are packed in that order without gaps, so 0x15 takes 12 + 4 + 8
    // = 24 bytes and 0x37 takes 12 + 12 + 4 + 8 + 8 = 44.
    const Case cases[] = {{0x15, 24, -1, 12, 16, -1}, {0x37, 44, 12, 24, 28, 36}, {0x1, 12, -1, -1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        batch->commitMaterialChanges(c.mask);
        const S3DVertexComponentArrays& a = batch->getComponents();
        EXPECT_EQ(batch->getVertexSize(), c.size);
        EXPECT_EQ(a.Position.Stride, c.size);
        EXPECT_EQ(a.Position.Data, static_cast<void*>(vertexMemory));
        auto offset = [this](const void* p) {
            return p ? static_cast<s32>(static_cast<const u8*>(p) - vertexMemory) : -1;
        };
        EXPECT_EQ(offset(a.Normal.Data), c.normal);
        EXPECT_EQ(offset(a.Color0.Data), c.color);
        EXPECT_EQ(offset(a.TexCoord[0].Data), c.tex0);
        EXPECT_EQ(offset(a.TexCoord[1].Data), c.tex1);
        // Capacity is rounded down: the 2816 bytes hold 117 vertices of 24 bytes, 64 of 44 or 234
        // of 12.
        EXPECT_EQ(batch->getVertexCapacity(), sizeof(vertexMemory) / c.size);
    }
}

TEST_F(BatchFixture, VerticesGoToWorldSpaceWithTextureMatricesApplied)
{
    batch->commitMaterialChanges(0x37);
    core::matrix4 world;
    // The quarter turn about z takes (1, 0, 0) to (0, 1, 0), and the translation then moves it to
    // (100, 1, 0).
    world.setRotationDegrees(core::vector3df(0, 0, 90));
    world.setTranslation(core::vector3df(100, 0, 0));
    driver->M[video::ETS_WORLD] = world;
    core::matrix4 tex;
    tex[0] = 2.f;  // u scaled by 2
    tex[9] = 0.5f; // v moved by 0.5
    // The matrix carries a flag that says it is the identity; it is cleared so that the two values
    // set above are not passed over.
    tex.setIdentityFlag(false);
    driver->M[video::ETS_TEXTURE_0] = tex;

    video::S3DVertex2TCoords v[2];
    v[1] = video::S3DVertex2TCoords(core::vector3df(1, 0, 0), core::vector3df(1, 0, 0), 0xFF102030,
                                    core::vector2df(0.25f, 0.5f), core::vector2df(3, 4));
    S3DVertexComponentArrays a;
    a = v;
    // The end of the range is exclusive: 1 to 2 appends v[1] alone, and the result 0 is its place
    // in the batch.
    EXPECT_EQ(batch->append(a, 1, 2), 0u);
    ASSERT_EQ(batch->getVertexCount(), 1u);

    const core::vector3df p = readVec3(vertex(0));
    EXPECT_NEAR(p.X, 100.f, 1e-5f);
    EXPECT_NEAR(p.Y, 1.f, 1e-5f);
    // The normal, 12 bytes into the vertex, is turned like the position but not translated.
    const core::vector3df n = readVec3(vertex(0) + 12);
    EXPECT_NEAR(n.X, 0.f, 1e-5f);
    EXPECT_NEAR(n.Y, 1.f, 1e-5f);
    // The colour word is copied as it comes (the driver converts first).
    u32 word;
    std::memcpy(&word, vertex(0) + 24, 4);
    EXPECT_EQ(word, 0xFF102030u);
    // u is 0.25 * 2 = 0.5 and v is 0.5 + 0.5 = 1.
    EXPECT_EQ(readVec2(vertex(0) + 28), core::vector2df(0.5f, 1.0f));
    // The second set keeps its values, since only the first texture matrix was changed.
    EXPECT_EQ(readVec2(vertex(0) + 36), core::vector2df(3, 4));
}

TEST_F(BatchFixture, QuantisedComponentsAreWidenedToFloats)
{
    batch->commitMaterialChanges(0x17);
    s16 positions[3] = {2, 4, 6};
    // The largest short stands for 1 in a normal, which has no scale of its own here.
    s16 normals[3] = {32767, 0, 0};
    s16 tex[2] = {4, 8};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_SHORT, positions, 6);
    a.Normal.set(S3DVertexComponentArrays::ECT_SHORT, normals, 6);
    a.TexCoord[0].set(S3DVertexComponentArrays::ECT_SHORT, tex, 4);
    for (u32 k = 0; k < 3; ++k) {
        a.PositionScale[k] = 0.5f;
        a.TexCoord[0].Scale[k] = 0.25f;
    }
    a.PositionOffset[0] = 10.f;
    a.TexCoord[0].Offset[1] = 1.f;

    batch->append(a, 0, 1);
    EXPECT_EQ(readVec3(vertex(0)), core::vector3df(11, 2, 3));
    EXPECT_EQ(readVec3(vertex(0) + 12), core::vector3df(1, 0, 0));
    // 4 * 0.25 = 1, and 8 * 0.25 + 1 = 3.
    EXPECT_EQ(readVec2(vertex(0) + 28), core::vector2df(1, 3));

    // Under a world matrix the result is the transform of the dequantised point.
    core::matrix4 world;
    world.setTranslation(core::vector3df(0, 0, 5));
    world.setScale(core::vector3df(2, 2, 2));
    driver->M[video::ETS_WORLD] = world;
    batch->append(a, 0, 1);
    // The second append goes after the first, so its result is vertex 1. From (11, 2, 3) the
    // matrix scales by 2 and then adds 5 to z: (22, 4, 11).
    const core::vector3df p = readVec3(vertex(1));
    EXPECT_NEAR(p.X, 22.f, 1e-4f);
    EXPECT_NEAR(p.Y, 4.f, 1e-4f);
    EXPECT_NEAR(p.Z, 11.f, 1e-4f);
}

TEST_F(BatchFixture, MissingColoursTakeTheDiffuseColourAndLightingDropsThem)
{
    video::SMaterial& m = batch->getMaterial();
    m.setDiffuseColor(0x80402010);
    // The mask comes from the material and its renderer; the material type used here has the
    // renderer with 0x15.
    batch->commitMaterialChanges(scene::CBatchBuffer::computeVertexAttributeMask(driver, m));
    ASSERT_EQ(batch->getVertexAttributeMask(), 0x15u);
    f32 positions[3] = {1, 2, 3};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    batch->append(a, 0, 1);
    // In the 0x15 layout the colour follows the 12 bytes of position. The bytes lie in memory as
    // red, green, blue, alpha, while the material's colour word is written as 0xAARRGGBB.
    const u8* c = vertex(0) + 12;
    EXPECT_EQ(c[0], 0x40);
    EXPECT_EQ(c[1], 0x20);
    EXPECT_EQ(c[2], 0x10);
    EXPECT_EQ(c[3], 0x80);

    // Lit, with ambient and diffuse apart (and not forced batchable): no
    // colours, normals instead.
    m.setFlag(video::EMF_FORCE_DIFFUSE_BATCHABLE, false);
    m.setFlag(video::EMF_LIGHTING, true);
    m.setAmbientColor(0xFF000000);
    // 0x15 loses the colour bit 0x4 and gains the normal bit 0x2, which gives 0x13.
    EXPECT_EQ(scene::CBatchBuffer::computeVertexAttributeMask(driver, m), 0x13u);
    // Once ambient and diffuse are equal, one vertex colour can serve for both, so the colour bit
    // returns beside the normal: 0x17.
    m.setAmbientColor(m.DiffuseColor);
    EXPECT_EQ(scene::CBatchBuffer::computeVertexAttributeMask(driver, m), 0x17u);
}

TEST_F(BatchFixture, AbsentComponentsHaveNoAddress)
{
    batch->commitMaterialChanges(0x15);
    video::S3DVertex v[2];
    S3DVertexComponentArrays a;
    a = v;
    batch->append(a, 0, 2);
    EXPECT_NE(batch->getPositionAddress(1), nullptr);
    EXPECT_NE(batch->getTCoordsAddress(1, 0), nullptr);
    // The 0x15 layout has no second texture coordinates and no normals, so their addresses are
    // null even though the appended vertices have normals.
    EXPECT_EQ(batch->getTCoordsAddress(1, 1), nullptr);
    EXPECT_EQ(batch->getNormalAddress(0), nullptr);
    // The reference form hands out a zeroed stand-in.
    EXPECT_EQ(batch->getTCoords(0, 1), core::vector2df(0, 0));
    EXPECT_EQ(&batch->getPosition(1), batch->getPositionAddress(1));
}

TEST_F(BatchFixture, MemoryIsAdoptedBorrowedOrOwned)
{
    // Borrowed odd-sized index memory holds whole indices only.
    u16 small[4];
    batch->setIndexBuffer(small, 7, false);
    // Seven bytes hold three whole indices of two bytes; the odd byte is left unused.
    EXPECT_EQ(batch->getFreeIndexCount(), 3u);
    // Without memory: a new owned block of the size, raised to whole indices.
    batch->setIndexBuffer(nullptr, 7, false);
    EXPECT_TRUE(batch->getBuffers().OwnsIndices);
    // An owned block is rounded up instead: seven bytes become eight, room for four indices.
    EXPECT_EQ(batch->getFreeIndexCount(), 4u);
    batch->setIndexBuffer(nullptr, 0, false);
    EXPECT_EQ(batch->getIndices(), nullptr);

    batch->setVertexBuffer(nullptr, 0, false);
    EXPECT_EQ(batch->getVertexCapacity(), 0u);
    EXPECT_EQ(batch->getComponents().Position.Data, nullptr);
    batch->setVertexBuffer(nullptr, 240, true);
    EXPECT_TRUE(batch->getBuffers().OwnsVertices);
    // No layout has been committed in this test, so a vertex is 12 bytes and 240 / 12 = 20 fit.
    EXPECT_EQ(batch->getVertexCapacity(), 20u);
}

TEST_F(BatchFixture, CopyHoldsExactlyTheUsedVerticesAndIndices)
{
    batch->commitMaterialChanges(0x15);
    batch->getMaterial().setDiffuseColor(0xFF00FF00);
    video::S3DVertex v[4];
    v[2].Position.set(5, 6, 7);
    S3DVertexComponentArrays a;
    a = v;
    const u16 idx[6] = {0, 1, 2, 2, 1, 3};
    // Indices go in before their vertices, while the batch is still empty, so they are shifted by
    // 0. Appended after the four vertices they would run from 4 to 7.
    batch->append(idx, 0, 2, scene::EPT_TRIANGLES);
    batch->append(a, 0, 4);

    scene::CBatchBuffer* copy = new (EMH_DEFAULT) scene::CBatchBuffer(batch);
    EXPECT_EQ(copy->getVertexCount(), 4u);
    EXPECT_EQ(copy->getIndexCount(), 6u);
    // The copy's vertex memory is cut to the four vertices in use, so nothing more can be appended
    // to it without new memory.
    EXPECT_EQ(copy->getFreeVertexBytes(), 0u);
    EXPECT_EQ(copy->getPosition(2), core::vector3df(5, 6, 7));
    EXPECT_EQ(copy->getIndices()[5], 3);
    EXPECT_EQ(copy->getMaterial().DiffuseColor.color, 0xFF00FF00u);
    copy->drop();
}

TEST_F(BatchFixture, BoundingBoxesOfFloatAndQuantisedPositions)
{
    batch->commitMaterialChanges(0x1);
    // Three points: (1, 2, 3), (-4, 5, 0) and (2, -1, 9). Each edge of the expected box takes its
    // smallest or largest value per axis, so no single point gives a whole corner.
    f32 positions[9] = {1, 2, 3, -4, 5, 0, 2, -1, 9};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    batch->append(a, 0, 3);
    batch->recalculateBoundingBox();
    EXPECT_EQ(batch->getBoundingBox(), core::aabbox3df(-4, -1, 0, 2, 5, 9));
    core::aabbox3df box;
    // An empty range gives a box of zeroes, not one left at extreme values.
    batch->getBoundingBox(1, 1, box);
    EXPECT_EQ(box, core::aabbox3df(0, 0, 0, 0, 0, 0));

    // Quantising keeps the box within the quantisation step.
    batch->quantizeComponents(true, true);
    EXPECT_EQ(batch->getComponents().Position.Type, static_cast<u32>(S3DVertexComponentArrays::ECT_SHORT));
    // Shorts cannot be handed out as a float vector, so the address is null after quantising and
    // positions have to be read through an accessor.
    EXPECT_EQ(batch->getPositionAddress(0), nullptr);
    batch->recalculateBoundingBox();
    const core::aabbox3df& q = batch->getBoundingBox();
    // The longest side is 9, and spread over the range of a short its step is well below the
    // tolerance of 0.001.
    EXPECT_NEAR(q.MinEdge.X, -4.f, 1e-3f);
    EXPECT_NEAR(q.MaxEdge.Z, 9.f, 1e-3f);
    S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> acc;
    ASSERT_EQ(batch->getComponents().getPositionAccessor(acc), 0);
    const core::vector3df p = acc.getValue(2);
    EXPECT_NEAR(p.X, 2.f, 1e-3f);
    EXPECT_NEAR(p.Y, -1.f, 1e-3f);
    EXPECT_NEAR(p.Z, 9.f, 1e-3f);
}

TEST_F(BatchFixture, MeshBufferAppendsRefuseWhatDoesNotFit)
{
    batch->commitMaterialChanges(0x15);
    // One quad is four vertices and six indices; the test holds a reference and drops it at the
    // end.
    VectorMeshBuffer* mb = VectorMeshBuffer::quad(0, 0, 1, 0xFFFFFFFF);
    batch->append(mb);
    batch->append(mb);
    EXPECT_EQ(batch->getVertexCount(), 8u);
    // The second quad's indices are shifted by the four vertices of the first.
    EXPECT_EQ(indices(), (std::vector<u16>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));

    // 300 indices exceed the whole index memory of 256, of which twelve are already taken.
    mb->Indices.assign(300, 0);
    const u32 before = batch->getIndexCount();
    batch->append(mb);
    // An append that does not fit adds no indices at all, not even the part for which there is
    // room.
    EXPECT_EQ(batch->getIndexCount(), before);
    mb->drop();
}
