/*
 * Checks the MD3 loader and its mesh on files built in memory: surfaces, tags, blending between
 * keys, the reuse of the last build and the refusal of damaged input. loadMd3() turns bytes into a
 * mesh or null, and the tests drop each mesh they get. The interpolation shift sets how many
 * frames a key stands for, 1 << shift, and stays in force until it is set again, so it has to be
 * chosen before a frame is asked for. As md3Counting gives the first vertex of key k the value x =
 * k, one coordinate tells which keys were blended.
 */
#include <gtest/gtest.h>

#include <climits>

#include "IReadFile.h"
#include "KeyframeMeshWriter.h"
#include "LogRecorder.h"
#include "animated/CAnimatedMeshMD3.h"
#include "animated/CMD3MeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using vdrtest::Md3File;

namespace
{

// Empty input is allowed and gives null. The file is released before the mesh is used, so the mesh
// has to keep its own data.
CAnimatedMeshMD3* loadMd3(const std::vector<uint8_t>& bytes)
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "test.md3", false);
    CMD3MeshFileLoader loader;
    IAnimatedMesh* mesh = loader.createMesh(file);
    file->drop();
    return static_cast<CAnimatedMeshMD3*>(mesh);
}

// Points into the first buffer and copies nothing, so the result is good only while that mesh
// lives, and the mesh must have a buffer.
const video::S3DVertex* vertices(IMesh* mesh)
{
    return static_cast<const video::S3DVertex*>(mesh->getMeshBuffer(0)->getVertices());
}

} // namespace

TEST(MD3Loader, ReadsSurfacesTagsAndShaders)
{
    Md3File m = vdrtest::md3Counting(2);
    m.version = 99; // the version is not looked at
    // Each entry holds x, y, z and two normal bytes. In 1/64 units this is (1, 2, -3), which
    // becomes (1, -3, 2) once y and z are swapped.
    m.surfaces[0].frames[0][1] = {{64, 128, -192, 0, 0}};
    m.surfaces[0].frames[0][2] = {{0, 0, 0, 64, 0}};
    CAnimatedMeshMD3* mesh = loadMd3(m.bytes());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), EAMT_MD3);
    // The animated mesh has no buffers of its own; the geometry is in the mesh that getMesh()
    // returns.
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getFrameCount(), 2u);
    // Two keys with a shift of 2 give 2 << 2 = 8 frames.
    mesh->setInterpolationShift(2, 0);
    EXPECT_EQ(mesh->getFrameCount(), 8u);
    SMD3Mesh* original = mesh->getOriginalMesh();
    ASSERT_EQ(original->Buffer.size(), 1u);
    ASSERT_EQ(original->Buffer[0]->Shader.size(), 1u);
    EXPECT_EQ(original->Buffer[0]->Shader[0], core::stringc("skin.tga"));
    // The tags of all keys are in one flat list, key after key: 2 keys x 2 tags. Tag t of key k is
    // at k x 2 + t.
    EXPECT_EQ(original->TagList.size(), 4u);
    EXPECT_EQ(original->Name, core::stringc("test.md3"));

    mesh->setInterpolationShift(0, 0);
    IMesh* frame = mesh->getMesh(0, 255, 0, -1);
    ASSERT_EQ(frame->getMeshBufferCount(), 1u);
    IMeshBuffer* b = frame->getMeshBuffer(0);
    ASSERT_EQ(b->getVertexCount(), 3u);
    ASSERT_EQ(b->getIndexCount(), 3u);
    const video::S3DVertex* v = vertices(frame);
    // 1/64 units, the file's y and z swapped.
    EXPECT_EQ(v[1].Position, core::vector3df(1, -3, 2));
    EXPECT_EQ(v[1].TCoords, core::vector2df(1, 0));
    EXPECT_EQ(v[1].Color.color, 0xFFFFFFFFu);
    EXPECT_NEAR(v[0].Normal.Y, 1.0f, 1e-6) << "normal bytes (0, 0) point up";
    // A full circle is 255 steps, so the byte 64 is the angle 64 x 2 pi / 255 = 128 pi / 255.
    EXPECT_NEAR(v[2].Normal.X, std::sin(128 * 3.1415927f / 255), 1e-6);
    EXPECT_TRUE(frame->getBoundingBox().isPointInside(core::vector3df(1, -3, 2)));
    // The animated mesh takes over the box of the frame it built last.
    EXPECT_EQ(mesh->getBoundingBox(), frame->getBoundingBox());
    mesh->drop();
}

TEST(MD3Mesh, KeyFramesOfShiftAndLoopMode)
{
    CAnimatedMeshMD3* mesh = loadMd3(vdrtest::md3Counting(10).bytes());
    ASSERT_NE(mesh, nullptr);
    struct
    {
        // With a shift above 0 the frame is first moved back by half a key's steps. For shift 2,
        // frame 10 becomes 8, which is exactly key 2, and frame 11 becomes 9, which gives 2.25. In
        // the loop 8..23, frame 23 becomes 21: key 5 with factor 0.25 towards key 2, the loop's
        // first.
        u32 shift, loopMode;
        // With loop mode 1 a frame before the start wraps to the end, so frame 1 in 2..5 gives key
        // 5. With mode 0 a frame past the last key stays on it.
        s32 frame, start, end;
        f32 x; // key A + (B - A) x factor
    } cases[] = {
        {0, 0, 3, 0, -1, 3.0f},  {0, 0, 9, 0, -1, 9.0f},   {0, 0, 12, 0, -1, 9.0f},
        {2, 0, 10, 0, -1, 2.0f}, {2, 0, 11, 0, -1, 2.25f}, {2, 0, 8, 0, -1, 1.5f},
        {0, 1, 5, 2, 5, 5.0f},   {0, 1, 1, 2, 5, 5.0f},    {2, 1, 23, 8, 23, 5.0f - 3 * 0.25f},
        {0, 0, 4, 0, 400, 4.0f}, {0, 1, 30, 2, 400, 9.0f}, // loop ends past the last key frame are held
    };
    for (const auto& c : cases) {
        mesh->setInterpolationShift(c.shift, c.loopMode);
        EXPECT_FLOAT_EQ(vertices(mesh->getMesh(c.frame, 255, c.start, c.end))[0].Position.X, c.x)
            << "shift " << c.shift << " mode " << c.loopMode << " frame " << c.frame;
    }
    mesh->drop();

    // One key frame answers every frame with it.
    CAnimatedMeshMD3* one = loadMd3(vdrtest::md3Counting(1).bytes());
    ASSERT_NE(one, nullptr);
    for (u32 loopMode : {0u, 1u}) {
        one->setInterpolationShift(0, loopMode);
        // The extreme values make sure that no frame number, however it is shifted or wrapped,
        // leads outside the single key.
        for (s32 frame : {1, -1, INT_MAX, INT_MIN})
            EXPECT_FLOAT_EQ(vertices(one->getMesh(frame, 255, 0, -1))[0].Position.X, 0.0f) << frame;
    }
    one->drop();
}

// The mesh remembers the frame, loop start and loop end of its last build and does no work when
// they come again. Whoever changes the key data directly keeps seeing the old vertices until one
// of the three differs.
TEST(MD3Mesh, RepeatedRequestIsAnsweredFromTheLastBuild)
{
    CAnimatedMeshMD3* mesh = loadMd3(vdrtest::md3Counting(4).bytes());
    ASSERT_NE(mesh, nullptr);
    // The first request equals the empty cache key and still builds.
    EXPECT_FLOAT_EQ(vertices(mesh->getMesh(-1, 255, -1, -1))[0].Position.X, 0.0f);
    EXPECT_EQ(vertices(mesh->getMesh(-1, 255, -1, -1))[0].Normal, core::vector3df(0, 1, 0));
    mesh->getMesh(2, 255, 0, -1);
    // A change under the cache shows only once the request differs.
    mesh->getOriginalMesh()->Buffer[0]->Vertices[2 * 3].position[0] = 640;
    // The first vertex of key 2 now has x = 640 / 64 = 10, yet the same request still gives 2. The
    // new loop end two lines on forces a build and brings out the 10.
    EXPECT_FLOAT_EQ(vertices(mesh->getMesh(2, 255, 0, -1))[0].Position.X, 2.0f);
    EXPECT_FLOAT_EQ(vertices(mesh->getMesh(2, 0, 0, -1))[0].Position.X, 2.0f) << "the detail level is no key";
    EXPECT_FLOAT_EQ(vertices(mesh->getMesh(2, 255, 0, 3))[0].Position.X, 10.0f);
    mesh->drop();
}

TEST(MD3Mesh, TagsInterpolateAndResolveByName)
{
    Md3File m = vdrtest::md3Counting(3);
    m.tags[0][1].name = "tag_a"; // two tags of one name: the first is found
    // With its y and z axes reversed, tag 0 of key 1 is turned by half a turn about x, while the
    // other keys keep the identity.
    m.tags[1][0].axis = {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    CAnimatedMeshMD3* mesh = loadMd3(m.bytes());
    ASSERT_NE(mesh, nullptr);
    SMD3QuaterionTagList* tags = mesh->getTagList(0, 255, 0, -1);
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->size(), 2u);
    // The addresses are compared because both tags bear this name and a check of the name could
    // not tell them apart. The lookup needs the full name: the beginning "tag" finds nothing.
    EXPECT_EQ(tags->get("tag_a"), &(*tags)[0]);
    EXPECT_EQ(tags->get("tag_b"), nullptr);
    EXPECT_EQ(tags->get("tag"), nullptr);
    EXPECT_EQ((*tags)[0].rotation, core::quaternion(0, 0, 0, 1)) << "an identity axis";

    // Index 2 is the first tag of key 1, after the two tags of key 0.
    const SMD3QuaterionTag& down = mesh->getOriginalMesh()->TagList[2];
    EXPECT_EQ(down.rotation, core::quaternion(1, 0, 0, 0)) << "the third axis down z: half a turn about x";

    mesh->setInterpolationShift(1, 0);
    tags = mesh->getTagList(4, 255, 0, -1); // f = 3: keys 1 and 2, halfway
    EXPECT_EQ((*tags)[1].position, core::vector3df(0, 0, 3)) << "origin (0, 2i, 0) with y and z swapped";
    EXPECT_EQ((*tags)[0].position, core::vector3df(1.5f, 0, 0));
    // Halfway between (1, 0, 0, 0) and (0, 0, 0, 1) is a quarter turn about x, with X = W =
    // sqrt(0.5). A plain average would give 0.5 for both, which is not of unit length.
    const core::quaternion& q = (*tags)[0].rotation;
    EXPECT_NEAR(q.X, std::sqrt(0.5f), 1e-6) << "halfway from half a turn to none, the shorter way";
    EXPECT_NEAR(q.W, std::sqrt(0.5f), 1e-6);
    EXPECT_EQ((*tags)[0].Name, core::stringc("tag_a")) << "names stay";
    mesh->drop();
}

TEST(MD3Loader, DamagedFilesGiveNullAndALogLine)
{
    EXPECT_EQ(loadMd3({}), nullptr);
    {
        Md3File m = vdrtest::md3Counting(2);
        m.ident = "IDP2";
        vdrtest::LogRecorder log;
        EXPECT_EQ(loadMd3(m.bytes()), nullptr);
        // A wrong identifier is logged as information and not as an error.
        EXPECT_EQ(log.levelOf("MD3 Loader: invalid header"), ELL_INFORMATION);
    }
    const std::vector<uint8_t> base = vdrtest::md3Counting(2).bytes();
    // The first surface follows the 108-byte header and 2 keys x 2 tags of 112 bytes each: 108 +
    // 448 = 556.
    const size_t surface = 108 + 2 * 2 * 112;
    // Within the surface the triangles come after its 108-byte header, a 68-byte shader, 3 texture
    // coordinates and 2 x 3 vertices of 8 bytes each: 556 + 108 + 68 + 24 + 48 = 804.
    const size_t triangles = surface + 108 + 68 + 3 * 8 + 2 * 3 * 8;
    struct
    {
        const char* what;
        size_t field;
        int32_t value;
        const char* log;
    } cases[] = {
        {"negative frame count", Md3File::FRAME_COUNT, -1, "MD3 Loader: Header or tags outside the file."},
        {"tags past the end", Md3File::TAG_COUNT, 1000, "MD3 Loader: Header or tags outside the file."},
        {"surface past the end", Md3File::SURFACE_OFFSET, 1 << 30, "MD3 Loader: Surface outside the file."},
        {"second surface missing", Md3File::SURFACE_COUNT, 2, "MD3 Loader: Surface outside the file."},
        {"frames past the vertices", Md3File::FRAME_COUNT, 3, "MD3 Loader: Surface block outside the file."},
        {"vertex block past the end", surface + Md3File::S_VERTEX_OFFSET, 0x7FFFFFF0,
         "MD3 Loader: Surface block outside the file."},
        {"negative triangle count", surface + Md3File::S_TRIANGLE_COUNT, -2,
         "MD3 Loader: Surface block outside the file."},
        {"index past the vertices", triangles + 4, 3, "MD3 Loader: Triangle index out of range."},
        {"negative index", triangles, -1, "MD3 Loader: Triangle index out of range."},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = base;
        vdrtest::putS32(bytes, c.field, c.value);
        vdrtest::LogRecorder log;
        EXPECT_EQ(loadMd3(bytes), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.log)) << c.what << ": " << log.all();
    }
    // 2^30 frames of 2^30 tags: a block size that wraps even 64 bits.
    std::vector<uint8_t> wrap = base;
    // 2^60 tags of 112 bytes make 7 x 2^64 bytes, which is exactly 0 in 64 bits. A bounds check on
    // the plain product would take the block for empty.
    vdrtest::putS32(wrap, Md3File::FRAME_COUNT, 1 << 30);
    vdrtest::putS32(wrap, Md3File::TAG_COUNT, 1 << 30);
    EXPECT_EQ(loadMd3(wrap), nullptr);
}

TEST(MD3Mesh, NoKeyFramesLoadsAndBuildsNothing)
{
    Md3File m = vdrtest::md3Counting(0);
    CAnimatedMeshMD3* mesh = loadMd3(m.bytes());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 0u);
    // Without keys the answers are still objects and not null: a mesh here, and below a tag list
    // of size 0.
    IMesh* frame = mesh->getMesh(5, 255, 0, -1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(mesh->getTagList(5, 255, 0, -1)->size(), 0u);
    mesh->drop();
}
