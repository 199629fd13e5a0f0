// Primitive drawing at the level of GL calls: the dynamic batch, immediate
// draws, client arrays, buffer objects, texture generation and compile mode.
#include <cstring>

#include "../gles_recgl/GlesRecordingSupport.h"
#include "CBatchBuffer.h"
#include "CProcessBufferHeap.h"
#include "DrawTestSupport.h"
#include "SphereMapTexCoords.h"

using namespace vdr;
using namespace glrec;
using drawtest::VectorMeshBuffer;
using video::S3DVertexComponentArrays;

namespace
{

// Tests at the level of recorded GL calls. A test draws through the driver, then reads the
// recording back through the helpers below. clearCalls empties the recording, not the driver's
// pending batch, so a draw held back earlier can still show up after it. The arrays here are
// shared input for drawList, and the driver can be replaced within a test when a different GL
// string is needed.
struct DrawFixture : public testing::Test
{
    DrawFixture()
    {
        // The recorder is cleared before the driver is built, so the driver starts on a fresh GL
        // state and its own set-up calls are recorded in it.
        recgl::reset();
        driver.reset(new RecDriver());
        // A plain unlit material: positions, colours, texture coordinates.
        unlit.setFlag(video::EMF_LIGHTING, false);
        vertices.resize(64);
        for (u32 i = 0; i < vertices.size(); ++i)
            vertices[i] = video::S3DVertex(f32(i), 0, 0, 0, 0, 1, 0xFFFFFFFF, 0, 0);
        // 200 triangles over the first 15 vertices.
        for (u32 t = 0; t < 200; ++t) {
            // The largest start is 12, so the largest index is 14. The list begins 0,1,2, 1,2,3,
            // 2,3,4, which is where the index values expected further down come from.
            indices.push_back(static_cast<u16>(t % 13));
            indices.push_back(static_cast<u16>(t % 13 + 1));
            indices.push_back(static_cast<u16>(t % 13 + 2));
        }
    }
    video::COpenGLESDriver* d() const { return driver->Driver; }

    //! A draw of an indexed triangle list over vertices 0 to count - 1.
    void drawList(u32 count, u32 triangles, scene::E_PRIMITIVE_TYPE type = scene::EPT_TRIANGLES)
    {
        d()->drawVertexPrimitiveList(vertices.data(), indices.data(), 0, count, triangles, video::EVT_STANDARD, type,
                                     video::EIT_16BIT);
    }
    // Returns a copy, so a result kept in a variable survives a later clearCalls.
    static std::vector<recgl::Call> draws() { return recgl::callsNamed("glDrawElements"); }
    //! The modes of every glDrawElements and glDrawArrays, in order.
    static std::vector<double> drawModes()
    {
        // Both kinds of draw go into one list, because wireframe and point modes may use either
        // call and the tests care about the sequence of modes alone.
        std::vector<double> modes;
        for (const recgl::Call& c : recgl::calls())
            if (c.name == "glDrawElements" || c.name == "glDrawArrays")
                modes.push_back(c.arg(0));
        return modes;
    }
    //! Calls of the name whose first argument is the value.
    static size_t countWith(const std::string& name, double first)
    {
        size_t n = 0;
        // The name is compared first, so arg(0) is not asked of calls with another name, which may
        // have no arguments. The comparison adds 0 or 1.
        for (const recgl::Call& c : recgl::calls())
            n += c.name == name && c.arg(0) == first;
        return n;
    }
    // Returns null when no call has the name, so tests assert on the result before using it. The
    // pointer leads into the recording itself: read it before anything is cleared or further GL
    // calls are made.
    static const recgl::Call* last(const std::string& name)
    {
        const std::vector<recgl::Call>& all = recgl::calls();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].name == name)
                return &all[i];
        return nullptr;
    }

    std::unique_ptr<RecDriver> driver;
    video::SMaterial unlit;
    std::vector<video::S3DVertex> vertices;
    std::vector<u16> indices;
};

//! A compile recorder that wants every batch.
class Recorder : public video::IVideoDriver::ICompileData
{
public:
    // Gives back the references taken in takeBatch.
    ~Recorder() override
    {
        for (scene::IMeshBuffer* b : Batches)
            b->drop();
    }
    u32 getVertexByteSize() const override { return 4096; }
    // 512 bytes hold 256 indices of 16 bits, well above the 12 the compile test sends, so that
    // test's batch is not split for lack of room.
    u32 getIndexByteSize() const override { return 512; }
    // Counts up before returning, so the first key is 1 and Keys is also the number of keys handed
    // out.
    u32 newKey() override { return ++Keys; }
    u32 recordRanges(u32 key, u32, u32 vertexCount, u32, u32 indexCount) override
    {
        RangeKeys.push_back(key);
        // Totals run over all calls, so a test can check the sums without depending on how many
        // ranges were reported.
        Vertices += vertexCount;
        Indices += indexCount;
        // An offset of 100 keeps the returned value apart from the key: key 1 gives 101.
        return 100 + key;
    }
    bool wantsBatch(u32) const override { return true; }
    void takeBatch(u32 key, scene::IMeshBuffer* batch) override
    {
        // The recorder looks at the batch after compiling has ended, so it holds its own reference
        // instead of relying on the driver's.
        batch->grab();
        Batches.push_back(batch);
        BatchKeys.push_back(key);
    }
    void noteMeshBuffer(u32 key, const scene::IMeshBuffer*, u32 value) override { Noted.push_back({key, value}); }

    u32 Keys = 0;
    u32 Vertices = 0;
    u32 Indices = 0;
    std::vector<u32> RangeKeys;
    std::vector<scene::IMeshBuffer*> Batches;
    std::vector<u32> BatchKeys;
    std::vector<std::pair<u32, u32>> Noted;
};

} // namespace

TEST_F(DrawFixture, SmallIndexedTrianglesJoinTheBatchLargerOnesAreDrawnAtOnce)
{
    for (const bool noFlush : {false, true}) {
        SCOPED_TRACE(noFlush);
        d()->setOption(video::EDO_DYNAMIC_BATCHING, true);
        d()->setOption(video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW, noFlush);
        d()->beginScene();
        d()->setMaterial(unlit);
        // The limit counts vertices and is exclusive: the draw of 12 below joins the batch, the
        // draw of 16 does not.
        ASSERT_EQ(d()->getCurrentSegmentLimit(), 16u);
        recgl::clearCalls();

        drawList(12, 4);
        EXPECT_EQ(draws().size(), 0u);
        // Same 12 indices as the draw before, so the vertex count alone makes the difference.
        drawList(16, 4);
        // Without option 256 the batch goes first, then the large draw.
        ASSERT_EQ(draws().size(), noFlush ? 1u : 2u);
        EXPECT_EQ(draws().back().arg(1), 12.0);
        d()->endScene();
        // The end of the scene draws whatever is still batched. With the option on, the small draw
        // therefore comes out after the large one, though it was issued first; the total is two
        // either way.
        EXPECT_EQ(draws().size(), 2u);
    }
}

TEST_F(DrawFixture, SmallMeshesOfAFrameMergeIntoOneDraw)
{
    d()->setOption(video::EDO_DYNAMIC_BATCHING, true);
    d()->beginScene();
    std::vector<VectorMeshBuffer*> meshes;
    for (u32 i = 0; i < 10; ++i) {
        meshes.push_back(VectorMeshBuffer::quad(f32(i), 0, 1, 0xFF00FF00));
        meshes.back()->Material = unlit;
    }
    recgl::clearCalls();
    for (u32 i = 0; i < meshes.size(); ++i) {
        core::matrix4 world;
        world.setTranslation(core::vector3df(0, f32(i), 0));
        // Every mesh gets its own world translation. A changed world matrix must not split the
        // batch, or the single draw expected below would become ten.
        d()->setTransform(video::ETS_WORLD, world);
        d()->setMaterial(meshes[i]->Material);
        d()->drawMeshBuffer(meshes[i]);
    }
    EXPECT_EQ(draws().size(), 0u);
    d()->endScene();
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].arg(0), GL_TRIANGLES);
    EXPECT_EQ(draws()[0].arg(1), 60.0);
    // Indices are rebased when meshes are merged: the tenth quad's vertices start at 9 * 4 = 36,
    // and its last index, 3, becomes 39.
    EXPECT_EQ(draws()[0].values[59], 39.0);
    for (VectorMeshBuffer* mb : meshes)
        mb->drop();
}

TEST_F(DrawFixture, ABatchWithoutIndexRoomIsDrawnFirstAndATooLargeDrawGoesAlone)
{
    d()->setOption(video::EDO_DYNAMIC_BATCHING, true);
    d()->beginScene(); // 1024 index bytes: 512 indices
    d()->setMaterial(unlit);
    recgl::clearCalls();
    // 15 vertices stay below the segment limit of 16, so index room is what decides in this test.
    drawList(15, 100);
    EXPECT_EQ(draws().size(), 0u);
    drawList(15, 100);
    // 300 + 300 indices exceed 512, so the first 300 are drawn to make room and the second 300
    // stay pending.
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].arg(1), 300.0);

    // More indices than the whole batch holds: drawn at once, not appended.
    recgl::clearCalls();
    drawList(15, 200);
    // The first of these two is the batch of 300 left pending before clearCalls; it goes out ahead
    // of the large draw to keep the order.
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].arg(1), 600.0);
    d()->endScene();
}

TEST_F(DrawFixture, ColoursReachGLAsRedGreenBlueAlphaBytesFromEitherHeap)
{
    // Packed as alpha, red, green, blue from the top byte: alpha 0x80, red 0xFF, green 0x40, blue
    // 0x20. Vertex 1 is used, so its four bytes start at offset 4 of the output.
    vertices[1].Color = 0x80FF4020;
    for (const bool scratchFull : {false, true}) {
        SCOPED_TRACE(scratchFull);
        // In the second round this block takes all the memory the process buffer has left, which
        // forces the conversion to find its memory elsewhere. FromHeap reports that case.
        void* hog = nullptr;
        if (scratchFull)
            hog = allocProcessBuffer(static_cast<size_t>(getProcessBufferHeapAvailableMemory()));
        drvtest::LogRecorder log;
        {
            // The inner scope ends the work buffer's life before the hog is released and before
            // the log is checked.
            video::CCommonGLDriver::SWorkBuffer colors;
            ASSERT_TRUE(d()->convertVertexType(vertices.data(), 0, 2, video::EVT_STANDARD, colors));
            EXPECT_EQ(colors.FromHeap, scratchFull);
            const u8* c = static_cast<const u8*>(colors.Ptr) + 4;
            EXPECT_EQ(c[0], 0xFF);
            EXPECT_EQ(c[1], 0x40);
            EXPECT_EQ(c[2], 0x20);
            EXPECT_EQ(c[3], 0x80);
        }
        EXPECT_FALSE(log.contains("color buffer too large"));
        if (hog)
            releaseProcessBuffer(hog);
    }
}

TEST_F(DrawFixture, WireframeAndPointCloudReplaceTheFilledModes)
{
    struct Case
    {
        const char* name;
        u32 flag;
        scene::E_PRIMITIVE_TYPE type;
        u32 primitives;
        std::vector<double> modes;
    };
    const double loop = GL_LINE_LOOP, lines = GL_LINES, points = GL_POINTS;
    // A wireframe triangle or quad becomes a loop of its own. The fan differs: one loop first,
    // then a pair of indices for each of its two inner edges. Filled quads go out as one fan per
    // quad, since OpenGL ES has no quad mode.
    const Case cases[] = {
        {"wireframe list", video::EMF_WIREFRAME, scene::EPT_TRIANGLES, 2, {loop, loop}},
        {"wireframe strip", video::EMF_WIREFRAME, scene::EPT_TRIANGLE_STRIP, 3, {loop, loop, loop}},
        {"wireframe fan", video::EMF_WIREFRAME, scene::EPT_TRIANGLE_FAN, 3, {loop, lines, lines}},
        {"wireframe quads", video::EMF_WIREFRAME, scene::EPT_QUADS, 2, {loop, loop}},
        {"filled quads", 0, scene::EPT_QUADS, 2, {GL_TRIANGLE_FAN, GL_TRIANGLE_FAN}},
        {"wireframe quad strip", video::EMF_WIREFRAME, scene::EPT_QUAD_STRIP, 2, {loop, loop}},
        {"point cloud", video::EMF_DRAW_AS_POINTS, scene::EPT_TRIANGLES, 2, {points}},
        {"line strip", 0, scene::EPT_LINE_STRIP, 3, {GL_LINE_STRIP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video::SMaterial m = unlit;
        // Both flags are written for every case, so a case with flag 0 gets a plain filled
        // material.
        m.setFlag(video::EMF_WIREFRAME, c.flag == video::EMF_WIREFRAME);
        m.setFlag(video::EMF_DRAW_AS_POINTS, c.flag == video::EMF_DRAW_AS_POINTS);
        d()->setMaterial(m);
        recgl::clearCalls();
        drawList(10, c.primitives, c.type);
        EXPECT_EQ(drawModes(), c.modes);
    }
    // The fan's pairs join its first index with each later one; the quad
    // strip's loops go round each quad.
    video::SMaterial m = unlit;
    m.setFlag(video::EMF_WIREFRAME, true);
    d()->setMaterial(m);
    recgl::clearCalls();
    drawList(10, 3, scene::EPT_TRIANGLE_FAN);
    // Three fan triangles use five indices, and the third draw is the inner edge to the index at
    // position 3. The list starts 0,1,2,1, so the pair is 0 and 1.
    EXPECT_EQ(draws()[2].values, (std::vector<double>{double(indices[0]), double(indices[3])}));
    recgl::clearCalls();
    drawList(10, 1, scene::EPT_QUAD_STRIP);
    // A strip stores its corners in zigzag order, so the last two are swapped to walk round the
    // quad. Positions 0,1,3,2 hold the indices 0,1,1,2.
    EXPECT_EQ(draws()[0].values,
              (std::vector<double>{double(indices[0]), double(indices[1]), double(indices[3]), double(indices[2])}));
}

TEST_F(DrawFixture, WithoutIndicesTheVertexRangeIsDrawnInOrder)
{
    d()->setMaterial(unlit);
    recgl::clearCalls();
    // Five triangles asked for, six vertices there: two are drawn.
    d()->drawVertexPrimitiveList(vertices.data(), nullptr, 2, 8, 5, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                 video::EIT_16BIT);
    ASSERT_EQ(draws().size(), 1u);
    // The range is 2 up to but not including 8. The primitive count is cut to 6 / 3 = 2, and the
    // indices are generated, as none were passed.
    EXPECT_EQ(draws()[0].values, (std::vector<double>{2, 3, 4, 5, 6, 7}));

    // Points start at vertex 0 and never pass the vertex list.
    recgl::clearCalls();
    d()->drawVertexPrimitiveList(vertices.data(), nullptr, 0, 8, 20, video::EVT_STANDARD, scene::EPT_POINTS,
                                 video::EIT_16BIT);
    const recgl::Call* points = last("glDrawArrays");
    ASSERT_NE(points, nullptr);
    // Third argument of glDrawArrays, the vertex count: 20 points were asked for and cut to 8.
    EXPECT_EQ(points->arg(2), 8.0);
    EXPECT_EQ(countWith("glEnable", GL_POINT_SPRITE_OES), 0u);
}

TEST_F(DrawFixture, PointSpritesNeedTheirExtension)
{
    for (const char* extensions : {"GL_OES_texture_npot ", "GL_OES_texture_npot GL_OES_point_sprite "}) {
        SCOPED_TRACE(extensions);
        recgl::reset();
        recgl::setString(GL_EXTENSIONS, extensions);
        // The string is set before the driver is built, so the driver meets it from the start. The
        // new driver is constructed before the old one is destroyed; calls made by either are
        // removed by the clearCalls below.
        driver.reset(new RecDriver());
        d()->setMaterial(unlit);
        recgl::clearCalls();
        d()->drawVertexPrimitiveList(vertices.data(), nullptr, 0, 4, 4, video::EVT_STANDARD, scene::EPT_POINT_SPRITES,
                                     video::EIT_16BIT);
        const bool sprites = std::strstr(extensions, "point_sprite") != nullptr;
        EXPECT_EQ(countWith("glEnable", GL_POINT_SPRITE_OES), sprites ? 1u : 0u);
        EXPECT_EQ(countWith("glDisable", GL_POINT_SPRITE_OES), sprites ? 1u : 0u);
        EXPECT_EQ(countWith("glTexEnvf", GL_POINT_SPRITE_OES), sprites ? 2u : 0u);
        ASSERT_NE(last("glDrawArrays"), nullptr);
        // Without the extension the points are still drawn, just without the sprite state.
        EXPECT_EQ(last("glDrawArrays")->arg(0), GL_POINTS);
    }
}

TEST_F(DrawFixture, ByteStreamsAreWidenedForADesktopContextOnly)
{
    s8 positions[9] = {1, 2, 3, -4, 5, 6, 7, 8, -9};
    S3DVertexComponentArrays a;
    // Three tightly packed bytes per vertex, hence the stride of 3.
    a.Position.set(S3DVertexComponentArrays::ECT_BYTE, positions, 3);
    for (u32 k = 0; k < 3; ++k) {
        a.PositionScale[k] = 0.5f;
        a.PositionOffset[k] = 2.f;
    }
    const u16 triangle[3] = {0, 1, 2};
    for (const char* version : {"OpenGL ES-CM 1.1 Mesa", "4.5 (Compatibility Profile) Mesa 22.3.6"}) {
        SCOPED_TRACE(version);
        recgl::reset();
        recgl::setString(GL_VERSION, version);
        driver.reset(new RecDriver());
        d()->setMaterial(unlit);
        recgl::clearCalls();
        d()->drawVertexPrimitiveList(&a, triangle, 0, 3, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                     video::EIT_16BIT);
        const recgl::Call* pointer = last("glVertexPointer");
        ASSERT_NE(pointer, nullptr);
        const bool desktop = version[0] == '4';
        // Desktop GL does not accept GL_BYTE in glVertexPointer, while OpenGL ES 1.1 does.
        // Widening three bytes to three shorts doubles the stride from 3 to 6.
        EXPECT_EQ(pointer->arg(1), desktop ? GL_SHORT : GL_BYTE);
        EXPECT_EQ(pointer->arg(2), desktop ? 6.0 : 3.0);
        // The same dequantisation on both: scale 0.5, offset 2.
        const recgl::Call* scale = last("glMultMatrixf");
        ASSERT_NE(scale, nullptr);
        // The matrix is column-major: element 0 scales x and element 12 moves it. The first
        // position's x of 1 becomes 1 * 0.5 + 2 = 2.5.
        EXPECT_EQ(scale->values[0], 0.5);
        EXPECT_EQ(scale->values[12], 2.0);
        // Every push needs its pop, or the scale would leak into later draws.
        EXPECT_EQ(recgl::count("glPushMatrix"), recgl::count("glPopMatrix"));
    }
}

TEST_F(DrawFixture, QuantisedTextureCoordinatesScaleTheirOwnUnitsMatrix)
{
    f32 positions[9] = {};
    s16 tex[6] = {};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    // Unit 0 gets plain floats with no scale set, so unit 1 is the one that needs a matrix.
    a.TexCoord[0].set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    a.TexCoord[1].set(S3DVertexComponentArrays::ECT_SHORT, tex, 4);
    a.TexCoord[1].Scale[0] = 0.25f;
    a.TexCoord[1].Scale[1] = 0.5f;
    a.TexCoord[1].Offset[0] = 3.f;
    video::SMaterial m = unlit;
    m.setMaterialType(video::EMT_SOLID_2_LAYER);
    d()->setMaterial(m);
    // Applies the material's state ahead of clearCalls, which keeps its set-up out of the calls
    // examined below.
    d()->setRenderStates3DMode();
    d()->extGlActiveTexture(0);
    recgl::clearCalls();
    const u16 triangle[3] = {0, 1, 2};
    d()->drawVertexPrimitiveList(&a, triangle, 0, 3, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                 video::EIT_16BIT);
    // The push lands on unit 1's texture stack.
    GLenum mode = GL_MODELVIEW;
    // The walk below tracks matrix mode and active unit itself, starting from the state assumed at
    // the draw, because a recorded push does not say which stack it hit.
    unsigned unit = GL_TEXTURE0;
    int pushes = 0;
    for (const recgl::Call& c : recgl::calls()) {
        if (c.name == "glMatrixMode")
            mode = static_cast<GLenum>(c.arg(0));
        else if (c.name == "glActiveTexture")
            unit = static_cast<unsigned>(c.arg(0));
        else if (c.name == "glPushMatrix" || c.name == "glPopMatrix") {
            EXPECT_EQ(mode, static_cast<GLenum>(GL_TEXTURE));
            EXPECT_EQ(unit, static_cast<unsigned>(GL_TEXTURE1));
            ++pushes;
        } else if (c.name == "glMultMatrixf") {
            EXPECT_EQ(c.values[0], 0.25);
            EXPECT_EQ(c.values[5], 0.5);
            EXPECT_EQ(c.values[12], 3.0);
        }
    }
    // Pushes and pops share this counter, so 2 stands for one balanced pair.
    EXPECT_EQ(pushes, 2);
    // The draw has to leave mode and unit as it found them, since later matrix and texture calls
    // depend on both.
    EXPECT_EQ(mode, static_cast<GLenum>(GL_MODELVIEW));
    EXPECT_EQ(recgl::activeTexture(), static_cast<unsigned>(GL_TEXTURE0));
    const recgl::Call* tc = last("glTexCoordPointer");
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->arg(1), GL_SHORT);
}

TEST_F(DrawFixture, MissingNormalsAreWarnedAndReplaced)
{
    video::SMaterial lit;
    lit.setFlag(video::EMF_LIGHTING, true);
    d()->setMaterial(lit);
    f32 positions[9] = {};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    drvtest::LogRecorder log;
    recgl::clearCalls();
    const u16 triangle[3] = {0, 1, 2};
    d()->drawVertexPrimitiveList(&a, triangle, 0, 3, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                 video::EIT_16BIT);
    EXPECT_TRUE(log.contains("missing normal component"));
    const recgl::Call* normal = last("glNormal3f");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->args, (std::vector<double>{0, 0, 1}));
    // Bit 2 of the mask is the normal array. It must be off here, or GL would read normals through
    // a pointer this draw never set, and the constant normal would have no effect.
    EXPECT_EQ(d()->getEnabledClientArrays() & 2u, 0u);
}

TEST_F(DrawFixture, BufferObjectsAreSizedOnceAndUpdatedInPlace)
{
    VectorMeshBuffer* mb = VectorMeshBuffer::quad(0, 0, 1, 0xFFFF0000);
    mb->Material = unlit;
    mb->Vertices.resize(60);
    // The index values do not matter here, only the sizes do.
    mb->Indices.assign(300, 0);
    mb->HintVertex = scene::EHM_STATIC;
    mb->HintIndex = scene::EHM_STATIC;
    d()->setMaterial(unlit);
    recgl::clearCalls();
    d()->drawMeshBuffer(mb);

    std::vector<recgl::Call> data = recgl::callsNamed("glBufferData");
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].arg(0), GL_ARRAY_BUFFER);
    // 60 vertices of 36 bytes, 2160 in all. The index object below takes 300 * 2 = 600 bytes.
    EXPECT_EQ(data[0].arg(1), 60.0 * 36);
    EXPECT_EQ(data[0].arg(3), GL_STATIC_DRAW);
    EXPECT_EQ(data[1].arg(0), GL_ELEMENT_ARRAY_BUFFER);
    EXPECT_EQ(data[1].arg(1), 600.0);
    // Drawn from the objects: offsets from the position, index offset 0.
    EXPECT_EQ(last("glVertexPointer")->ptrs[0], nullptr);
    // With a buffer bound, GL reads the pointer as a byte offset. Colour follows the position and
    // normal, 12 bytes each, so it sits at 24.
    EXPECT_EQ(last("glColorPointer")->ptrs[0], reinterpret_cast<const void*>(24));
    EXPECT_EQ(draws().back().ptrs[0], nullptr);
    // Both targets are unbound again. A buffer left bound would make GL take the client pointers
    // of a later draw for offsets.
    EXPECT_EQ(recgl::boundBuffer(GL_ARRAY_BUFFER), 0u);
    EXPECT_EQ(recgl::boundBuffer(GL_ELEMENT_ARRAY_BUFFER), 0u);

    mb->Indices.resize(200);
    // Only the indices are marked, so the vertices are not sent again. 200 indices need 400 bytes
    // and fit the 600 already allocated, which is why an update in place is enough.
    mb->setDirty(scene::EBT_INDEX);
    recgl::clearCalls();
    d()->drawMeshBuffer(mb);
    EXPECT_EQ(recgl::count("glBufferData"), 0u);
    const std::vector<recgl::Call> sub = recgl::callsNamed("glBufferSubData");
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0].arg(0), GL_ELEMENT_ARRAY_BUFFER);
    EXPECT_EQ(sub[0].arg(2), 400.0);

    recgl::clearCalls();
    // The driver lets go of the mesh's objects while the mesh still exists; the test's own
    // reference goes last.
    d()->removeHardwareBuffer(mb);
    ASSERT_EQ(recgl::count("glDeleteBuffers"), 2u);
    mb->drop();
}

TEST_F(DrawFixture, RefusedBufferObjectsLeaveTheMeshToClientMemory)
{
    d()->setMaterial(unlit);
    // A failed upload.
    VectorMeshBuffer* mb = VectorMeshBuffer::quad(0, 0, 1, 0xFFFF0000);
    mb->HintVertex = scene::EHM_STATIC;
    recgl::clearCalls();
    recgl::pushError(GL_OUT_OF_MEMORY);
    recgl::pushError(GL_OUT_OF_MEMORY);
    d()->drawMeshBuffer(mb);
    // Only the vertex hint was set, so a single object was created, and it is deleted once its
    // upload has failed.
    EXPECT_EQ(recgl::count("glDeleteBuffers"), 1u);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].values.size(), 6u); // client indices
    // A non-null pointer here means real client memory, in contrast to the offset of 0 seen with
    // buffer objects.
    EXPECT_NE(last("glVertexPointer")->ptrs[0], nullptr);
    mb->drop();

    // 16-bit indices cannot address more than 65,536 vertices.
    VectorMeshBuffer* big = VectorMeshBuffer::quad(0, 0, 1, 0xFFFF0000);
    big->Vertices.resize(70000);
    big->HintIndex = scene::EHM_STATIC;
    drvtest::LogRecorder log;
    recgl::clearCalls();
    d()->drawMeshBuffer(big);
    EXPECT_TRUE(log.contains("16-bit index buffer refused for 70000 vertices"));
    // The refusal comes before any upload, and the mesh is still drawn.
    EXPECT_EQ(recgl::count("glBufferData"), 0u);
    EXPECT_EQ(draws().size(), 1u);
    big->drop();
}

TEST_F(DrawFixture, SphereMapCoordinatesFollowTheOrientation)
{
    // A vertex at the eye has no eye vector: the centre of the map.
    const f32 origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    // Starting at -1, outside the expected range, shows that the function really wrote its output.
    f32 uv[2] = {-1, -1};
    video::computeSphereMapTexCoords(core::IdentityMatrix, nullptr, 0, 1, origin, 12, up, 12, uv, 8, video::EOO_0);
    EXPECT_EQ(uv[0], 0.5f);
    EXPECT_EQ(uv[1], 0.5f);

    const f32 normal[3] = {1, 0, 0};
    const struct
    {
        video::E_ORTHO_ORIENTATION o;
        // A normal component from -1 to 1 maps to 0 to 1, so at no rotation x = 1 gives u = 1 and
        // y = 0 gives v = 0.5. At 90 and 270 degrees the x component moves to v, as 0 and 1.
        f32 u, v;
    } cases[] = {
        {video::EOO_0, 1, 0.5f}, {video::EOO_90, 0.5f, 0}, {video::EOO_180, 1, 0.5f}, {video::EOO_270, 0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o);
        video::computeSimpleSphereMapTexCoords(core::IdentityMatrix, 0, 1, normal, 12, uv, 8, false, c.o);
        EXPECT_EQ(uv[0], c.u);
        EXPECT_EQ(uv[1], c.v);
    }
}

TEST_F(DrawFixture, SphereMapMaterialsDrawGeneratedCoordinates)
{
    video::SMaterial m = unlit;
    m.setMaterialType(video::EMT_SPHERE_MAP);
    d()->setMaterial(m);
    recgl::clearCalls();
    drawList(3, 1);
    const recgl::Call* tc = last("glTexCoordPointer");
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->arg(1), GL_FLOAT);
    // Two packed floats make 8 bytes, whereas coordinates read from the vertices themselves would
    // have the vertex stride of 36. The stride thus shows that a generated array was used.
    EXPECT_EQ(tc->arg(2), 8.0);

    f32 positions[9] = {};
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    a.TexCoord[0].set(S3DVertexComponentArrays::ECT_FLOAT, positions, 12);
    drvtest::LogRecorder log;
    const u16 triangle[3] = {0, 1, 2};
    // Texture coordinates are supplied but normals are not, and generation needs normals, so the
    // driver logs it.
    d()->drawVertexPrimitiveList(&a, triangle, 0, 3, 1, video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                 video::EIT_16BIT);
    EXPECT_TRUE(log.contains("requesting sphere map tex gen with no normals"));
}

TEST_F(DrawFixture, ThreeDLinesDrawWithPositionsAlone)
{
    d()->setMaterial(unlit);
    drawList(3, 1);
    // 0x15 is 1 + 4 + 16: positions plus two more arrays, which the line below has to switch off,
    // leaving 1.
    ASSERT_EQ(d()->getEnabledClientArrays(), 0x15u);
    recgl::clearCalls();
    d()->draw3DLine(core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), 0xFF204080);
    EXPECT_EQ(recgl::count("glDisableClientState"), 2u);
    EXPECT_EQ(d()->getEnabledClientArrays(), 1u);
    // With the colour array off, the line's colour goes to GL as the current colour, reordered
    // from alpha-first to red, green, blue, alpha.
    EXPECT_EQ(last("glColor4ub")->args, (std::vector<double>{0x20, 0x40, 0x80, 0xFF}));
    EXPECT_EQ(last("glDrawArrays")->args, (std::vector<double>{GL_LINES, 0, 2}));
}

TEST_F(DrawFixture, CompileModeHandsBatchesToTheRecorder)
{
    Recorder recorder;
    // Turned off first, so the checks can tell that beginCompile switches batching on and
    // endCompile puts the earlier setting back.
    d()->setOption(video::EDO_DYNAMIC_BATCHING, false);
    d()->beginCompile(&recorder);
    EXPECT_TRUE(d()->getOption(video::EDO_DYNAMIC_BATCHING));
    d()->setMaterial(unlit);
    recgl::clearCalls();
    // Two draws of 4 vertices and 6 indices with the same material share one key and one batch: 8
    // vertices and 12 indices.
    drawList(4, 2);
    drawList(4, 2);
    // Not batchable: dropped.
    d()->drawVertexPrimitiveList(vertices.data(), nullptr, 0, 4, 4, video::EVT_STANDARD, scene::EPT_POINTS,
                                 video::EIT_16BIT);
    d()->endCompile();

    EXPECT_EQ(recgl::count("glDrawElements") + recgl::count("glDrawArrays"), 0u);
    EXPECT_EQ(recorder.Keys, 1u);
    // Had the four points been recorded as well, this would be 12.
    EXPECT_EQ(recorder.Vertices, 8u);
    EXPECT_EQ(recorder.Indices, 12u);
    // The batch is read after endCompile, which works because the recorder took its own reference.
    ASSERT_EQ(recorder.Batches.size(), 1u);
    EXPECT_EQ(recorder.Batches[0]->getIndexCount(), 12u);
    EXPECT_EQ(recorder.Batches[0]->getVertexCount(), 8u);
    EXPECT_FALSE(d()->getOption(video::EDO_DYNAMIC_BATCHING));
}
