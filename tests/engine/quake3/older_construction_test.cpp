// The earlier way of building a level: one buffer per lightmap and texture
// pair, polygons as separate white triangles, patches in fixed thirds,
// textures by record name with a warning for the missing ones; and what it
// shares with the shader-aware build.

#include "LevelComparison.h"
#include "Quake3TestSupport.h"

#include "IVideoDriver.h"

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;

namespace
{

typedef CMeshBuffer<video::S3DVertex2TCoords> LevelBuffer;

class Quake3OlderConstruction : public Quake3LevelTest
{
protected:
    LevelBuffer* buffer(CQ3LevelMesh* mesh, u32 b)
    {
        return static_cast<LevelBuffer*>(mesh->getMesh(0)->getMeshBuffer(b));
    }
};

std::string textureName(video::ITexture* t)
{
    return t ? t->getName().c_str() : "";
}

//! Three textures (the last without a file), one lightmap, and the faces
//! each build sorts differently.
std::string mixedLevel()
{
    std::vector<std::string> lumps(17);
    lumps[kTextures] =
        textureRecord("textures/base/a") + textureRecord("textures/base/b") + textureRecord("textures/base/absent");
    lumps[kLightmaps] = std::string(BSP_LIGHTMAP_SIZE, '\x40');
    const u8 shade[4] = {100, 50, 10, 255};
    lumps[kVertices] = vertexRecord(10.4f, 20.6f, -3.5f, shade, 0.25f, 0.5f) + vertexRecord(1, 0, 0, shade) +
                       vertexRecord(0, 1, 0, shade) + vertexRecord(1, 1, 0, shade);
    for (int i = 0; i < 9; ++i)
        lumps[kVertices] += vertexRecord(static_cast<f32>(i % 3 * 10), static_cast<f32>(i / 3 * 10), 4, shade);
    lumps[kMeshVerts] = meshVerts({0, 1, 2, 0, 2, 3, 2, 0, 1});
    lumps[kFaces] = faceRecord(1, Polygon, 0, 3, 6, 3, 0, 0, 0) +  // b, lightmap 0, corners 2 0 1
                    faceRecord(0, Polygon, 0, 4, 0, 6, -1, 0, 0) + // a quad of a, no lightmap
                    faceRecord(0, Polygon, 0, 3, 0, 3, 3, 0, 0) +  // lightmap past the table
                    faceRecord(0, Mesh, 0, 3, 0, 3, 0, 0, 0) + faceRecord(0, Billboard, 0, 3, 0, 3, 0, 0, 0) +
                    faceRecord(0, Patch, 4, 9, 0, 0, 0, 3, 3) +   // a, lightmap 0
                    faceRecord(2, Polygon, 0, 3, 0, 3, -1, 0, 0); // the texture without a file
    return levelFile(lumps);
}

} // namespace

TEST_F(Quake3OlderConstruction, PairsOfLightmapAndTextureGetSeparateWhiteTriangles)
{
    put("textures/base/a.tga", tga(255, 0, 0));
    put("textures/base/b.jpg", "not a picture");
    put("textures/base/b.tga", tga(0, 255, 0));
    CQ3LevelMesh* mesh = loadLevel(mixedLevel(), true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(mesh->getSkippedFaceCount(), 0u);

    // Pairs (lightmap + 1) * 4 + texture + 1: 1 (a, none), 5 (a, 0) and 6
    // (b, 0) keep geometry and a texture; slot 3 of the missing texture goes.
    IMesh* plain = mesh->getMesh(0);
    ASSERT_EQ(plain->getMeshBufferCount(), 3u);
    LevelBuffer* unlit = buffer(mesh, 0);
    LevelBuffer* patch = buffer(mesh, 1);
    LevelBuffer* lit = buffer(mesh, 2);

    // The quad's two triangles and the corrected face's one, each corner a
    // vertex of its own, white although the file has colours.
    ASSERT_EQ(unlit->Vertices.size(), 9u);
    ASSERT_EQ(unlit->Indices.size(), 9u);
    for (u16 i = 0; i < 9; ++i) {
        EXPECT_EQ(unlit->Indices[i], i);
        EXPECT_EQ(unlit->Vertices[i].Color, video::SColor(255, 255, 255, 255));
    }
    EXPECT_EQ(unlit->Vertices[0].Position, core::vector3df(10, -3, 21));
    EXPECT_EQ(unlit->Vertices[0].TCoords, core::vector2df(0.25f, 0.5f));
    EXPECT_EQ(unlit->Vertices[5].Position, core::vector3df(1, 0, 1));
    EXPECT_EQ(mesh->getFaces()[2].lightmapID, -1);
    EXPECT_EQ(unlit->Material.MaterialType, video::EMT_SOLID);
    EXPECT_NE(textureName(unlit->Material.getTexture(0)).find("textures/base/a.tga"), std::string::npos);
    EXPECT_EQ(unlit->Material.getTexture(1), nullptr);
    EXPECT_FALSE(unlit->Material.getFlag(video::EMF_LIGHTING));
    EXPECT_FALSE(unlit->Material.getFlag(video::EMF_WIREFRAME));

    // The triangle mesh and the billboard are not built; the patch is
    // nine quads of four vertices.
    EXPECT_EQ(patch->Vertices.size(), 36u);
    EXPECT_EQ(patch->Indices.size(), 54u);
    EXPECT_EQ(patch->Material.getTexture(0), unlit->Material.getTexture(0));

    // Corners in mesh-vertex order; the lightmap of record 0 is numbered 1.
    ASSERT_EQ(lit->Vertices.size(), 3u);
    EXPECT_EQ(lit->Vertices[0].Position, core::vector3df(0, 0, 1));
    EXPECT_EQ(lit->Vertices[1].Position, core::vector3df(10, -3, 21));
    EXPECT_EQ(lit->Material.MaterialType, video::EMT_LIGHTMAP_M4);
    EXPECT_FALSE(lit->Material.getFlag(video::EMF_LIGHTING));
    // A ".jpg" that does not load gives way to the ".tga".
    EXPECT_NE(textureName(lit->Material.getTexture(0)).find("textures/base/b.tga"), std::string::npos);
    core::stringc lightmapName = (path("level.bsp") + ".lightmap.1").c_str();
    lightmapName.make_lower();
    EXPECT_STREQ(textureName(lit->Material.getTexture(1)).c_str(), lightmapName.c_str());
    EXPECT_EQ(loader_test::texel(lit->Material.getTexture(1), 5, 5), 0xFF404040u);
    EXPECT_EQ(patch->Material.getTexture(1), lit->Material.getTexture(1));

    EXPECT_EQ(log.count("Q3: no texmap for texturename : textures/base/absent"), 1);
    EXPECT_EQ(log.levelOf("Q3: no texmap"), ELL_WARNING);
    EXPECT_EQ(log.count("Q3: no texmap"), 1);

    EXPECT_EQ(mesh->getMesh(1)->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getMesh(2)->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, -3, 0, 20, 4, 21));
    mesh->drop();
}

TEST_F(Quake3OlderConstruction, BothBuildsShareTrianglesTexturesLightmapsAndBoxes)
{
    put("textures/base/a.tga", tga(255, 0, 0));
    put("textures/base/b.tga", tga(0, 255, 0));
    const std::string level = mixedLevel();
    CQ3LevelMesh* newer = loadLevel(level, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.count("Q3: no texmap"), 0);
    CQ3LevelMesh* older = loadLevel(level, true);
    ASSERT_TRUE(loaded);

    // Polygons: the same triangles of the same pairs; the lightmap of record
    // n is numbered n by the newer build and n + 1 by the older.
    const std::string polygons = keepFaces(level, [&](u32 f) { return newer->getFaces()[f].type == Polygon; });
    CQ3LevelMesh* newerPolygons = loadLevel(polygons, false);
    CQ3LevelMesh* olderPolygons = loadLevel(polygons, true);
    const auto newerTriangles = levelTriangles({newerPolygons->getMesh(0), newerPolygons->getMesh(1)}, 0);
    const auto olderTriangles = levelTriangles({olderPolygons->getMesh(0)}, 1);
    EXPECT_EQ(newerTriangles.size(), 4u);
    EXPECT_TRUE(newerTriangles == olderTriangles);
    EXPECT_EQ(newerPolygons->getBoundingBox(), olderPolygons->getBoundingBox());

    // Patches: the same pairs, 18 triangles a piece against 128, and boxes
    // with the same corners.
    const std::string patches = keepFaces(level, [&](u32 f) { return newer->getFaces()[f].type == Patch; });
    CQ3LevelMesh* newerPatches = loadLevel(patches, false);
    CQ3LevelMesh* olderPatches = loadLevel(patches, true);
    const auto newerCounts = trianglesPerMaterial(levelTriangles({newerPatches->getMesh(0)}, 0));
    const auto olderCounts = trianglesPerMaterial(levelTriangles({olderPatches->getMesh(0)}, 1));
    ASSERT_EQ(newerCounts.size(), 1u);
    ASSERT_EQ(olderCounts.size(), 1u);
    EXPECT_EQ(newerCounts.begin()->first, olderCounts.begin()->first);
    EXPECT_EQ(newerCounts.begin()->second, 128u);
    EXPECT_EQ(olderCounts.begin()->second, 18u);
    EXPECT_EQ(newerPatches->getBoundingBox(), olderPatches->getBoundingBox());

    for (CQ3LevelMesh* m : {newer, older, newerPolygons, olderPolygons, newerPatches, olderPatches})
        m->drop();
}
