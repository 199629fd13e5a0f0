// Level meshes built from generated level files: the buffers faces go to,
// vertex conversion, lightmap textures, the shader table and face materials,
// and faces whose records do not fit the level.

#include "Quake3TestSupport.h"

#include "quake3/CQ3LevelMesh.h"
#include "IVideoDriver.h"
#include "ITexture.h"
#include "SMesh.h"

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;

namespace
{

typedef CMeshBuffer<video::S3DVertex2TCoords> LevelBuffer;

// The first script block ends its lines with CR LF and the second with LF, so both endings are
// parsed. The second also opens with a "$lightmap" stage and has a middle stage without a blend,
// which the texture and material checks depend on.
const char* const BaseShader = "textures/base/add\r\n"
                               "{\r\n"
                               "\t{\r\n"
                               "\t\tmap textures/base/add.tga\r\n"
                               "\t\tblendfunc add\r\n"
                               "\t}\r\n"
                               "}\r\n"
                               "textures/base/three\n"
                               "{\n"
                               "\tcull none\n"
                               "\t{\n"
                               "\t\tmap $lightmap\n"
                               "\t\tblendfunc gl_dst_color gl_zero\n"
                               "\t}\n"
                               "\t{\n"
                               "\t\tmap textures/base/wall.tga\n"
                               "\t}\n"
                               "\t{\n"
                               "\t\tmap textures/base/add.tga\n"
                               "\t\tblendfunc add\n"
                               "\t}\n"
                               "}\n";

// Tests fill the lumps of a level, turn them into a file with levelFile and load it with
// loadLevel, which leaves the outcome in loaded. The returned mesh is the test's to drop.
class Quake3LevelMesh : public Quake3LevelTest
{
protected:
    LevelBuffer* buffer(CQ3LevelMesh* mesh, u32 m, u32 b)
    {
        // The cast is unchecked and holds only while level buffers use vertices with two sets of
        // texture coordinates.
        return static_cast<LevelBuffer*>(mesh->getMesh(static_cast<s32>(m))->getMeshBuffer(b));
    }
};

std::vector<u16> indicesOf(const LevelBuffer* b)
{
    // Copied into a vector so that index lists can be compared as a whole.
    return std::vector<u16>(b->Indices.const_pointer(), b->Indices.const_pointer() + b->Indices.size());
}

tBSPFace face(s32 texture, s32 lightmap)
{
    // The braces zero the remaining members, so a material check depends on the two numbers given
    // and on the type.
    tBSPFace f{};
    f.textureID = texture;
    f.lightmapID = lightmap;
    f.type = Polygon;
    return f;
}

} // namespace

TEST_F(Quake3LevelMesh, FacesFillBuffersByLightmapAndTexture)
{
    put("textures/base/a.tga", tga(255, 0, 0));
    put("textures/base/b.tga", tga(0, 255, 0));
    std::vector<std::string> lumps(17);
    lumps[kTextures] = textureRecord("textures/base/a") + textureRecord("textures/base/b");
    lumps[kLightmaps] = std::string(BSP_LIGHTMAP_SIZE, '\x40');
    // Chosen for the times-four rule checked below: 100 becomes 400 and is cut to 255, while 50
    // and 10 become 200 and 40 uncut.
    const u8 shade[4] = {100, 50, 10, 255};
    for (int i = 0; i < 5; ++i) {
        lumps[kVertices] +=
            vertexRecord(10.4f, 20.6f, -3.5f, shade) + vertexRecord(1, 0, 0, shade) + vertexRecord(0, 1, 0, shade);
    }
    // Mesh vertices count from the first vertex of their face, so this one triple serves all five
    // faces, whose vertices start at 0, 3, 6, 9 and 12.
    lumps[kMeshVerts] = meshVerts({0, 1, 2});
    lumps[kFaces] = faceRecord(1, Polygon, 0, 3, 0, 3, 0, 0, 0) +  // texture b, lightmap 0
                    faceRecord(0, Polygon, 3, 3, 0, 3, -1, 0, 0) + // texture a, no lightmap
                    faceRecord(0, Polygon, 6, 3, 0, 3, 3, 0, 0) +  // lightmap past the table
                    faceRecord(0, Billboard, 9, 3, 0, 3, 0, 0, 0) + faceRecord(-1, Polygon, 12, 3, 0, 3, -1, 0, 0);
    CQ3LevelMesh* mesh = loadLevel(levelFile(lumps));
    ASSERT_TRUE(loaded);

    EXPECT_EQ(mesh->getMeshType(), EAMT_BSP);
    EXPECT_EQ(mesh->getFrameCount(), 1u);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    // Meshes are numbered 0 to 2; a number past them gives null.
    EXPECT_EQ(mesh->getMesh(3), nullptr);

    // Slots (lightmap + 1) * 3 + (texture + 1): 1 (a, none) then 5 (b, 0);
    // the untextured and the empty buffers are gone.
    IMesh* plain = mesh->getMesh(0);
    ASSERT_EQ(plain->getMeshBufferCount(), 2u);
    LevelBuffer* unlit = buffer(mesh, 0, 0);
    LevelBuffer* lit = buffer(mesh, 0, 1);
    // Two faces of three vertices meet here: the one without a lightmap and the one whose lightmap
    // 3 is past the table and was set to -1.
    EXPECT_EQ(unlit->Vertices.size(), 6u);
    EXPECT_EQ(lit->Vertices.size(), 3u);
    ASSERT_NE(unlit->Material.getTexture(0), nullptr);
    EXPECT_NE(std::string(unlit->Material.getTexture(0)->getName().c_str()).find("textures/base/a.tga"),
              std::string::npos);
    EXPECT_EQ(unlit->Material.getTexture(1), nullptr);
    EXPECT_EQ(lit->Material.MaterialType, video::EMT_LIGHTMAP_M4);
    EXPECT_EQ(lit->Material.getTexture(1), mesh->getLightmapTextures()[0]);
    EXPECT_EQ(mesh->getFaces()[2].lightmapID, -1);

    // Without a lightmap the file colour times four; with both layers white.
    EXPECT_EQ(unlit->Vertices[0].Color.color, video::SColor(255, 255, 200, 40).color);
    EXPECT_EQ(lit->Vertices[0].Color.color, 0xFFFFFFFFu);
    // File y and z change places and coordinates are rounded, halves upward: (10.4, 20.6, -3.5)
    // becomes x 10, y -3, z 21.
    EXPECT_EQ(lit->Vertices[0].Position, core::vector3df(10, -3, 21));
    // The second face's triple 0 1 2 is shifted by the three vertices already in the buffer.
    EXPECT_EQ(indicesOf(unlit), (std::vector<u16>{0, 1, 2, 3, 4, 5}));

    // One lightmap in the file gives two entries, the last of them null.
    ASSERT_EQ(mesh->getLightmapTextures().size(), 2u);
    // The driver's cache keeps names lowered.
    core::stringc lightmapName = (path("level.bsp") + ".lightmap.0").c_str();
    lightmapName.make_lower();
    EXPECT_STREQ(mesh->getLightmapTextures()[0]->getName().c_str(), lightmapName.c_str());
    EXPECT_EQ(mesh->getLightmapTextures()[1], nullptr);

    EXPECT_EQ(mesh->getMesh(1)->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getMesh(2)->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->getMesh(2)->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, -3, 0, 10, 0, 21));

    // The level's box follows its plain mesh: once that is released, the box falls back to zero.
    mesh->releaseMesh(0);
    EXPECT_EQ(mesh->getMesh(0), nullptr);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    mesh->drop();
}

TEST_F(Quake3LevelMesh, ShaderTableAndFaceMaterials)
{
    // The script has to be in place before the level loads, because loading looks up the shaders
    // of the texture names.
    put("scripts/base.shader", BaseShader);
    put("textures/base/add.tga", tga(255, 0, 0));
    put("textures/base/wall.tga", tga(0, 0, 255));
    put("textures/base/plain.tga", tga(0, 255, 0));
    std::vector<std::string> lumps(17);
    lumps[kTextures] = textureRecord("textures/base/add") + textureRecord("textures/base/three") +
                       textureRecord("textures/base/plain") + textureRecord("noshader");
    lumps[kLightmaps] = std::string(BSP_LIGHTMAP_SIZE, '\x40');
    lumps[kVertices] = vertexRecord(0, 0, 0) + vertexRecord(1, 0, 0) + vertexRecord(0, 1, 0);
    lumps[kMeshVerts] = meshVerts({0, 1, 2});
    lumps[kFaces] = faceRecord(0, Polygon, 0, 3, 0, 3, 0, 0, 0) + faceRecord(1, Polygon, 0, 3, 0, 3, 0, 0, 0) +
                    faceRecord(2, Polygon, 0, 3, 0, 3, 0, 0, 0);
    CQ3LevelMesh* mesh = loadLevel(levelFile(lumps));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.count("Loaded shader"), 1);
    EXPECT_TRUE(log.contains("scripts/base.shader for textures/base/add"));

    // Backslashes in the asked name match the forward slashes of the script.
    const quake3::SShader* add = mesh->getShader("textures\\base\\add", false);
    ASSERT_NE(add, nullptr);
    EXPECT_STREQ(add->name.c_str(), "textures/base/add");
    const quake3::SShader* three = mesh->getShader("textures/base/three", false);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->groupList->groups.size(), 5u);
    // Without the false argument an unknown name still yields an entry, here number 0; with it,
    // the lookups below return null.
    const quake3::SShader* none = mesh->getShader("noshader");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->id, 0);
    // The script was read once; a missing file is tried once.
    EXPECT_EQ(mesh->getShader("textures/base/missing", false), nullptr);
    EXPECT_EQ(mesh->getShader("textures/other/x", false), nullptr);
    EXPECT_EQ(mesh->getShader("textures/other/y", false), nullptr);
    EXPECT_EQ(log.count("Loaded shader"), 1);
    EXPECT_EQ(mesh->getShader(0xFFFFu), nullptr);

    // The first stage's map names the texture; a "$lightmap" first stage
    // hands over to the second's.
    const auto& table = mesh->getTextureTable();
    // Four texture records and one closing entry, whose texture is null.
    ASSERT_EQ(table.size(), 5u);
    ASSERT_NE(table[0].Texture, nullptr);
    EXPECT_NE(std::string(table[0].Texture->getName().c_str()).find("add.tga"), std::string::npos);
    ASSERT_NE(table[1].Texture, nullptr);
    EXPECT_NE(std::string(table[1].Texture->getName().c_str()).find("wall.tga"), std::string::npos);
    EXPECT_EQ(table[1].ShaderIndex, three->id);
    EXPECT_EQ(table[2].ShaderIndex, -1);
    EXPECT_EQ(table[4].Texture, nullptr);

    // The same material goes through the calls below, so each has to overwrite what the one before
    // it left; the null textures at the end depend on that.
    video::SMaterial m;
    EXPECT_EQ(mesh->setShaderMaterial(m, face(-1, -1)), -1);
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_EQ(m.Param2, -1.f);
    EXPECT_EQ(m.getTexture(0), nullptr);
    EXPECT_EQ(mesh->setShaderMaterial(m, face(-1, 0)), -1);
    EXPECT_EQ(m.MaterialType, video::EMT_LIGHTMAP_M4);

    const s32 addValue = mesh->setShaderMaterial(m, face(0, 0));
    // The shader's number sits in the low 16 bits and a flag for the blend above them: number 1
    // would give 0x10001.
    EXPECT_EQ(addValue, add->id | 0x10000);
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    // A float holds whole numbers exactly up to 2 to the 24th, so the number and its flag bits
    // survive the trip through Param2.
    EXPECT_EQ(m.Param2, static_cast<f32>(addValue));
    EXPECT_TRUE(m.getFlag(video::EMF_BACK_FACE_CULLING));
    // The lookup by number ignores the flag bits, so the value kept in a material can be passed in
    // as it is.
    EXPECT_EQ(mesh->getShader(static_cast<u32>(addValue)), add);

    // Two stages count; the second has no blend: solid and bit 17.
    EXPECT_EQ(mesh->setShaderMaterial(m, face(1, 0)), three->id | 0x20000);
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_FALSE(m.getFlag(video::EMF_BACK_FACE_CULLING));

    // The entry for "noshader" has number 0, so only the flag remains.
    EXPECT_EQ(mesh->setShaderMaterial(m, face(3, -1)), 0x10000);

    // Numbers past the tables give neither texture nor lightmap.
    EXPECT_EQ(mesh->setShaderMaterial(m, face(40, 7)), -1);
    EXPECT_EQ(m.getTexture(0), nullptr);
    EXPECT_EQ(m.getTexture(1), nullptr);

    // Faces with shaders go to mesh 1, one buffer per material.
    EXPECT_EQ(mesh->getMesh(1)->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getMesh(0)->getMeshBufferCount(), 1u);
    mesh->drop();
}

// A caller may hold a shader pointer while further scripts are read. The test takes one early,
// makes the table grow and then reads through the old pointer.
TEST_F(Quake3LevelMesh, ShaderEntriesKeepTheirAddressWhileTheTableGrows)
{
    std::string script;
    for (int i = 0; i < 200; ++i)
        script += "textures/many/s" + std::to_string(i) + "\n{\n}\n";
    put("scripts/many.shader", script);
    CQ3LevelMesh* mesh = new (EMH_DEFAULT) CQ3LevelMesh(fs, smgr);
    const quake3::SShader* first = mesh->getShader("textures/many/s0", false);
    ASSERT_NE(first, nullptr);
    put("scripts/more.shader", script.replace(script.find("many"), 4, "more"));
    // The script file is found by the second part of the name: "textures/x7/a" leads to
    // scripts/x7.shader. Each lookup below thus reads another file and adds to the table.
    for (int i = 0; i < 200; ++i)
        put("scripts/x" + std::to_string(i) + ".shader", "textures/x" + std::to_string(i) + "/a\n{\n}\n");
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(mesh->getShader(("textures/x" + std::to_string(i) + "/a").c_str(), false), nullptr);
    EXPECT_STREQ(first->name.c_str(), "textures/many/s0");
    // The number has to stay valid as well as the address, since materials store the number.
    EXPECT_EQ(mesh->getShader(static_cast<u32>(first->id)), first);
    mesh->drop();
}

TEST_F(Quake3LevelMesh, FacesOutsideTheLumpsAreSkippedWithOneWarning)
{
    put("textures/base/a.tga", tga(255, 0, 0));
    std::vector<std::string> lumps(17);
    lumps[kTextures] = textureRecord("textures/base/a");
    // Nine vertices are just enough for the 3 by 3 control grid of the valid patch below.
    for (int i = 0; i < 9; ++i)
        lumps[kVertices] += vertexRecord(static_cast<f32>(i), 0, 0);
    // The first triple is valid, the second holds a 7 that a face of three vertices does not have,
    // and the last two entries are too few for a triangle starting at 6.
    lumps[kMeshVerts] = meshVerts({0, 1, 2, 0, 1, 7, 0, 1});
    // Two of the grids show why the product of the sides is not enough: -3 times -3 is 9, which
    // the lump does hold, and 0x10000 squared is 0 in 32 bits.
    const std::vector<std::string> bad = {
        faceRecord(0, Polygon, 7, 3, 0, 3, -1, 0, 0),          // vertices past the lump
        faceRecord(0, Polygon, 0, 3, 6, 3, -1, 0, 0),          // mesh vertices past the lump
        faceRecord(0, Polygon, 0, 3, 3, 3, -1, 0, 0),          // an index past the face's vertices
        faceRecord(0, Mesh, 0, 3, 0, 2, -1, 0, 0),             // a partial triangle
        faceRecord(1, Polygon, 0, 3, 0, 3, -1, 0, 0),          // texture past the table
        faceRecord(0, Polygon, -5, 3, 0, 3, -1, 0, 0),         // negative first vertex
        faceRecord(0, Patch, 0, 9, 0, 0, -1, 3, 5),            // control grid past the lump
        faceRecord(0, Patch, 0, 9, 0, 0, -1, -3, -3),          // negative grid
        faceRecord(0, Patch, 0, 9, 0, 0, -1, 0x10000, 0x10000) // grid whose size wraps
    };
    std::string faces;
    for (const std::string& f : bad)
        faces += f;
    // The valid faces come last, so they are built only if the loop goes on after the bad ones.
    faces += faceRecord(0, Patch, 0, 9, 0, 0, -1, 3, 3) + faceRecord(0, Polygon, 0, 3, 0, 3, -1, 0, 0);
    lumps[kFaces] = faces;
    // The older build leaves triangle meshes out without counting them, and
    // makes the patch in thirds: 36 vertices and 54 indices.
    struct Build
    {
        bool older;
        // In the newer build the patch has 9 * 9 = 81 vertices and 8 * 8 * 6 = 384 indices; the
        // polygon adds 3 to both.
        u32 skipped, vertices, indices;
    } builds[] = {{false, static_cast<u32>(bad.size()), 81 + 3, 384 + 3},
                  {true, static_cast<u32>(bad.size() - 1), 36 + 3, 54 + 3}};
    for (const Build& build : builds) {
        SCOPED_TRACE(build.older);
        // The log is shared by both rounds; without clearing it the second would count two
        // warnings.
        log.Texts.clear();
        log.Levels.clear();
        CQ3LevelMesh* mesh = loadLevel(levelFile(lumps), build.older);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(mesh->getSkippedFaceCount(), build.skipped);
        EXPECT_EQ(log.count("faces skipped"), 1);
        // Both valid faces have the same texture and no lightmap, so they share one buffer.
        ASSERT_EQ(mesh->getMesh(0)->getMeshBufferCount(), 1u);
        LevelBuffer* b = buffer(mesh, 0, 0);
        EXPECT_EQ(b->Vertices.size(), build.vertices);
        EXPECT_EQ(b->Indices.size(), build.indices);
        for (u16 i : indicesOf(b))
            EXPECT_LT(i, b->Vertices.size());
        mesh->drop();
    }
}

TEST_F(Quake3LevelMesh, FullBuffersContinueInAFurtherBufferOfTheSameMaterial)
{
    put("textures/base/a.tga", tga(255, 0, 0));
    // Faces of 40000 vertices and 20000 triangles: the newer build keeps the
    // vertices shared, the older makes three a triangle; either way no two
    // faces fit one buffer.
    const s32 perFace = 40000;
    // Indices have 16 bits. One face fits either way, with 40000 or 60000 vertices, but two would
    // need 80000 or 120000.
    const s32 triangles = 20000;
    std::vector<std::string> lumps(17);
    lumps[kTextures] = textureRecord("textures/base/a");
    lumps[kLightmaps] = std::string(BSP_LIGHTMAP_SIZE, '\x20');
    const std::string vertex = vertexRecord(1, 2, 3);
    lumps[kVertices].reserve(vertex.size() * perFace);
    for (s32 i = 0; i < perFace; ++i)
        lumps[kVertices] += vertex;
    // Every triangle reaches from the first vertex to the last, so the highest index of the face
    // is in use.
    for (s32 i = 0; i < triangles; ++i)
        lumps[kMeshVerts] += meshVerts({0, perFace / 2, perFace - 1});
    // The small face without a lightmap stands between the two large ones in the file, so the
    // order of the buffers cannot come from the order of the faces.
    const std::string big = faceRecord(0, Polygon, 0, perFace, 0, 3 * triangles, 0, 0, 0);
    lumps[kFaces] = big + faceRecord(0, Polygon, 0, perFace, 0, 3, -1, 0, 0) + big;
    for (bool older : {false, true}) {
        SCOPED_TRACE(older);
        CQ3LevelMesh* mesh = loadLevel(levelFile(lumps), older);
        ASSERT_TRUE(loaded);
        // The pair without a lightmap first, then the two of lightmap 0.
        ASSERT_EQ(mesh->getMesh(0)->getMeshBufferCount(), 3u);
        EXPECT_EQ(buffer(mesh, 0, 0)->Material.getTexture(1), nullptr);
        for (u32 i = 1; i < 3; ++i) {
            LevelBuffer* b = buffer(mesh, 0, i);
            EXPECT_EQ(b->Vertices.size(), static_cast<u32>(older ? 3 * triangles : perFace));
            ASSERT_EQ(b->Indices.size(), static_cast<u32>(3 * triangles));
            // The last triangle is the same in both buffers, 0, 20000, 39999 or 59997 to 59999,
            // which shows that indices start again from zero in the further buffer.
            const std::vector<u16> last = {b->Indices[3 * triangles - 3], b->Indices[3 * triangles - 2],
                                           b->Indices[3 * triangles - 1]};
            EXPECT_EQ(last, (older ? std::vector<u16>{3 * triangles - 3, 3 * triangles - 2, 3 * triangles - 1}
                                   : std::vector<u16>{0, perFace / 2, perFace - 1}));
            EXPECT_NE(b->Material.getTexture(1), nullptr);
        }
        // The further buffer must take over the whole material, or the second face would be drawn
        // differently from the first.
        EXPECT_TRUE(buffer(mesh, 0, 1)->Material == buffer(mesh, 0, 2)->Material);
        mesh->drop();
    }
}
