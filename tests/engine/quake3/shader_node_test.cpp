// The shader node over a recording driver: stage textures and materials,
// render passes and depth writes, and the per-stage animation (texture
// matrices, colours, texture coordinates and deformations).

#include "Quake3TestSupport.h"

#include "ICameraSceneNode.h"
#include "SViewFrustum.h"
#include "quake3/CQ3LevelMesh.h"
#include "quake3/CQuake3ShaderSceneNode.h"

#include <cmath>

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;

namespace
{

// Copies each material before passing it on, so a test can check the materials of a draw in the
// order they were set.
struct MaterialDriver : public drvtest::RecordingDriver
{
    using RecordingDriver::RecordingDriver;
    void setMaterial(const video::SMaterial& material) override
    {
        Materials.push_back(material);
        RecordingDriver::setMaterial(material);
    }
    std::vector<video::SMaterial> Materials;
};

typedef CMeshBuffer<video::S3DVertex2TCoords> LevelBuffer;

//! A level buffer of count vertices in quads across the YZ plane, with
//! lightmap coordinates apart from the texture coordinates.
LevelBuffer* levelQuads(u32 count = 4)
{
    // The caller owns the returned reference and must drop it.
    LevelBuffer* b = new (EMH_DEFAULT) LevelBuffer();
    // Corners 0 and 1 are diagonal opposites, as are 2 and 3. The first quad is therefore centred
    // on (5, 20, 30), with half extents 1 along Y and 2 along Z.
    const f32 corners[4][2] = {{-1, -2}, {1, 2}, {-1, 2}, {1, -2}};
    for (u32 i = 0; i < count; ++i) {
        video::S3DVertex2TCoords v;
        // Each further group of four moves 10 along Z. With count 6, vertices 4 and 5 start a
        // second quad that is never completed.
        const f32 shift = static_cast<f32>(i / 4) * 10.f;
        v.Position = core::vector3df(5.f, 20.f + corners[i % 4][0], 30.f + corners[i % 4][1] + shift);
        v.Normal = core::vector3df(1, 0, 0);
        // Green depends on the index, so a colour copied from the wrong vertex shows up. Vertex 2
        // gets (200, 20, 20, 30).
        v.Color = video::SColor(200, 10 * i, 20, 30);
        v.TCoords = core::vector2df(0.25f * static_cast<f32>(i), 0.5f);
        v.TCoords2 = core::vector2df(0.75f, 0.125f * static_cast<f32>(i));
        b->Vertices.push_back(v);
    }
    // Only the first quad is indexed, whatever the count. The two triangles share the diagonal
    // from 0 to 1.
    for (u16 i : {0, 1, 2, 0, 3, 1})
        b->Indices.push_back(i);
    b->recalculateBoundingBox();
    return b;
}

class Quake3ShaderNode : public ::testing::Test
{
protected:
    // Gives each test its own temporary directory, file system, driver and scene. The working
    // directory moves there before the shader table is built, so relative names such as "t/a.tga"
    // resolve to files written by put().
    void SetUp() override
    {
        char tmpl[] = "/tmp/qbx-q3node-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // getcwd with a null buffer allocates the result, so it is copied and then freed. TearDown
        // needs the path to leave the directory again.
        char* cwd = getcwd(nullptr, 0);
        oldDir = cwd;
        std::free(cwd);
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) MaterialDriver(fs);
        smgr = new (EMH_DEFAULT) CSceneManager(driver, fs, nullptr, nullptr);
        ASSERT_TRUE(fs->changeWorkingDirectoryTo(dir.c_str()));
        level = new (EMH_DEFAULT) CQ3LevelMesh(fs, smgr);
        quad = levelQuads();
    }
    void TearDown() override
    {
        quad->drop();
        level->drop();
        smgr->drop();
        driver->drop();
        // The process leaves the temporary directory before it is deleted. The error_code overload
        // keeps a failed removal from throwing out of the teardown.
        fs->changeWorkingDirectoryTo(oldDir.c_str());
        fs->drop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void put(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    //! A node for the shader named name of the script text.
    CQuake3ShaderSceneNode* node(const std::string& script, const c8* name = "s/x/a", const IMeshBuffer* b = nullptr)
    {
        // A fresh table reads the script again; the node keeps the groups.
        level->drop();
        // Replacing the table leaves earlier nodes usable, so a test may call node() several times
        // with the same script and different shader names.
        level = new (EMH_DEFAULT) CQ3LevelMesh(fs, smgr);
        put("scripts/x.shader", script);
        const quake3::SShader* shader = level->getShader(name, false);
        EXPECT_NE(shader, nullptr) << name;
        // The caller gets a borrowed pointer: the scene holds the node until remove() or the end
        // of the test.
        return static_cast<CQuake3ShaderSceneNode*>(smgr->addQuake3SceneNode(b ? b : quad, shader));
    }
    //! Draws the node in a pass; the materials set come back.
    std::vector<video::SMaterial> draw(CQuake3ShaderSceneNode* n, E_SCENE_NODE_RENDER_PASS pass = ESNRP_SOLID)
    {
        // Only the materials of this call are returned, because the list is emptied first. The
        // pass must be set before render, which is called directly so that no other node in the
        // scene adds materials.
        driver->Materials.clear();
        smgr->setSceneNodeRenderPass(pass);
        n->render(nullptr);
        return driver->Materials;
    }

    vdrtest::LogRecorder log;
    std::string dir, oldDir;
    io::CFileSystem* fs = nullptr;
    MaterialDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    CQ3LevelMesh* level = nullptr;
    LevelBuffer* quad = nullptr;
};

} // namespace

// Runs a shader from the test corpus, which may be absent; then the test is skipped. The working
// directory moves to the corpus root so that the script and its textures are found, and TearDown
// moves it back.
TEST_F(Quake3ShaderNode, CorpusShaderDrawsAlphaTestedWithDepthWrite)
{
    const std::string root = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/MD3/q3root";
    if (!std::filesystem::exists(root + "/scripts/kt_kubalwagon.shader"))
        GTEST_SKIP() << "corpus absent: " << root;
    ASSERT_TRUE(fs->changeWorkingDirectoryTo(root.c_str()));
    const quake3::SShader* shader = level->getShader("models/mapobjects/kt_kubalwagon/euro_frnt_2", false);
    ASSERT_NE(shader, nullptr);
    auto* n = static_cast<CQuake3ShaderSceneNode*>(smgr->addQuake3SceneNode(quad, shader));
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->getName(), "models/mapobjects/kt_kubalwagon/euro_frnt_2");
    // There is one material for each variable group, not for each stage: group 0 is the name,
    // group 1 the shader's own settings and group 2 its first stage. That is why the stage tests
    // index from 2.
    EXPECT_EQ(n->getMaterialCount(), 3u);
    ASSERT_EQ(n->getStages()[2].Textures.size(), 1u);
    ASSERT_NE(n->getStages()[2].Textures[0], nullptr);
    EXPECT_TRUE(n->isTransparent());

    // The alpha-tested stage must keep writing depth even in the transparent pass, where a plain
    // stage does not.
    for (E_SCENE_NODE_RENDER_PASS pass : {ESNRP_SOLID, ESNRP_TRANSPARENT}) {
        const std::vector<video::SMaterial> m = draw(n, pass);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        EXPECT_EQ(m[0].Param1, 0.5f);
        EXPECT_TRUE(m[0].getFlag(video::EMF_ZWRITE_ENABLE));
        EXPECT_FALSE(m[0].getFlag(video::EMF_BACK_FACE_CULLING));
        EXPECT_FALSE(m[0].getFlag(video::EMF_LIGHTING));
        EXPECT_EQ(m[0].getTexture(0), n->getStages()[2].Textures[0]);
    }
    // rgbgen vertex: the level colours reach the drawn vertices.
    EXPECT_EQ(n->getDrawBuffer()->Vertices[1].Color.color, quad->Vertices[1].Color.color);
}

// The node takes over the buffer's centre as its position and stores the vertices relative to it.
// Vertex 0 at (5, 19, 28) minus the centre (5, 20, 30) gives (0, -1, -2).
TEST_F(Quake3ShaderNode, CloneCentresTheBufferOnTheNode)
{
    CQuake3ShaderSceneNode* n = node("s/x/a\n{\n{\nmap $lightmap\n}\n}\n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getPosition(), core::vector3df(5, 20, 30));
    EXPECT_EQ(n->getDrawBuffer()->Vertices[0].Position, core::vector3df(0, -1, -2));
    EXPECT_EQ(n->getSourceBuffer()->Vertices[0].Position, core::vector3df(0, -1, -2));
    // The level's vertex colour is not carried over by default: the draw buffer starts white, and
    // only an rgbgen changes it.
    EXPECT_EQ(n->getDrawBuffer()->Vertices[0].Color.color, 0xFFFFFFFFu);
    EXPECT_EQ(n->getBoundingBox(), core::aabbox3df(0, -1, -2, 0, 1, 2));
    EXPECT_EQ(n->getAutomaticCulling(), EAC_BOX);
    EXPECT_EQ(n->getParent(), smgr->getRootSceneNode());
    // "$lightmap" on a buffer without lightmap: one untextured stage.
    ASSERT_EQ(n->getStages()[2].Textures.size(), 1u);
    EXPECT_EQ(n->getStages()[2].Textures[0], nullptr);
    // Without a shader there is no node, and the caller gets null.
    EXPECT_EQ(smgr->addQuake3SceneNode(quad, nullptr), nullptr);
}

// Depth writes depend on both the pass and the stage: a plain stage writes in the solid pass, a
// blended one doesn't, and in the transparent pass a stage needs its own depthwrite.
TEST_F(Quake3ShaderNode, PassesAndDepthWrites)
{
    put("t/a.tga", tga(255, 0, 0));
    put("t/b.tga", tga(0, 255, 0));
    const std::string script = "s/x/a\n{\n{\nmap t/a.tga\n}\n{\nmap t/b.tga\nblendfunc add\n}\n}\n"
                               "s/x/trans\n{\nsurfaceparm trans\n{\nmap t/a.tga\n}\n}\n"
                               "s/x/dw\n{\ncull back\n{\nmap t/a.tga\n}\n{\nmap t/b.tga\ndepthwrite\n"
                               "depthfunc equal\n}\n}\n";
    CQuake3ShaderSceneNode* n = node(script);
    EXPECT_FALSE(n->isTransparent());
    std::vector<video::SMaterial> solid = draw(n, ESNRP_SOLID);
    ASSERT_EQ(solid.size(), 2u);
    EXPECT_TRUE(solid[0].getFlag(video::EMF_ZWRITE_ENABLE));
    EXPECT_FALSE(solid[1].getFlag(video::EMF_ZWRITE_ENABLE));
    EXPECT_EQ(solid[1].MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    // draw() does not empty Draws itself, so the count is checked right after the first draw,
    // before the second pass can add to it.
    EXPECT_EQ(driver->Draws.size(), 2u);
    std::vector<video::SMaterial> transparent = draw(n, ESNRP_TRANSPARENT);
    EXPECT_FALSE(transparent[0].getFlag(video::EMF_ZWRITE_ENABLE));
    EXPECT_FALSE(transparent[1].getFlag(video::EMF_ZWRITE_ENABLE));

    // One "surfaceparm trans" in group 1 makes the whole node transparent, although its stage has
    // no blendfunc. Above, an additive second stage alone did not.
    EXPECT_TRUE(node(script, "s/x/trans")->isTransparent());

    std::vector<video::SMaterial> dw = draw(node(script, "s/x/dw"), ESNRP_TRANSPARENT);
    ASSERT_EQ(dw.size(), 2u);
    EXPECT_TRUE(dw[1].getFlag(video::EMF_ZWRITE_ENABLE));
    // Depth functions belong to their stage: "equal" gives 2 here, while the first stage keeps the
    // default 3. The cull setting, in contrast, comes from group 1 and reaches the stages.
    EXPECT_EQ(dw[1].ZBufferFunc, 2u);
    EXPECT_EQ(dw[0].ZBufferFunc, 3u);
    EXPECT_TRUE(dw[0].getFlag(video::EMF_BACK_FACE_CULLING));
}

TEST_F(Quake3ShaderNode, StageTexturesWrapModesAndMaterials)
{
    put("t/a.tga", tga(255, 0, 0));
    put("t/b.tga", tga(0, 255, 0));
    const std::string script = "s/x/a\n{\n"
                               "{\nmap t/a.tga\nclampmap t/b.tga\n}\n"
                               "{\nanimmap 0 t/a.tga t/b.tga\n}\n"
                               "{\nanimmap 2 t/a.tga t/b.tga\n}\n"
                               "{\nclampmap t/b.tga\n}\n"
                               "{\nblendfunc add\n}\n}\n";
    CQuake3ShaderSceneNode* n = node(script);
    const auto& stages = n->getStages();
    // Five stages follow the name group and the shader's own group, so they have indices 2 to 6.
    ASSERT_EQ(stages.size(), 7u);
    // With both map and clampmap in one stage the first one counts, so the mode stays 0. The stage
    // with clampmap alone gets 1.
    EXPECT_EQ(stages[2].WrapMode, 0u);
    // A rate of 0 is replaced by a tiny positive one, so at 0.75 s this stage still shows frame 0.
    EXPECT_EQ(stages[3].FramesPerSecond, 0.0001f);
    EXPECT_EQ(stages[4].FramesPerSecond, 2.f);
    ASSERT_EQ(stages[4].Textures.size(), 2u);
    EXPECT_EQ(stages[5].WrapMode, 1u);
    EXPECT_TRUE(stages[6].Textures.empty());

    // At 0.75 s the two-frame rate shows frame 1; the clamped stage sets
    // its shared texture's wrap mode.
    n->OnAnimate(750);
    // Stage 6 has a blend function but no texture entry, so it is skipped and four of the five
    // stages draw. An entry that is null still draws, as "$lightmap" does in other tests.
    EXPECT_EQ(draw(n).size(), 4u);
    // 0.75 s at 2 frames per second is 1.5, cut down to frame 1.
    EXPECT_EQ(stages[4].FrameIndex, 1u);
    EXPECT_EQ(stages[5].Textures[0]->getWrapU(), video::ETWM_CLAMP_TO_EDGE);
    EXPECT_EQ(n->getMaterial(4).getTexture(0), stages[4].Textures[1]);
    // Frame 0 gives no texture; an index past the stages is the last stage.
    EXPECT_EQ(n->getMaterial(2).getTexture(0), nullptr);
    EXPECT_EQ(n->getMaterial(99).getTexture(0), nullptr);
}

TEST_F(Quake3ShaderNode, ShadersWithoutStagesAndForeignBuffersMakeEmptyNodes)
{
    // "noshader" has only its name group: no group 1 to read.
    CQuake3ShaderSceneNode* n =
        static_cast<CQuake3ShaderSceneNode*>(smgr->addQuake3SceneNode(quad, level->getShader("noshader")));
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->isTransparent());
    EXPECT_TRUE(draw(n).empty());
    EXPECT_EQ(n->getMaterialCount(), 1u);
    // There is no result to compare: the call only has to survive an index beyond the single
    // group.
    n->getMaterial(5);

    // The vertex type without lightmap coordinates can't be copied into the node's buffer. The
    // node is still made, but with nothing in its draw buffer, and drawing it must do no harm.
    CMeshBuffer<video::S3DVertex>* plain = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    plain->Vertices.push_back(video::S3DVertex());
    plain->Indices.push_back(0);
    CQuake3ShaderSceneNode* foreign = node("s/x/a\n{\n{\nmap $lightmap\n}\n}\n", "s/x/a", plain);
    EXPECT_EQ(foreign->getDrawBuffer()->Vertices.size(), 0u);
    EXPECT_EQ(foreign->getDrawBuffer()->Indices.size(), 0u);
    draw(foreign);
    plain->drop();

    // The node keeps the shader's groups after the table that held them.
    CQuake3ShaderSceneNode* kept = node("s/x/a\n{\n{\nmap $lightmap\nrgbgen identity\n}\n}\n");
    kept->grab();
    level->drop();
    // A new table takes the place of the dropped one, because TearDown drops level once more.
    level = new (EMH_DEFAULT) CQ3LevelMesh(fs, smgr);
    EXPECT_EQ(draw(kept).size(), 1u);
    kept->drop();
}

namespace
{

//! One stage's variables, run through animate at a time.
struct StageRun
{
    CQuake3ShaderSceneNode* node;
    core::matrix4 texture = core::matrix4();
    void run(u32 timeMs)
    {
        node->OnAnimate(timeMs);
        // Starting from identity keeps a matrix of an earlier run out of the next result, and lets
        // a test see whether animate touched it at all.
        texture.makeIdentity();
        node->animate(2, texture);
    }
};

} // namespace

TEST_F(Quake3ShaderNode, TextureMatricesFromTcmod)
{
    // Each row: the stage lines, the time, the expected matrix entries 0, 1,
    // 4, 5, 8, 9 and whether the identity flag stays.
    struct Row
    {
        const char* lines;
        u32 ms;
        f32 m[6];
        bool identity;
    };
    // Computed with the same float pi instead of written as 0 and 1, as the cosine of a quarter
    // turn is not exactly 0 in floats.
    const f32 c = std::cos(0.5f * core::PI), s = std::sin(0.5f * core::PI);
    // Scroll is rate times seconds: 0.5 and -0.25 over 2 s give offsets 1 and -0.5. Rotation keeps
    // the texture centre (0.5, 0.5) in place, so a quarter turn needs the offsets 1 and 0. Stretch
    // scales by the inverse of the wave: base 2 gives 0.5, and 0.5 - 0.5 * 0.5 = 0.25 recentres
    // it. In the combined row the scale also multiplies the offsets, giving 2 and 0.
    const Row rows[] = {
        {"tcmod scroll 0 0", 1000, {1, 0, 0, 1, 0, 0}, true},
        {"tcmod scroll 0.5 -0.25", 2000, {1, 0, 0, 1, 1, -0.5f}, false},
        {"tcmod scale 2 3", 0, {2, 0, 0, 3, 0, 0}, false},
        {"tcmod rotate 90", 1000, {c, s, -s, c, 0.5f * (s - c) + 0.5f, -0.5f * (s + c) + 0.5f}, false},
        {"tcmod stretch sin 2 0 0 1", 0, {0.5f, 0, 0, 0.5f, 0.25f, 0.25f}, false},
        // (scale)·(rotation): the scale applies to the rotation's columns.
        {"tcmod scale 2 3\ntcmod rotate 90",
         1000,
         {2 * c, 3 * s, -2 * s, 3 * c, 2 * (0.5f * (s - c) + 0.5f), 3 * (-0.5f * (s + c) + 0.5f)},
         false},
        {"rgbgen scroll 1 1", 1000, {1, 0, 0, 1, 0, 0}, true},
        {"tcmod turb sin 0 1 0 1", 500, {1, 0, 0, 1, 0, 0}, true},
    };
    for (const Row& row : rows) {
        StageRun r{node(std::string("s/x/a\n{\n{\n") + row.lines + "\n}\n}\n")};
        r.run(row.ms);
        const core::matrix4& m = r.texture;
        EXPECT_EQ(m.hasIdentityFlag(), row.identity) << row.lines;
        // Entries 0, 1, 4 and 5 hold the scale and rotation, while 8 and 9 hold the offset for u
        // and v.
        const u32 at[6] = {0, 1, 4, 5, 8, 9};
        for (u32 k = 0; k < 6; ++k)
            EXPECT_NEAR(m[at[k]], row.m[k], 1e-5f) << row.lines << " entry " << at[k];
        r.node->remove();
    }
}

TEST_F(Quake3ShaderNode, ColoursAndTextureCoordinates)
{
    struct Row
    {
        const char* lines;
        u32 colour;
        bool lightmapCoords;
    };
    // A wave value fills all four channels, alpha included: 0.5 * 255 = 127.5 is cut to 127, or
    // 0x7F. Values outside 0 to 1 are clamped, so -1 gives 0 and a huge base gives white, while a
    // huge base with a huge amplitude must end as 0. Of two tcgen lines the later one wins.
    const Row rows[] = {
        {"", 0xFFFFFFFFu, false},
        {"rgbgen wave sin 0.5 0 0 1", 0x7F7F7F7Fu, false},
        {"rgbgen wave square 1 0 0 1", 0xFFFFFFFFu, false},
        {"rgbgen wave sin -1 0 0 1", 0u, false},
        {"rgbgen wave sin 1.0e99 0 0 1", 0xFFFFFFFFu, false},
        {"rgbgen wave sin 1.0e99 1.0e99 0 1", 0u, false},
        {"rgbgen vertex", 0xC8140014u, false},
        {"map $lightmap", 0xFFFFFFFFu, true},
        {"tcgen lightmap\ntcgen texture", 0xFFFFFFFFu, false},
        {"tcgen environment", 0xFFFFFFFFu, false},
    };
    for (const Row& row : rows) {
        StageRun r{node(std::string("s/x/a\n{\n{\n") + row.lines + "\n}\n}\n")};
        r.run(0);
        const auto& v = r.node->getDrawBuffer()->Vertices;
        const auto& src = r.node->getSourceBuffer()->Vertices;
        // 0xC8140014 is only a marker for "take the source colour", not a colour that is expected:
        // vertex 2 really has blue 30, so the value is read from the source buffer.
        EXPECT_EQ(v[2].Color.color, row.colour == 0xC8140014u ? src[2].Color.color : row.colour) << row.lines;
        EXPECT_EQ(v[2].TCoords, row.lightmapCoords ? src[2].TCoords2 : src[2].TCoords) << row.lines;
        r.node->remove();
    }

    // An rgbgen colours the buffer for later stages and frames.
    StageRun r{node("s/x/a\n{\n{\nrgbgen wave sin 0.5 0 0 1\n}\n{\nmap $lightmap\n}\n}\n")};
    r.run(0);
    r.node->animate(3, r.texture);
    EXPECT_EQ(r.node->getDrawBuffer()->Vertices[0].Color.color, 0x7F7F7F7Fu);
}

TEST_F(Quake3ShaderNode, DeformationsStartFromTheSourceEveryTime)
{
    const quake3::SModifierFunction reference;
    // Vertex 0 lies at (0, -1, -2) in the source, a sum of -3. At 0.25 s the phase is 0.25 - 0.03
    // = 0.22, and 2 * sin(2 * pi * 0.22) is about 1.965. Subtracting the floor keeps the phase in
    // 0 to 1 for negative sums too.
    auto expectedWave = [&](const core::vector3df& p, f32 t) {
        // deformvertexes wave 100 sin 0 2 0 1: the phase grows by the
        // coordinate sum over the spread.
        const f32 x = (t + (p.X + p.Y + p.Z) / 100.f) * 1.f;
        return 2.f * static_cast<f32>(std::sin(2.0 * core::PI64 * (x - std::floor(x))));
    };
    StageRun r{node("s/x/a\n{\n{\ndeformvertexes wave 100 sin 0 2 0 1\n}\n}\n")};
    // The same time is run three times: a deformation built on the previous result would move the
    // vertices twice as far on the second pass. The normals point along X, so Y must stay exact.
    for (int frame = 0; frame < 3; ++frame) {
        r.run(250);
        const auto& v = r.node->getDrawBuffer()->Vertices;
        const auto& src = r.node->getSourceBuffer()->Vertices;
        for (u32 i = 0; i < v.size(); ++i) {
            const f32 d = expectedWave(src[i].Position, 0.25f);
            EXPECT_NEAR(v[i].Position.X, src[i].Position.X + d, 1e-4f) << "frame " << frame;
            EXPECT_EQ(v[i].Position.Y, src[i].Position.Y);
        }
    }
    r.node->remove();

    // A spread of 0 moves all vertices alike; nothing turns into NaN.
    StageRun z{node("s/x/a\n{\n{\ndeformvertexes wave 0 sin 1 2 0 1\n}\n}\n")};
    // At time 0 the sine is 0, which leaves the base of 1 as the whole shift. The source X is 0,
    // so the result is exactly 1.
    z.run(0);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(z.node->getDrawBuffer()->Vertices[i].Position.X, 1.f);
    z.node->remove();

    StageRun b{node("s/x/a\n{\n{\ndeformvertexes bulge 0 3 1\n}\n}\n")};
    b.run(0);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(b.node->getDrawBuffer()->Vertices[i].Position.X));
    b.node->remove();
}

TEST_F(Quake3ShaderNode, AutospriteTurnsWholeQuadsToTheCamera)
{
    // The box spans all six vertices, Z 28 to 42, so the node sits at Z 35 and not at the first
    // quad's own centre. That quad's centre is then (0, 0, -5) in the node's space, which a sprite
    // turned about the node's origin would miss.
    LevelBuffer* six = levelQuads(6);
    StageRun r{node("s/x/a\n{\n{\ndeformvertexes autosprite\n}\n}\n", "s/x/a", six)};
    const std::vector<core::vector3df> before = {r.node->getDrawBuffer()->Vertices[0].Position,
                                                 r.node->getDrawBuffer()->Vertices[4].Position};
    // Without a camera nothing moves.
    r.run(0);
    EXPECT_EQ(r.node->getDrawBuffer()->Vertices[0].Position, before[0]);

    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    smgr->setActiveCamera(camera);
    // No scene draw runs here, so the camera is animated and registered by hand before its view
    // matrix is used.
    camera->OnAnimate(0);
    camera->OnRegisterSceneNode();
    r.run(0);
    // The first quad, centred on its box (w 2 along Z, h 1 along Y), spans
    // the view's right and up axes (the camera looks along Z); the two
    // vertices of the partial quad stay.
    const core::matrix4& view = camera->getViewFrustum()->Matrices[SViewFrustum::VFM_VIEW];
    // Vectors multiply the matrix from the left, so the camera's axes are its columns: entries 0,
    // 4, 8 for right and 1, 5, 9 for up.
    const core::vector3df right(view[0], view[4], view[8]);
    const core::vector3df up(view[1], view[5], view[9]);
    EXPECT_NEAR(std::fabs(right.X), 1.f, 1e-4f);
    EXPECT_NEAR(up.Y, 1.f, 1e-4f);
    const auto& v = r.node->getDrawBuffer()->Vertices;
    const auto& src = r.node->getSourceBuffer()->Vertices;
    // The box starts from a real vertex, since a default box would bring in points that are not
    // part of the quad.
    core::aabbox3df box(src[0].Position);
    for (u32 k = 1; k < 4; ++k)
        box.addInternalPoint(src[k].Position);
    const core::vector3df c = box.getCenter();
    // The longer half extent, 2, goes along right and the shorter, 1, along up. Vertices 0 and 1
    // stay opposite corners, so the unchanged indices still cover the quad.
    const core::vector3df expected[4] = {c + right * 2 + up, c - right * 2 - up, c + right * 2 - up,
                                         c - right * 2 + up};
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_TRUE(v[k].Position.equals(expected[k], 1e-4f)) << k;
        EXPECT_NEAR(std::fabs(v[k].Normal.Z), 1.f, 1e-4f);
    }
    EXPECT_EQ(v[4].Position, before[1]);
    EXPECT_EQ(v[5].Position, src[5].Position);
    six->drop();
}
