// Ogre meshes: the sample ".mesh.xml" files converted here to binary
// versions 1.30 and 1.40 in both byte orders, the samples' own 1.8 files,
// and material scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LoaderTestSupport.h"
#include "fast_atof.h"
#include "loaders/COgreMeshFileLoader.h"

using namespace loader_test;

namespace
{

const std::string OGRE = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/Ogre/OgreSDK";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

//! One tag of the XML text: its name (with a leading '/' for an end tag) and
//! attributes.
struct Tag
{
    std::string name;
    std::map<std::string, std::string> attributes;
};

std::vector<Tag> tags(const std::string& xml)
{
    std::vector<Tag> out;
    size_t p = 0;
    while ((p = xml.find('<', p)) != std::string::npos) {
        const size_t end = xml.find('>', p);
        if (end == std::string::npos)
            break;
        const std::string body = xml.substr(p + 1, end - p - 1);
        p = end + 1;
        if (body.empty() || body[0] == '?' || body[0] == '!')
            continue;
        Tag tag;
        size_t i = 0;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/')
            ++i;
        tag.name = body.substr(0, i ? i : 1);
        if (body[0] == '/')
            tag.name = "/" + body.substr(1);
        while (true) {
            const size_t eq = body.find('=', i);
            if (eq == std::string::npos)
                break;
            size_t k = eq;
            while (k > 0 && std::isspace(static_cast<unsigned char>(body[k - 1])))
                --k;
            size_t s = k;
            while (s > 0 && !std::isspace(static_cast<unsigned char>(body[s - 1])))
                --s;
            const size_t q1 = body.find('"', eq);
            const size_t q2 = body.find('"', q1 + 1);
            tag.attributes[body.substr(s, k - s)] = body.substr(q1 + 1, q2 - q1 - 1);
            i = q2 + 1;
        }
        out.push_back(tag);
        if (!body.empty() && body.back() == '/')
            out.push_back({"/" + tag.name, {}});
    }
    return out;
}

//! Writes fields in one byte order.
struct Writer
{
    bool big;
    std::string s;
    void w16(u32 v)
    {
        const char a = static_cast<char>(v), b = static_cast<char>(v >> 8);
        s += big ? std::string{b, a} : std::string{a, b};
    }
    void w32(u32 v)
    {
        if (big) {
            w16(v >> 16);
            w16(v);
        } else {
            w16(v);
            w16(v >> 16);
        }
    }
    void wf(float f)
    {
        u32 v;
        std::memcpy(&v, &f, 4);
        w32(v);
    }
    void chunk(u32 id, const std::string& body)
    {
        w16(id);
        w32(static_cast<u32>(6 + body.size()));
        s += body;
    }
};

struct XmlBuffer
{
    bool positions = false, normals = false;
    int texcoords = 0;
    std::vector<f32> values;
};

//! The geometry chunk of one <geometry> or <sharedgeometry> element.
std::string geometryChunk(bool big, int vertexCount, const std::vector<XmlBuffer>& buffers)
{
    Writer declaration{big, ""};
    for (size_t b = 0; b < buffers.size(); ++b) {
        u32 offset = 0;
        auto element = [&](u32 type, u32 semantic, u32 size, u32 index) {
            Writer e{big, ""};
            for (u32 v : {static_cast<u32>(b), type, semantic, offset, index})
                e.w16(v);
            declaration.chunk(0x5110, e.s);
            offset += size;
        };
        if (buffers[b].positions)
            element(2, 1, 12, 0);
        if (buffers[b].normals)
            element(2, 4, 12, 0);
        for (int t = 0; t < buffers[b].texcoords; ++t)
            element(1, 7, 8, static_cast<u32>(t));
    }
    Writer body{big, ""};
    body.w32(static_cast<u32>(vertexCount));
    body.chunk(0x5100, declaration.s);
    for (size_t b = 0; b < buffers.size(); ++b) {
        const u32 size = (buffers[b].positions ? 12 : 0) + (buffers[b].normals ? 12 : 0) + 8 * buffers[b].texcoords;
        Writer vb{big, ""};
        vb.w16(static_cast<u32>(b));
        vb.w16(size);
        Writer data{big, ""};
        for (f32 f : buffers[b].values)
            data.wf(f);
        vb.chunk(0x5210, data.s);
        body.chunk(0x5200, vb.s);
    }
    Writer g{big, ""};
    g.chunk(0x5000, body.s);
    return g.s;
}

//! The binary form of a ".mesh.xml" file.
std::string convert(const std::string& xml, const std::string& version, bool big)
{
    const std::vector<Tag> all = tags(xml);
    std::string meshBody(1, '\0'); // not skeletal
    std::string submeshes;
    size_t i = 0;
    auto geometry = [&](int vertexCount) {
        std::vector<XmlBuffer> buffers;
        for (++i; i < all.size() && all[i].name != "/geometry" && all[i].name != "/sharedgeometry"; ++i) {
            const Tag& t = all[i];
            if (t.name == "vertexbuffer") {
                XmlBuffer b;
                b.positions = t.attributes.count("positions") && t.attributes.at("positions") == "true";
                b.normals = t.attributes.count("normals") && t.attributes.at("normals") == "true";
                b.texcoords = t.attributes.count("texture_coords") ? std::stoi(t.attributes.at("texture_coords")) : 0;
                buffers.push_back(b);
            } else if (t.name == "position" || t.name == "normal") {
                for (const char* a : {"x", "y", "z"})
                    buffers.back().values.push_back(std::stof(t.attributes.at(a)));
            } else if (t.name == "texcoord") {
                for (const char* a : {"u", "v"})
                    buffers.back().values.push_back(std::stof(t.attributes.at(a)));
            }
        }
        return geometryChunk(big, vertexCount, buffers);
    };
    for (; i < all.size(); ++i) {
        const Tag& t = all[i];
        if (t.name == "sharedgeometry") {
            meshBody += geometry(std::stoi(t.attributes.at("vertexcount")));
        } else if (t.name == "submesh") {
            const bool shared = t.attributes.at("usesharedvertices") == "true";
            std::vector<u32> faces;
            std::string own;
            for (++i; i < all.size() && all[i].name != "/submesh"; ++i) {
                if (all[i].name == "face")
                    for (const char* a : {"v1", "v2", "v3"})
                        faces.push_back(static_cast<u32>(std::stoul(all[i].attributes.at(a))));
                else if (all[i].name == "geometry")
                    own = geometry(std::stoi(all[i].attributes.at("vertexcount")));
            }
            Writer sub{big, t.attributes.at("material") + "\n"};
            sub.s += shared ? '\1' : '\0';
            sub.w32(static_cast<u32>(faces.size()));
            sub.s += '\0';
            for (u32 f : faces)
                sub.w16(f);
            sub.s += own;
            Writer op{big, ""};
            op.w16(4);
            sub.chunk(0x4010, op.s);
            Writer c{big, ""};
            c.chunk(0x4000, sub.s);
            submeshes += c.s;
        }
    }
    meshBody += submeshes;
    Writer file{big, ""};
    file.w16(0x1000);
    file.s += version + "\n";
    file.chunk(0x3000, meshBody);
    return file.s;
}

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

TEST_F(Ogre, ConvertedSamplesGiveTheSameBuffersInBothByteOrders)
{
    struct Sample
    {
        const char* name;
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
        for (const std::string& b : buffers)
            EXPECT_TRUE(b == buffers[0]) << s.name;
    }
    // The samples' own files are version 1.8.
    for (const char* name : {"fish.mesh", "razor.mesh", "ninja.mesh"})
        EXPECT_EQ(loadWith(&loader, fs, OGRE + "/" + name), nullptr) << name;
}

TEST_F(Ogre, TheScriptBesideTheMeshGivesItsTexture)
{
    write("fish.material", readFile(OGRE + "/Scene.material"));
    write("fish.jpg", readFile(OGRE + "/fish.jpg"));
    write("fish.mesh", convert(readFile(OGRE + "/fish.mesh.xml"), "[MeshSerializer_v1.40]", false));
    IAnimatedMesh* mesh = load("fish.mesh");
    ASSERT_NE(mesh, nullptr);
    video::ITexture* texture = mesh->getMeshBuffer(0)->getMaterial().getTexture(0);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(std::string(texture->getName().c_str()).find("fish.jpg"), std::string::npos);
}

TEST_F(Ogre, DamagedFilesGiveNull)
{
    COgreMeshFileLoader loader(fs, driver);
    const std::string good = convert(readFile(OGRE + "/razor.mesh.xml"), "[MeshSerializer_v1.40]", false);
    const size_t meshChunk = 2 + std::string("[MeshSerializer_v1.40]\n").size();
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string shortChunk = good, pastEnd = good, cut = good;
    shortChunk[meshChunk + 2] = 5;
    shortChunk[meshChunk + 3] = shortChunk[meshChunk + 4] = shortChunk[meshChunk + 5] = 0;
    pastEnd[meshChunk + 5] = 0x7F;
    cut.resize(good.size() - 100);
    const Case cases[] = {{"a chunk shorter than its header", shortChunk},
                          {"a chunk past the end", pastEnd},
                          {"the data cut short", cut},
                          {"a version without its line feed", std::string("\x00\x10[MeshSerializer_v1.40]", 24)},
                          {"a version with a trailing blank", std::string("\x00\x10[MeshSerializer_v1.40] \n", 26)},
                          {"another marker", std::string("\x10\x10[MeshSerializer_v1.40]\n", 25)}};
    for (const Case& c : cases)
        EXPECT_EQ(loadBytes(&loader, c.bytes, "bad.mesh"), nullptr) << c.what;
    // A file that ends after its version is an empty mesh.
    Dropper empty(loadBytes(&loader, std::string("\x00\x10[MeshSerializer_v1.30]\n", 25), "empty.mesh"));
    ASSERT_NE(empty.mesh, nullptr);
    EXPECT_EQ(empty.mesh->getMeshBufferCount(), 0u);
}

TEST_F(Ogre, MaterialScriptsReadTheirColoursAndStopAtTheEnd)
{
    const std::string script =
        "// a comment first\n"
        "material Red\n{\n technique\n {\n  pass\n  {\n"
        "   ambient 0 0 0\n   diffuse 1 0 0 0.5\n   specular 1 1 1 30\n   0.25\n   emissive 0 0 0\n"
        "   scene_blend add\n   polygon_mode points\n  }\n }\n technique named\n {\n }\n}\n";
    write("red.material", script);
    write("red.mesh", std::string("\x00\x10[MeshSerializer_v1.30]\n", 25));
    write("blockmat.material", readFile(std::string(QBX_TESTDATA) + "/meshes/models/Ogre/TheThing/BlockMat.material"));
    write("blockmat.mesh", std::string("\x00\x10[MeshSerializer_v1.30]\n", 25));
    COgreMeshFileLoader loader(fs, driver);
    Dropper a(loadWith(&loader, fs, path("red.mesh")));
    Dropper b(loadWith(&loader, fs, path("blockmat.mesh")));
    const auto& materials = loader.getMaterials();
    ASSERT_EQ(materials.size(), 2u);
    const COgreMeshFileLoader::OgreMaterial& red = materials[0];
    EXPECT_EQ(std::string(red.Name.c_str()), "Red");
    ASSERT_EQ(red.Techniques.size(), 2u);
    EXPECT_EQ(std::string(red.Techniques[0].Name.c_str()), "1");
    EXPECT_EQ(std::string(red.Techniques[1].Name.c_str()), "named");
    ASSERT_EQ(red.Techniques[0].Passes.size(), 1u);
    const video::SMaterial& m = red.Techniques[0].Passes[0].Material;
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.DiffuseColor.color, 0x7FFF0000u);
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

namespace
{

//! A ".mesh.xml" of one sub-mesh with its own positions and the faces given.
std::string positionsXml(int vertices, const std::vector<int>& faces)
{
    std::string xml = "<mesh><submeshes><submesh material=\"m\" usesharedvertices=\"false\"><faces>";
    for (size_t i = 0; i + 2 < faces.size(); i += 3)
        xml += "<face v1=\"" + std::to_string(faces[i]) + "\" v2=\"" + std::to_string(faces[i + 1]) + "\" v3=\"" +
               std::to_string(faces[i + 2]) + "\"/>";
    xml += "</faces><geometry vertexcount=\"" + std::to_string(vertices) + "\"><vertexbuffer positions=\"true\">";
    for (int v = 0; v < vertices; ++v)
        xml += "<vertex><position x=\"" + std::to_string(v) + "\" y=\"1\" z=\"2\"/></vertex>";
    return xml + "</vertexbuffer></geometry></submesh></submeshes></mesh>";
}

} // namespace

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

TEST_F(Ogre, AMeshXmlFallsToTheEngineXmlLoaderAsAnEmptyMesh)
{
    IAnimatedMesh* mesh = smgr->getMesh((OGRE + "/razor.mesh.xml").c_str());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
}
