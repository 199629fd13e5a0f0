// The terrain and hill-plane mesh builders: tiles, heights, texture pieces,
// face normals and the limits of 16-bit indices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTexture.h"
#include "../../support/LogRecorder.h"
#include "CGeometryCreator.h"
#include "CImage.h"
#include "NodeTestSupport.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! A texture that is only a name and the size of its image.
using ImageSizedTexture = vdrtest::FakeTexture;

//! Makes a texture of every image it is given and notes the names.
class TextureDriver : public node_test::DrawingDriver
{
public:
    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        // A std::string is built from the name, so it must not be null. Names and sizes are stored
        // in call order, which lets a test match entry i with mesh buffer i.
        Names.push_back(name);
        Sizes.push_back(image->getDimension());
        return new (EMH_DEFAULT) ImageSizedTexture(name, image->getDimension());
    }
    std::vector<std::string> Names;
    std::vector<core::dimension2d<s32>> Sizes;
};

// Fills the whole image with one colour and hands the caller a reference to drop. The default is
// opaque black, which as a height map gives flat ground at height 0.
video::IImage* image(s32 w, s32 h, video::SColor c = video::SColor(0xFF000000))
{
    video::IImage* img = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
    for (s32 y = 0; y < h; ++y)
        for (s32 x = 0; x < w; ++x)
            img->setPixel(static_cast<u32>(x), static_cast<u32>(y), c);
    return img;
}

struct GridMeshes : public ::testing::Test
{
    GridMeshes() : driver(new (EMH_DEFAULT) TextureDriver()) {}
    ~GridMeshes() override { driver->drop(); }
    TextureDriver* driver;
};

} // namespace

TEST_F(GridMeshes, TerrainTilesShareBordersUnlessDebugBordersAreOn)
{
    video::IImage* height = image(33, 33);
    video::IImage* colour = image(256, 256);
    IMesh* m = CGeometryCreator::createTerrainMesh(colour, height, core::dimension2d<f32>(1, 1), 255, driver,
                                                   core::dimension2d<s32>(17, 17), false);
    // Neighbouring tiles share a row of vertices, so a 17-vertex tile advances by 16. On a
    // 33-vertex side the tiles cover 0 to 16, 16 to 32 and the single vertex 32, which makes 3 × 3
    // buffers.
    ASSERT_EQ(m->getMeshBufferCount(), 9u);
    // Origins 0, 16 and 32 each way: 17 x 17 tiles and one-vertex strips.
    const u32 expectVertices[9] = {289, 289, 17, 289, 289, 17, 17, 17, 1};
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(m->getMeshBuffer(i)->getVertexCount(), expectVertices[i]) << i;
        EXPECT_NE(m->getMeshBuffer(i)->getMaterial().getTexture(0), nullptr) << i;
    }
    // A tile of 17 × 17 vertices has 16 × 16 squares of two triangles each, so 6 indices per
    // square. A strip one vertex wide has no squares and therefore no indices, yet it still gets a
    // buffer and a texture.
    EXPECT_EQ(m->getMeshBuffer(0)->getIndexCount(), 16u * 16 * 6);
    EXPECT_EQ(m->getMeshBuffer(2)->getIndexCount(), 0u);
    ASSERT_EQ(driver->Names.size(), 9u);
    // Cutting one character off the first name leaves the part shared by all tiles. This works
    // while the tile numbers have one digit, as 0 to 8 do.
    const std::string prefix = driver->Names[0].substr(0, driver->Names[0].size() - 1);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(driver->Names[i], prefix + std::to_string(i));
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // how the prefix begins.
    EXPECT_EQ(prefix.rfind("terrain", 0), 0u);
    // The colour image has 256 / 33, about 7.76, pixels per height vertex. A tile of 17 vertices
    // takes 131.9 of them, cut down to 131.
    EXPECT_EQ(driver->Sizes[0], core::dimension2d<s32>(131, 131));
    // A flat grid faces down with this winding; a strip one vertex wide has u 0.5.
    EXPECT_EQ(static_cast<const video::S3DVertex*>(m->getMeshBuffer(0)->getVertices())[0].Normal,
              core::vector3df(0, -1, 0));
    // Buffer 2 being one vertex wide in x shows that the tiles are numbered along x first. Vertex
    // 5 is then simply the sixth row of the strip.
    EXPECT_EQ(static_cast<const video::S3DVertex*>(m->getMeshBuffer(2)->getVertices())[5].TCoords.X, 0.5f);
    m->drop();

    IMesh* gaps = CGeometryCreator::createTerrainMesh(colour, height, core::dimension2d<f32>(1, 1), 255, driver,
                                                      core::dimension2d<s32>(17, 17), true);
    // With debug borders the tiles advance by the full 17, so they start at 0 and 17 and share no
    // vertices. The second tile on each side has 33 - 17 = 16 left, which is why the last buffer
    // holds 16 × 16.
    ASSERT_EQ(gaps->getMeshBufferCount(), 4u);
    EXPECT_EQ(gaps->getMeshBuffer(3)->getVertexCount(), 16u * 16);
    gaps->drop();
    colour->drop();
    height->drop();
}

TEST_F(GridMeshes, TerrainHeightsAndLimits)
{
    video::IImage* height = image(3, 3, video::SColor(255, 255, 0, 1));
    video::IImage* colour = image(3, 3);
    IMesh* m = CGeometryCreator::createTerrainMesh(colour, height, core::dimension2d<f32>(2, 3), 51, driver,
                                                   core::dimension2d<s32>(64, 64));
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(m->getMeshBuffer(0)->getVertices());
    // The height comes from the average of red, green and blue in whole numbers: (255 + 0 + 1) / 3
    // = 85. Scaled to the maximum height of 51 that is 85 × 51 / 255 = 17.
    EXPECT_FLOAT_EQ(v[0].Position.Y, 85 * (51.f / 255));
    // The tile size of 64 is cut to the 3 × 3 map, so vertex 4 is the middle one, a single step of
    // 2 in x and 3 in z. Its own Y is passed back in to compare X and Z alone.
    EXPECT_EQ(v[4].Position, core::vector3df(2, v[4].Position.Y, 3));
    m->drop();

    vdrtest::LogRecorder log;
    EXPECT_EQ(CGeometryCreator::createTerrainMesh(nullptr, height, core::dimension2d<f32>(1, 1), 1, driver,
                                                  core::dimension2d<s32>(17, 17)),
              nullptr);
    // A tile size that does not advance, and one beyond 16-bit indices.
    for (const core::dimension2d<s32>& bad :
         {core::dimension2d<s32>(1, 17), core::dimension2d<s32>(17, 0), core::dimension2d<s32>(300, 300)})
        EXPECT_EQ(CGeometryCreator::createTerrainMesh(colour, height, core::dimension2d<f32>(1, 1), 1, driver, bad),
                  nullptr);
    // One message for each refused size and none for the missing colour image. With shared borders
    // a width of 1 would advance by 0, and 300 × 300 needs 90000 vertices. The size asked for is
    // what counts, even though the map here has just 3 × 3 pixels.
    EXPECT_EQ(log.count("tile size"), 3);
    // Without a driver the tiles stay untextured.
    IMesh* bare = CGeometryCreator::createTerrainMesh(colour, height, core::dimension2d<f32>(1, 1), 1, nullptr,
                                                      core::dimension2d<s32>(17, 17));
    EXPECT_EQ(bare->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
    EXPECT_TRUE(log.contains("Could not create terrain texture."));
    bare->drop();
    colour->drop();
    height->drop();
}

TEST(HillPlane, FlatPlaneLayoutAndNormals)
{
    video::SMaterial mat;
    mat.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    IMesh* m = CGeometryCreator::createHillPlaneMesh(core::dimension2d<f32>(5, 7), core::dimension2d<u32>(2, 2), &mat,
                                                     0, core::dimension2d<f32>(0, 0), core::dimension2d<f32>(3, 4));
    const IMeshBuffer* b = m->getMeshBuffer(0);
    // The count given is in tiles, so 2 × 2 tiles need 3 × 3 vertices and 4 × 6 = 24 indices.
    ASSERT_EQ(b->getVertexCount(), 9u);
    ASSERT_EQ(b->getIndexCount(), 24u);
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(b->getVertices());
    // The plane is centred on the origin: two tiles of 5 × 7 measure 10 × 14, so the corners lie
    // at ±5 and ±7.
    EXPECT_EQ(v[0].Position, core::vector3df(-5, 0, -7));
    EXPECT_EQ(v[0].TCoords, core::vector2df(0, 1));
    EXPECT_EQ(v[8].Position, core::vector3df(5, 0, 7));
    // Texture coordinates span the repeat count over the whole plane. u rises from 0 to 3 while v
    // falls from 1 by 4, ending at -3.
    EXPECT_EQ(v[8].TCoords, core::vector2df(3, 1 - 4));
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(v[i].Normal, core::vector3df(0, -1, 0)) << i;
    EXPECT_EQ(b->getMaterial().MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    m->drop();
}

TEST(HillPlane, HillsAndLimits)
{
    // A hill count of 0 behaves as 1.
    IMesh* a =
        CGeometryCreator::createHillPlaneMesh(core::dimension2d<f32>(1, 1), core::dimension2d<u32>(8, 8), nullptr, 3,
                                              core::dimension2d<f32>(0, 2), core::dimension2d<f32>(1, 1));
    IMesh* b =
        CGeometryCreator::createHillPlaneMesh(core::dimension2d<f32>(1, 1), core::dimension2d<u32>(8, 8), nullptr, 3,
                                              core::dimension2d<f32>(1, 2), core::dimension2d<f32>(1, 1));
    const video::S3DVertex* va = static_cast<const video::S3DVertex*>(a->getMeshBuffer(0)->getVertices());
    const video::S3DVertex* vb = static_cast<const video::S3DVertex*>(b->getMeshBuffer(0)->getVertices());
    // Two flat planes would also match vertex by vertex, so at least one height has to differ from
    // 0 for the comparison to mean anything.
    bool hilly = false;
    for (u32 i = 0; i < 81; ++i) {
        EXPECT_EQ(va[i].Position, vb[i].Position);
        hilly = hilly || va[i].Position.Y != 0;
    }
    EXPECT_TRUE(hilly);
    a->drop();
    b->drop();

    vdrtest::LogRecorder log;
    for (const core::dimension2d<u32>& bad : {core::dimension2d<u32>(0, 4), core::dimension2d<u32>(256, 256)})
        EXPECT_EQ(CGeometryCreator::createHillPlaneMesh(core::dimension2d<f32>(1, 1), bad, nullptr, 0,
                                                        core::dimension2d<f32>(1, 1), core::dimension2d<f32>(1, 1)),
                  nullptr);
    // 255 tiles a side make 256 × 256 = 65536 vertices, whose highest index, 65535, still fits in
    // 16 bits. The 256 tiles refused above would need 257 × 257 = 66049.
    IMesh* most =
        CGeometryCreator::createHillPlaneMesh(core::dimension2d<f32>(1, 1), core::dimension2d<u32>(255, 255), nullptr,
                                              0, core::dimension2d<f32>(1, 1), core::dimension2d<f32>(1, 1));
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(most->getMeshBuffer(0)->getVertexCount(), 65536u);
    most->drop();
}

using GridManager = node_test::NodeFixture;

TEST_F(GridManager, HillPlaneAndTerrainMeshesAreCachedByName)
{
    IAnimatedMesh* plane = smgr->addHillPlaneMesh("hills", core::dimension2d<f32>(1, 1), core::dimension2d<u32>(4, 4));
    ASSERT_NE(plane, nullptr);
    // The name alone decides: a second call with the same name returns the first mesh and ignores
    // the new sizes.
    EXPECT_EQ(smgr->addHillPlaneMesh("hills", core::dimension2d<f32>(9, 9), core::dimension2d<u32>(9, 9)), plane);
    EXPECT_EQ(smgr->addHillPlaneMesh(nullptr, core::dimension2d<f32>(1, 1), core::dimension2d<u32>(4, 4)), nullptr);
    // A 5 × 5 image fits in one tile of the default size, hence the single buffer below. The same
    // image serves as both colour and height map.
    video::IImage* img = image(5, 5);
    IAnimatedMesh* terrain = smgr->addTerrainMesh("land", img, img);
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->getMesh(0)->getMeshBufferCount(), 1u);
    EXPECT_EQ(smgr->addTerrainMesh("none", nullptr, img), nullptr);
    img->drop();
}
