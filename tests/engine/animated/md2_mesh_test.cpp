/*
 * Builds small MD2 files in memory, some of them deliberately damaged, and checks what the loader
 * and the resulting key-frame mesh answer. The bytes go through load(), which gives a mesh or
 * null, and the mesh is then asked for frames, boxes and named loops. Frame numbers count four
 * steps per key frame, so key k covers frames 4k to 4k + 3. In the files from md2Counting the
 * first vertex of key k has x = k, so a single coordinate shows which keys were blended and how
 * far. A mesh that comes from load() belongs to the test, which drops it.
 */
#include <gtest/gtest.h>

#include <climits>

#include <array>
#include <cmath>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "IReadFile.h"
#include "KeyframeMeshWriter.h"
#include "LogRecorder.h"
#include "animated/CAnimatedMeshMD2.h"
#include "animated/CMD2MeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using vdrtest::Md2File;
using vdrtest::Md2Frame;

namespace
{

//! The mesh the loader makes of the bytes, or null.
CAnimatedMeshMD2* load(const std::vector<uint8_t>& bytes, const c8* name = "test.md2")
{
    // The file is dropped before the mesh is returned, and callers often pass a temporary vector,
    // so the mesh must not depend on either. The cast takes for granted that this loader creates a
    // CAnimatedMeshMD2; null passes through it unchanged.
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
    CMD2MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(file);
    file->drop();
    return static_cast<CAnimatedMeshMD2*>(mesh);
}

// Asks for one frame within a loop and reads the x of its first vertex. The cast needs the buffer
// to hold plain S3DVertex data.
f32 firstX(CAnimatedMeshMD2* mesh, s32 frame, s32 start, s32 end)
{
    IMesh* m = mesh->getMesh(frame, 0, start, end);
    return static_cast<const video::S3DVertex*>(m->getMeshBuffer(0)->getVertices())[0].Position.X;
}

} // namespace

// Two rows are compared by value and all rows by length, since a wrong digit in a component would
// usually spoil the unit length.
TEST(MD2NormalTable, GivenRowsAndUnitLength)
{
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[0][0], -0.525731f);
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[0][1], 0.0f);
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[0][2], 0.850651f);
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[161][0], -0.688191f);
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[161][1], -0.587785f);
    EXPECT_FLOAT_EQ(Q2_VERTEX_NORMAL_TABLE[161][2], -0.425325f);
    for (u32 i = 0; i < MD2_NORMAL_COUNT; ++i) {
        const f32* r = Q2_VERTEX_NORMAL_TABLE[i];
        EXPECT_NEAR(std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]), 1.0, 1e-5) << "row " << i;
    }
}

TEST(MD2Loader, DecodesVerticesTextureCoordinatesAndIndices)
{
    Md2File m;
    m.skinWidth = m.skinHeight = 256;
    // Texture coordinates are in texels of the 256 x 256 skin. A triangle lists three vertex
    // indices and then three coordinate indices, so vertex 1 takes the coordinate (255, 127).
    m.texCoords = {{0, 0}, {255, 127}};
    m.triangles = {{0, 1, 2, 0, 1, 0}};
    Md2Frame f;
    // A position is byte x scale + translate on each axis. Vertex 0 becomes 1 x 2 + 10 = 12, 2 x 3
    // + 20 = 26 and 3 x 4 + 30 = 42, and with y and z swapped (12, 42, 26).
    f.scale = {2, 3, 4};
    f.translate = {10, 20, 30};
    // Normal 0 is (-0.525731, 0, 0.850651) in the file's axes.
    f.vertices = {{{1, 2, 3, 0}}, {{0, 0, 0, 200}}, {{0, 0, 0, 5}}};
    m.frames = {f};
    vdrtest::LogRecorder log;
    CAnimatedMeshMD2* mesh = load(m.bytes());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), EAMT_MD2);
    EXPECT_EQ(mesh->getFrameCount(), 4u);
    IMeshBuffer* b = mesh->getMesh(0)->getMeshBuffer(0);
    ASSERT_EQ(b->getVertexCount(), 3u);
    ASSERT_EQ(b->getIndexCount(), 3u);
    EXPECT_EQ(b->getIndices()[2], 2);
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(b->getVertices());
    // The file's y and z swap, in positions and normals.
    EXPECT_EQ(v[0].Position, core::vector3df(12, 42, 26));
    EXPECT_EQ(v[0].Normal, core::vector3df(-0.525731f, 0.850651f, 0.0f));
    // Half a texel is added before the division by the skin size: (0 + 0.5) / 256 = 0.001953125.
    EXPECT_FLOAT_EQ(v[0].TCoords.X, 0.001953125f);
    EXPECT_FLOAT_EQ(v[1].TCoords.X, 255.5f / 256);
    EXPECT_FLOAT_EQ(v[1].TCoords.Y, 127.5f / 256);
    EXPECT_EQ(v[0].Color.color, 0xFFFFFFFFu);
    EXPECT_EQ(v[1].Normal, core::vector3df(0, 1, 0)) << "an index past the table gets an upward normal";
    EXPECT_TRUE(log.contains("MD2 Loader: Normal index out of range"));
    const core::aabbox3df box = mesh->getBoundingBox();
    // These are the extremes of the frame: vertex 0, and the all-zero vertices, which lie at the
    // translation (10, 20, 30), swapped to (10, 30, 20).
    EXPECT_TRUE(box.isPointInside(core::vector3df(12, 42, 26)));
    EXPECT_TRUE(box.isPointInside(core::vector3df(10, 30, 20)));
    mesh->drop();
}

// A freshly loaded mesh reports the box of the key frame with index 1, widened to take in the
// origin and counting just the vertices that triangles use.
TEST(MD2Loader, LoadedBoxIsKeyFrameOnesCornersAndTheOrigin)
{
    const f32 inf = INFINITY;
    struct Case
    {
        const char* what;
        std::array<float, 3> scale;
        std::array<float, 3> translate;
        //! Whether vertex 3 is on a triangle too.
        bool everyVertex;
        std::vector<std::array<uint8_t, 4>> vertices;
        // Expected box with y and z already swapped. In the first case x runs from 1 - 10 = -9 to
        // 4 - 10 = -6, and the origin moves the upper edge to 0.
        core::aabbox3df box;
    };
    const Case cases[] = {
        {"every vertex a corner",
         {1, 1, 1},
         {-10, 5, -2},
         true,
         {{{1, 2, 3, 0}}, {{4, 0, 1, 0}}, {{2, 9, 0, 0}}, {{3, 3, 3, 0}}},
         core::aabbox3df(-9, -2, 0, 0, 1, 14)},
        {"a vertex on no triangle",
         {1, 1, 1},
         {0, 0, 0},
         false,
         {{{1, 2, 3, 0}}, {{4, 0, 1, 0}}, {{2, 9, 0, 0}}, {{200, 200, 200, 0}}},
         core::aabbox3df(0, 0, 0, 4, 3, 9)},
        // 0 x infinity is NaN: the frame's own box starts as NaN on x.
        {"a NaN first coordinate",
         {inf, 1, 1},
         {0, 0, 0},
         true,
         {{{0, 2, 3, 0}}, {{4, 0, 1, 0}}, {{2, 9, 0, 0}}, {{3, 3, 3, 0}}},
         core::aabbox3df(0, 0, 0, inf, 3, 9)},
    };
    for (const Case& c : cases) {
        Md2File m;
        // Both triangles use vertices 0 to 2, so vertex 3 counts only when the case adds the extra
        // triangle made of it alone.
        m.triangles = {{0, 1, 2, 0, 0, 0}, {2, 1, 0, 0, 0, 0}};
        Md2Frame zero;
        zero.vertices = {{{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}, {{0, 0, 0, 0}}};
        Md2Frame one;
        one.scale = c.scale;
        one.translate = c.translate;
        one.vertices = c.vertices;
        // The case's vertices are in the middle key frame; the ones on either side have all-zero
        // vertex bytes.
        m.frames = {zero, one, zero};
        if (c.everyVertex)
            m.triangles.push_back({3, 3, 3, 0, 0, 0});
        CAnimatedMeshMD2* mesh = load(m.bytes());
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_EQ(mesh->getBoundingBox(), c.box) << c.what;
        mesh->drop();
    }
}

// Neighbouring key frames whose names agree up to the first digit form one animation. Here "7up"
// and the empty last name both come down to an empty name, so the two keys make the third
// animation.
TEST(MD2Loader, AnimationsFromFrameNames)
{
    Md2File m = vdrtest::md2Counting(48);
    for (int i = 0; i < 40; ++i)
        m.frames[i].name = "stand" + std::to_string(i + 1);
    for (int i = 0; i < 6; ++i)
        m.frames[40 + i].name = "run" + std::to_string(i + 1);
    m.frames[46].name = "7up";
    m.frames[47].name = "";
    CAnimatedMeshMD2* mesh = load(m.bytes());
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getAnimationCount(), 3);
    EXPECT_STREQ(mesh->getAnimationName(0), "stand");
    EXPECT_STREQ(mesh->getAnimationName(1), "run");
    EXPECT_STREQ(mesh->getAnimationName(2), "") << "a name that begins with a digit";
    EXPECT_EQ(mesh->getAnimationName(3), nullptr);
    EXPECT_EQ(mesh->getAnimationName(-1), nullptr);

    // -7 is no valid answer, so a value still at -7 afterwards was not written.
    s32 b = -7, e = -7, fps = -7;
    EXPECT_TRUE(mesh->getFrameLoop("run", b, e, fps));
    // The run begins at key 40, frame 40 x 4 = 160, and ends with the last step of key 45, frame
    // 45 x 4 + 3 = 183.
    EXPECT_EQ(b, 160);
    EXPECT_EQ(e, 183);
    EXPECT_EQ(fps, 28);
    EXPECT_TRUE(mesh->getFrameLoop("stand", b, e, fps));
    EXPECT_EQ(e, 159);
    b = e = fps = -7;
    // Names are matched with case, and a failed lookup leaves the outputs alone.
    EXPECT_FALSE(mesh->getFrameLoop("Run", b, e, fps));
    EXPECT_FALSE(mesh->getFrameLoop(static_cast<const c8*>(nullptr), b, e, fps));
    EXPECT_EQ(b, -7);

    // Loops asked for by type come from a fixed table, not from the file: 792 to 795 is answered
    // although 48 keys give just 192 frames. The COUNT value is no animation and writes nothing.
    struct
    {
        EMD2_ANIMATION_TYPE type;
        s32 b, e, fps;
    } cases[] = {{EMD2_ANIM_STAND, 0, 159, 36}, {EMD2_ANIM_EXTRA, 792, 795, 20}, {EMD2_ANIM_COUNT, -7, -7, -7}};
    for (const auto& c : cases) {
        b = e = fps = -7;
        mesh->getFrameLoop(c.type, b, e, fps);
        EXPECT_EQ(b, c.b) << c.type;
        EXPECT_EQ(e, c.e) << c.type;
        EXPECT_EQ(fps, c.fps) << c.type;
    }
    mesh->drop();
}

// Covers wrapping at the loop end, holding at the last key, frame numbers out of range and a mesh
// with a single key.
TEST(MD2Mesh, InterpolationPicksAndClampsKeyFrames)
{
    CAnimatedMeshMD2* forty = load(vdrtest::md2Counting(40).bytes());
    CAnimatedMeshMD2* ten = load(vdrtest::md2Counting(10).bytes());
    CAnimatedMeshMD2* one = load(vdrtest::md2Counting(1).bytes());
    ASSERT_NE(forty, nullptr);
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(one, nullptr);
    struct
    {
        CAnimatedMeshMD2* mesh;
        // In the loop 4..11, frame 11 lies in key 11 / 4 = 2 with remainder 3, a factor of 0.75.
        // It is the loop's last frame, so the blend goes to the key of frame 4, which is key 1: 2
        // + (1 - 2) x 0.75 = 1.25. A loop of -1..-1 takes the whole mesh.
        s32 frame, start, end;
        f32 x; // key A + (B - A) x factor
    } cases[] = {
        {forty, 159, 0, 159, 39.0f - 39 * 0.75f}, // the loop wraps from 39 to 0
        {forty, 11, 4, 11, 2.0f - 0.75f},         // towards the loop start, key 1
        {ten, 45, -1, -1, 1.25f},                 // 45 mod 40 = 5
        {ten, 6, 8, 8, 1.0f},                     // equal loop frames: no blend
        {ten, 39, 0, 80, 9.0f},                   // key 10 does not exist: held at 9
        {ten, -3, -1, -1, 3.25f},                 // taken unsigned: 0xFFFFFFFD mod 40 = 13
        {ten, 2, 0, 40, 0.5f},
        {one, 1, -1, -1, 0.0f}, // one key frame answers every frame with it
        {one, 4, -1, -1, 0.0f},
        {one, INT_MAX, -1, -1, 0.0f},
        {one, INT_MIN, 0, 4, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(firstX(c.mesh, c.frame, c.start, c.end), c.x) << c.frame << " in " << c.start << ".." << c.end;
    // The box follows the blend of the two key frames' boxes.
    ten->getMesh(2, 0, 0, 40);
    // The box belongs to the frame built last, so the getMesh call has to come first. Frame 2 is
    // halfway between keys 0 and 1, which moves the x edges from 0 and 1 to 0.5 and 1.5.
    EXPECT_FLOAT_EQ(ten->getBoundingBox().MinEdge.X, 0.5f);
    EXPECT_FLOAT_EQ(ten->getBoundingBox().MaxEdge.X, 1.5f);
    forty->drop();
    ten->drop();
    one->drop();
}

TEST(MD2Mesh, MeshWithoutKeyFramesLoadsAndAnswersItsEmptyBuffer)
{
    Md2File m = vdrtest::md2Counting(0);
    m.triangles = {{0, 0, 0, 0, 0, 0}};
    std::vector<uint8_t> bytes = m.bytes();
    // The header claims one vertex so that index 0 of the triangle is in range. Otherwise the
    // index check could refuse the file before the case of no key frames is reached.
    vdrtest::putU32(bytes, Md2File::VERTEX_COUNT, 1);
    CAnimatedMeshMD2* mesh = load(bytes);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 0u);
    IMesh* frame = mesh->getMesh(7);
    // With no key to build from, the mesh answers with itself, even for a frame number past its
    // count of zero.
    ASSERT_EQ(frame, mesh);
    EXPECT_EQ(frame->getMeshBuffer(0)->getVertexCount(), 0u);
    EXPECT_EQ(frame->getMeshBuffer(0)->getIndexCount(), 0u) << "no indices into missing vertices";
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(core::vector3df(0, 0, 0)));
    mesh->drop();
}

// Each case changes a single field of a good two-frame file. The log line shows which check
// refused it, so an earlier check that caught the damage by chance would fail the case.
TEST(MD2Loader, DamagedFilesGiveNullAndALogLine)
{
    const Md2File good = vdrtest::md2Counting(2);
    const std::vector<uint8_t> base = good.bytes();
    struct
    {
        const char* what;
        // Byte offset of the changed field. The header has 68 bytes and one texture coordinate
        // takes 4, so the triangle starts at 72; its third vertex index is at 72 + 4 and its first
        // texture index at 72 + 6.
        size_t field;
        uint32_t value;
        const char* log;
    } cases[] = {
        {"version 7", 4, 7, "MD2 Loader: Wrong file header"},
        {"skin width 0", 8, 0, "MD2 Loader: Wrong file header"},
        {"negative frame count", Md2File::FRAME_COUNT, 0xFFFFFFFF, "MD2 Loader: Wrong file header"},
        {"frame size below its vertices", Md2File::FRAME_SIZE, 40, "MD2 Loader: Wrong file header"},
        {"vertex count past the frame buffer", Md2File::VERTEX_COUNT, 2049, "MD2 Loader: Wrong file header"},
        {"more frames than the format has", Md2File::FRAME_COUNT, 513, "MD2 Loader: Wrong file header"},
        {"more triangles than the format has", Md2File::TRIANGLE_COUNT, 4097, "MD2 Loader: Wrong file header"},
        {"no texture coordinates", Md2File::TEXCOORD_COUNT, 0, "MD2 Loader: Error reading TextureCoords."},
        {"texture coordinates past the end", Md2File::TEXCOORD_OFFSET, 1u << 30,
         "MD2 Loader: Error reading TextureCoords."},
        {"triangles past the end", Md2File::TRIANGLE_OFFSET, static_cast<uint32_t>(base.size()),
         "MD2 Loader: Error reading triangles."},
        {"frames past the end", Md2File::FRAME_COUNT, 3, "MD2 Loader: Error reading frames."},
        {"frame offset negative", Md2File::FRAME_OFFSET, 0x80000000u, "MD2 Loader: Error reading frames."},
        {"vertex index past the vertices", 68 + 4 + 4, 3, "MD2 Loader: Triangle index out of range."},
        {"texture index past the coordinates", 68 + 4 + 6, 1, "MD2 Loader: Triangle index out of range."},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = base;
        // These two fields are 16 bits wide. A 32-bit write would also overwrite the index next to
        // them.
        if (c.field == 68 + 4 + 4 || c.field == 68 + 4 + 6)
            vdrtest::putU16(bytes, c.field, static_cast<uint16_t>(c.value));
        else
            vdrtest::putU32(bytes, c.field, c.value);
        // A new recorder for each case, so a message from an earlier one cannot satisfy the check.
        vdrtest::LogRecorder log;
        EXPECT_EQ(load(bytes), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what << ": " << log.all();
    }
    // Cut inside the header, or short of the end the header names.
    for (size_t cut : {size_t(0), size_t(4), size_t(67), base.size() - 1}) {
        // 67 bytes are one short of the header. The last cut keeps the whole header and loses just
        // the final byte.
        vdrtest::LogRecorder log;
        EXPECT_EQ(load(std::vector<uint8_t>(base.begin(), base.begin() + cut)), nullptr) << cut;
        EXPECT_EQ(log.levelOf("MD2 Loader: file cut short"), ELL_ERROR) << cut;
    }
}

TEST(MD2Loader, SceneManagerLoadsThroughTheLoaderList)
{
    CMD2MeshFileLoader loader;
    // The extension may stand anywhere in the name, not just at its end, but its case matters.
    EXPECT_TRUE(loader.isALoadableFileExtension("models/horse.md2.bak"));
    EXPECT_FALSE(loader.isALoadableFileExtension("horse.MD2"));

    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(64, 64));
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    const std::vector<uint8_t> bytes = vdrtest::md2Counting(3).bytes();
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "three.md2", false);
    IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), EAMT_MD2);
    EXPECT_EQ(mesh->getFrameCount(), 12u);
    // The manager was built on the driver, so it is dropped first. The mesh came from the
    // manager's getMesh and is not dropped here.
    smgr->drop();
    driver->drop();
}
