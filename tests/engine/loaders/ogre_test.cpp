// Ogre meshes: the sample ".mesh.xml" files converted here to binary
// versions 1.30 and 1.40 in both byte orders, the samples' own 1.8 files,
// and material scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LoaderTestSupport.h"
#include "OgreMeshWriter.h"
#include "fast_atof.h"
#include "loaders/COgreMeshFileLoader.h"

using namespace loader_test;
using namespace ogre_test;

namespace
{

// QBX_TESTDATA comes from the build, and the fixture below skips its tests when this directory is
// not there.
const std::string OGRE = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/Ogre/OgreSDK";

// Binary mode keeps every byte as stored, which the ".jpg" copied below needs. A file that cannot
// be opened gives an empty string and no error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The directory check sits in SetUp, so the skip covers each test of this fixture, those that
// build their whole mesh here included.
class Ogre : public LoaderTest
{
protected:
    void SetUp() override
    {
        LoaderTest::SetUp();
        if (!std::filesystem::exists(OGRE))
            GTEST_SKIP() << "no corpus at " << OGRE;
    }
};

} // namespace

// Each sample is converted four times, in two versions and two byte orders, and the raw vertices
// and indices of each result must match the first one's.
TEST_F(Ogre, ConvertedSamplesGiveTheSameBuffersInBothByteOrders)
{
    struct Sample
    {
        const char* name;
        // One count per mesh buffer: "ninja" must give two buffers, of 904 and 104 triangles.
        std::vector<u32> triangles;
    } samples[] = {{"fish", {815}}, {"razor", {468}}, {"ninja", {904, 104}}};
    COgreMeshFileLoader loader(fs, driver);
    for (const Sample& s : samples) {
        const std::string xml = readFile(OGRE + "/" + s.name + ".mesh.xml");
        std::vector<std::string> buffers;
        for (const char* version : {"[MeshSerializer_v1.30]", "[MeshSerializer_v1.40]"})
            for (bool big : {false, true}) {
                SCOPED_TRACE(std::string(s.name) + version + (big ? " big" : " little"));
                Dropper m(loadBytes(&loader, convert(xml, version, big), std::string(s.name) + ".mesh"));
                ASSERT_NE(m.mesh, nullptr);
                ASSERT_EQ(m.mesh->getMeshBufferCount(), s.triangles.size());
                // Vertices and then indices of each buffer go into one string, so a difference in
                // a single bit shows. An index counts as two bytes, a vertex as one S3DVertex.
                std::string bytes;
                for (u32 b = 0; b < s.triangles.size(); ++b) {
                    const IMeshBuffer* mb = m.mesh->getMeshBuffer(b);
                    EXPECT_EQ(mb->getIndexCount() / 3, s.triangles[b]);
                    bytes.append(static_cast<const char*>(mb->getVertices()),
                                 mb->getVertexCount() * sizeof(video::S3DVertex));
                    bytes.append(reinterpret_cast<const char*>(mb->getIndices()), mb->getIndexCount() * 2);
                }
                buffers.push_back(bytes);
                EXPECT_EQ(m.mesh->getMeshType(), EAMT_3DS);
            }
        // buffers[0] is the little-endian 1.30 conversion, the first the loops make. EXPECT_TRUE
        // on the comparison keeps a mismatch from printing both binary strings.
        for (const std::string& b : buffers)
            EXPECT_TRUE(b == buffers[0]) << s.name;
    }
    // The samples' own files are version 1.8.
    for (const char* name : {"fish.mesh", "razor.mesh", "ninja.mesh"})
        EXPECT_EQ(loadWith(&loader, fs, OGRE + "/" + name), nullptr) << name;
}

// The scene's script is stored under the mesh's own base name, "fish", and its picture is put
// beside it, before the mesh is loaded.
TEST_F(Ogre, TheScriptBesideTheMeshGivesItsTexture)
{
    write("fish.material", readFile(OGRE + "/Scene.material"));
    write("fish.jpg", readFile(OGRE + "/fish.jpg"));
    write("fish.mesh", convert(readFile(OGRE + "/fish.mesh.xml"), "[MeshSerializer_v1.40]", false));
    IAnimatedMesh* mesh = load("fish.mesh");
    ASSERT_NE(mesh, nullptr);
    video::ITexture* texture = mesh->getMeshBuffer(0)->getMaterial().getTexture(0);
    ASSERT_NE(texture, nullptr);
    // Only a part of the name is looked for, as the texture's name may hold a directory too.
    EXPECT_NE(std::string(texture->getName().c_str()).find("fish.jpg"), std::string::npos);
}

TEST_F(Ogre, DamagedFilesGiveNull)
{
    COgreMeshFileLoader loader(fs, driver);
    const std::string good = convert(readFile(OGRE + "/razor.mesh.xml"), "[MeshSerializer_v1.40]", false);
    // Offset of the first chunk after the version: 2 bytes of marker and 23 of version text with
    // its line feed make 25. The chunk starts with a 2-byte id, so its 4-byte length lies at
    // offsets 27 to 30, lowest byte first.
    const size_t meshChunk = 2 + std::string("[MeshSerializer_v1.40]\n").size();
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string shortChunk = good, pastEnd = good, cut = good;
    // The length becomes 5, one less than the 6 bytes that id and length take by themselves.
    shortChunk[meshChunk + 2] = 5;
    shortChunk[meshChunk + 3] = shortChunk[meshChunk + 4] = shortChunk[meshChunk + 5] = 0;
    // Only the highest byte of the length changes, which makes it at least 0x7F000000, over two
    // billion bytes.
    pastEnd[meshChunk + 5] = 0x7F;
    cut.resize(good.size() - 100);
    // The strings written out here need their explicit length: they begin with a zero byte, at
    // which a plain C string would end. The last one's marker reads 0x1010 in either byte order,
    // so it cannot pass as a big-endian file.
    const Case cases[] = {{"a chunk shorter than its header", shortChunk},
                          {"a chunk past the end", pastEnd},
                          {"the data cut short", cut},
                          {"a version without its line feed", std::string("\x00\x10[MeshSerializer_v1.40]", 24)},
                          {"a version with a trailing blank", std::string("\x00\x10[MeshSerializer_v1.40] \n", 26)},
                          {"another marker", std::string("\x10\x10[MeshSerializer_v1.40]\n", 25)}};
    for (const Case& c : cases)
        EXPECT_EQ(loadBytes(&loader, c.bytes, "bad.mesh"), nullptr) << c.what;
    // A file that ends after its version holds no mesh chunk: cut short.
    EXPECT_EQ(loadBytes(&loader, std::string("\x00\x10[MeshSerializer_v1.30]\n", 25), "empty.mesh"), nullptr);
    EXPECT_TRUE(log.contains("Ogre mesh file cut short")) << log.all();
}

TEST_F(Ogre, MaterialScriptsReadTheirColoursAndStopAtTheEnd)
{
    // The statements are chosen for their odd readings: "specular" has a fourth number that is
    // taken as alpha, so the number alone on the next line becomes the shininess, and the first
    // technique has no name.
    const std::string script =
        "// a comment first\n"
        "material Red\n{\n technique\n {\n  pass\n  {\n"
        "   ambient 0 0 0\n   diffuse 1 0 0 0.5\n   specular 1 1 1 30\n   0.25\n   emissive 0 0 0\n"
        "   scene_blend add\n   polygon_mode points\n  }\n }\n technique named\n {\n }\n}\n";
    // Any small mesh will do, since only the scripts matter; each copy is named after the script
    // it is to pick up.
    const std::string triangle = convert(positionsXml(3, {0, 1, 2}), "[MeshSerializer_v1.30]", false);
    write("red.material", script);
    write("red.mesh", triangle);
    write("blockmat.material", readFile(std::string(QBX_TESTDATA) + "/meshes/models/Ogre/TheThing/BlockMat.material"));
    write("blockmat.mesh", triangle);
    COgreMeshFileLoader loader(fs, driver);
    Dropper a(loadWith(&loader, fs, path("red.mesh")));
    Dropper b(loadWith(&loader, fs, path("blockmat.mesh")));
    // One loader reads both meshes and keeps the materials of both scripts, in the order of
    // loading: "red" first, then "blockmat".
    const auto& materials = loader.getMaterials();
    ASSERT_EQ(materials.size(), 2u);
    const COgreMeshFileLoader::OgreMaterial& red = materials[0];
    EXPECT_EQ(std::string(red.Name.c_str()), "Red");
    ASSERT_EQ(red.Techniques.size(), 2u);
    EXPECT_EQ(std::string(red.Techniques[0].Name.c_str()), "1");
    EXPECT_EQ(std::string(red.Techniques[1].Name.c_str()), "named");
    ASSERT_EQ(red.Techniques[0].Passes.size(), 1u);
    const video::SMaterial& m = red.Techniques[0].Passes[0].Material;
    // The script's ambient of 0 0 0 comes out as white, while its emissive 0 0 0 below stays
    // black.
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    // Alpha 0.5 times 255 is 127.5, cut to 127, or 0x7F.
    EXPECT_EQ(m.DiffuseColor.color, 0x7FFF0000u);
    // 30 times 255 is 7650, or 0x1DE2, of which the low byte 0xE2 remains.
    EXPECT_EQ(m.SpecularColor.color, 0xE2FFFFFFu) << "30 taken as the alpha";
    EXPECT_FLOAT_EQ(m.Shininess, 0.25f);
    EXPECT_EQ(m.EmissiveColor.color, 0xFF000000u) << "no emission stays black";
    EXPECT_EQ(m.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_TRUE(m.getFlag(video::EMF_WIREFRAME));

    // The blender export ends inside its material after a unit whose
    // "colour_op replace" swallows the closing brace.
    const COgreMeshFileLoader::OgreMaterial& block = materials[1];
    EXPECT_EQ(std::string(block.Name.c_str()), "BlockMat");
    ASSERT_EQ(block.Techniques.size(), 1u);
    const COgreMeshFileLoader::OgrePass& pass = block.Techniques[0].Passes[0];
    EXPECT_EQ(pass.Material.DiffuseColor.color, 0xFFA3A3A3u);
    // 0.800000011920929 through the engine's decimal reader, times 255.
    const u32 grey = core::sat_cast<u32>(core::fast_atof("0.800000011920929") * 255.f) & 0xFF;
    EXPECT_EQ(pass.Material.AmbientColor.color, 0xFF000000u | grey << 16 | grey << 8 | grey);
    EXPECT_FLOAT_EQ(pass.Material.Shininess, 12.5f);
    EXPECT_EQ(std::string(pass.TextureFile.c_str()), "Wrinkles.jpg");
}

// With three vertices, the triangle 0, 1, 9 is dropped and 0, 1, 2 stays; a bad index costs its
// triangle, too many vertices cost the whole mesh.
TEST_F(Ogre, TrianglesPastTheVerticesAreLeftOutAndOversizedGeometryIsRefused)
{
    COgreMeshFileLoader loader(fs, driver);
    Dropper m(
        loadBytes(&loader, convert(positionsXml(3, {0, 1, 2, 0, 1, 9}), "[MeshSerializer_v1.40]", false), "few.mesh"));
    ASSERT_NE(m.mesh, nullptr);
    EXPECT_EQ(countsOf(m.mesh).triangles, 1u);
    EXPECT_FLOAT_EQ(m.mesh->getBoundingBox().MaxEdge.X, 2.f);
    // 70,000 vertices do not fit 16-bit indices.
    EXPECT_EQ(loadBytes(&loader, convert(positionsXml(70000, {0, 1, 2}), "[MeshSerializer_v1.40]", true), "big.mesh"),
              nullptr);
    EXPECT_TRUE(log.contains("more vertices than 16-bit indices reach"));
}

// The file's root element is also named "mesh", so the engine's XML loader accepts it, but finds
// none of its own buffers inside. The result is a mesh with no buffers, not null.
TEST_F(Ogre, AMeshXmlFallsToTheEngineXmlLoaderAsAnEmptyMesh)
{
    IAnimatedMesh* mesh = smgr->getMesh((OGRE + "/razor.mesh.xml").c_str());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
}
