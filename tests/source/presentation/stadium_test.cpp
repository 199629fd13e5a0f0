// The stadium and its field markers on the GL driver under Xvfb: a synthetic
// stadium file with the scrimmage and first-down lines, the rings and their
// arrows, the ball shadow and one route drawn against its reference picture;
// the markers' meshes, materials and shadow scales; what a missing file or
// texture leaves out. Each device test runs in its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "lib/bdaewriter/Bdae.h"
#include "presentation/Camera.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "presentation/Hud.h"
#include "ICameraSceneNode.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "OwnProcess.h"
#include "match/Player.h"
#include "presentation/SceneHelper.h"
#include "presentation/Stadium.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "TestAppFolder.h"

namespace
{
using namespace vdr;
using core::vector3df;
using scene::ISceneNode;

//! A 60 x 120 m grass field with the goal posts, the roof and the logo board.
std::string stadiumScene()
{
    // The field is one quad whose 12 indices list its two triangles in both windings, so it shows
    // from above and below. The board reuses that geometry at a hundredth of its size, one unit
    // under the grass, but with a material of its own, so a logo put on it can be told from the
    // grass. The two posts and the roof are empty nodes: the tests look only at their visibility.
    return R"({ version "0,0,0,257"
  images [ { id "grass" fileName "grass.png" } ]
  effects [ { id "fxGrass" diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1
              textureSlots [0] images [0] } ]
  materials [ { id "grassMat" effect 0 } { id "logoMat" effect 0 } ]
  geometries [ { id "field" mesh { boundingBox [-3000 0 -6000 3000 0 6000]
      buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 12
                  indices [0 1 2 0 2 3 0 2 1 0 3 2] lastVertex 3 } ]
      streams [ { count 12 values [-3000 0 -6000  3000 0 -6000  3000 0 6000  -3000 0 6000] }
                { count 12 values [0 1 0  0 1 0  0 1 0  0 1 0] }
                { count 8 values [0 0  1 0  1 1  0 1] } ] } } ]
  visualScenes [ { id "vs" name "Stadium" nodes [
    { uid "field" name "field" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 3 instance { reference "#field" materials [ { index 0 } ] } } ] }
    { uid "poto_nord" name "poto_nord" position [0 0 -5000] rotation [0 0 0 1] scale [1 1 1] }
    { uid "poto_sud" name "poto_sud" position [0 0 5000] rotation [0 0 0 1] scale [1 1 1] }
    { uid "sector03" name "sector03" rotation [0 0 0 1] scale [1 1 1] }
    { uid "teamlogo" name "teamlogo" position [0 -1 0] rotation [0 0 0 1] scale [0.01 1 0.01]
      instances [ { type 3 instance { reference "#field" materials [ { index 1 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
}

// Runs the ImageMagick command line tool through the shell, so colours and draw instructions need
// their single quotes. The assertion returns from this helper alone: a failed conversion is
// reported as a fatal failure, but the caller carries on.
void convert(const std::string& args)
{
    const std::string cmd = "convert " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

//! A device over a folder with the stadium file and, unless asked otherwise,
//! every marker texture; the line colours of the table; a camera high over
//! the field looking down it.
struct StadiumStage
{
    // Constructors can't use the ASSERT macros, so problems are reported with EXPECT and a missing
    // device ends the setup early. That leaves device, smgr and camera null, which is why each
    // test asserts the device before it touches anything else.
    explicit StadiumStage(bool textures = true)
    {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_TRUE(bdae::write(stadiumScene(), image, error)) << error;
        folder.write("stadium_test.bdae", std::vector<unsigned char>(image.bytes.begin(), image.bytes.end()));
        // Written even when the marker textures are left out, so the stadium file keeps its own
        // image in both setups.
        convert("-size 16x16 xc:'#206020' PNG32:" + folder.path("grass.png"));
        if (textures) {
            // Red equal to blue: the pictures read the same whichever way a
            // loader orders those two channels.
            const char* pictures[8][2] = {{"blue_indicator_circle.tga", "#ff40ff"},
                                          {"blue_indicator_circle2.tga", "#a020a0"},
                                          {"neutral_indicator_circle.tga", "#f0f0f0"},
                                          {"target.tga", "#202020"},
                                          {"arrow.tga", "#ffe0ff"},
                                          {"arrow2.tga", "#c0c0c0"},
                                          {"redArrowHead.tga", "#ff80ff"},
                                          {"blueArrowHead.tga", "#808080"}};
            // The first four entries, the rings, are drawn as discs and the last four as triangles
            // with their tip at the bottom edge, so a wrongly turned arrow changes the picture.
            // Order in the table therefore decides the shape.
            for (int i = 0; i < 8; ++i) {
                const std::string shape = i < 4 ? "-draw 'circle 32,32 32,6' -fill none -draw 'circle 32,32 32,20' "
                                                : "-draw 'polygon 32,63 8,8 56,8' ";
                convert(std::string("-size 64x64 xc:none -fill '") + pictures[i][1] + "' " + shape +
                        folder.path(pictures[i][0]));
            }
            convert("-size 64x64 xc:none -fill '#000000c0' -draw 'circle 32,32 32,4' " + folder.path("shadow.tga"));
        }
        lineColours();
        device = glpix::gameDevice();
        if (!device)
            return;
        // The application only borrows this pointer; the stage keeps the reference and gives it up
        // in its destructor.
        Application::GetInstance()->m_device = device;
        smgr = device->getSceneManager();
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 2600, -1800), vector3df(0, 0, 400));
        // The field's far corners are about 8760 units from the camera (3000 across, 2615 down,
        // 7800 along), so this far plane keeps the whole field in view.
        camera->setFarValue(20000);
        smgr->setActiveCamera(camera);
    }
    ~StadiumStage()
    {
        // Cleared before the drop, so the application never holds a pointer to a released device.
        // The destructor copes with a stage whose device was never made.
        Application::GetInstance()->m_device = nullptr;
        if (device)
            device->drop();
    }
    //! Row 3 the scrimmage line (translucent blue), row 1 the first down
    //! (opaque yellow). Loading the match's tables replaces them: set again after.
    static void lineColours()
    {
        setColor(3, 0xC0, 0x30, 0x60, 0xFF);
        setColor(1, 0xFF, 0xFF, 0xE0, 0x20);
    }
    // Writes into the global colour table in place. The alpha also decides how a line is drawn:
    // 0xC0 gives a transparent material and 0xFF a solid one, as the material checks further down
    // expect.
    static void setColor(int row, uint8_t a, uint8_t r, uint8_t g, uint8_t b)
    {
        Structs::Color& c = Arrays::PathsColor::members[row];
        c.alpha = a;
        c.red = r;
        c.green = g;
        c.blue = b;
    }
    glpix::Frame draw()
    {
        smgr->update(0);
        device->getVideoDriver()->beginScene(true, true, video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        // The pixels are read before endScene, since a buffer swap may leave the back buffer's
        // contents undefined.
        glpix::Frame f = glpix::readFrame();
        device->getVideoDriver()->endScene();
        return f;
    }

    TestAppFolder folder;
    VideruroDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
};

// The cast is unchecked, so the node must really be a mesh node. A null node or a node without a
// mesh gives null, and the returned buffer still belongs to the mesh.
const scene::IMeshBuffer* bufferOf(ISceneNode* node)
{
    scene::IMeshSceneNode* m = static_cast<scene::IMeshSceneNode*>(node);
    return m && m->getMesh() ? m->getMesh()->getMeshBuffer(0u) : nullptr;
}

//! One play call's commands, in stored order: (type, parameters).
void setCommands(Structs::PlayCall& call, const std::vector<std::pair<int16_t, std::vector<float>>>& commands)
{
    // Has to come before the new arrays are stored; run afterwards it would act on the commands
    // just set instead of the old ones.
    call.finalize();
    call.commandCount = static_cast<uint32_t>(commands.size());
    call.commands = commands.empty() ? nullptr : new Structs::Command[commands.size()];
    for (size_t i = 0; i < commands.size(); ++i) {
        Structs::Command& c = call.commands[i];
        c.type = commands[i].first;
        c.argCount = static_cast<uint32_t>(commands[i].second.size());
        // At least one float is allocated, so a command without parameters still gets an array of
        // usable size.
        c.args = new float[c.argCount ? c.argCount : 1];
        for (uint32_t k = 0; k < c.argCount; ++k)
            c.args[k] = commands[i].second[k];
    }
}

//! A headless match of teams 0 and 1, the home team on offence.
void homeOnOffence(HeadlessTeams& match)
{
    // A fatal failure in here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    std::string error;
    ASSERT_TRUE(match.Build(0, 1, 0, error)) << error;
    match.gm->m_offence = 0;
    match.gm->m_defence = 1;
}

//! Formation 0, play 1 for the home offence: only the first eligible wide
//! receiver runs the given commands; every other post has none. The
//! receiver's slot.
int onlyRoute(HeadlessTeams& match, const std::vector<std::pair<int16_t, std::vector<float>>>& commands)
{
    // EXPECT is used because a function that returns a value can't use ASSERT. If no post
    // qualifies the result is -1, which callers must check before using it as an index.
    EXPECT_TRUE(match.SetupPlay(0, 1, 20, 1));
    Structs::Formation& f = Arrays::Playbook::members[0];
    int slot = -1;
    for (uint32_t w = 0; w < f.postCount && w < 11; ++w) {
        Player* p = match.home->GetPlayListPlayer(static_cast<int32_t>(w));
        const bool chosen = slot < 0 && p && p->IsValidReceiverRole() && p->IsRole(Player::ROLE_WR);
        if (chosen)
            slot = static_cast<int>(w);
        // Play 1 is the second entry, so a post with fewer than two calls is skipped. The other
        // posts get an empty list, which keeps their stored routes out of the picture. This edits
        // the shared playbook, one reason for the separate process.
        if (f.posts[w].playCallCount > 1)
            setCommands(f.posts[w].playCalls[1],
                        chosen ? commands : std::vector<std::pair<int16_t, std::vector<float>>>());
    }
    return slot;
}

TEST(StadiumPixels, LinesRingsArrowsShadowAndOneRoute)
{
    inOwnProcess([] {
        // Declared first and so destroyed last: the stadium and the match go before the stage
        // drops the device they use.
        StadiumStage s;
        ASSERT_NE(s.device, nullptr);
        HeadlessTeams match;
        ASSERT_NO_FATAL_FAILURE(homeOnOffence(match));
        StadiumStage::lineColours();
        Stadium stadium;
        ASSERT_TRUE(stadium.Load("stadium_test.bdae", s.smgr->getRootSceneNode()));
        stadium.ShowScrimmageLine(true, 0);
        stadium.ShowFirstDownLine(true, 914.4f);
        stadium.ShowSelector(0, true, vector3df(-700, 0, -400));
        stadium.ShowSelector(1, true, vector3df(700, 0, -400));
        stadium.ShowSelector(2, true, vector3df(0, 0, 1300));
        stadium.ShowSelector(3, true, vector3df(-1200, 0, 1500));
        stadium.ShowPlayerArrow(true, true, vector3df(1, 0, 1));
        stadium.ShowPlayerArrow(true, false, vector3df(0, 0, -1));
        // At height 250 the shadow is still at full size, as the scale table in the next test
        // shows.
        stadium.ShowBallShadow(true, core::matrix4(), true, vector3df(300, 250, 500));
        // A zone, then a cut and a run: two segments and an arrow head.
        ASSERT_GE(onlyRoute(match, {{1, {600, 1400}}, {14, {0, 800}}, {2, {900, 500, 150}}}), 0);
        // Commands run from the last stored to the first: here the zone (type 2), the cut (type
        // 14) and finally the run (type 1) to (600, 1400). Because the route doesn't end on the
        // zone, it gets an arrow head. The last argument attaches the paths to the scene at once.
        stadium.CreateOffencePaths(0, 1, true);
        glpix::expectMatchesReference(s.draw(), "stadium_markers", 12, "presentation");
        stadium.Unload(true);
        match.Destroy();
    });
}

TEST(StadiumMarkers, MeshesMaterialsAndTheShowingRules)
{
    inOwnProcess([] {
        StadiumStage s;
        ASSERT_NE(s.device, nullptr);
        Stadium stadium;
        ASSERT_TRUE(stadium.Load("stadium_test.bdae", s.smgr->getRootSceneNode()));
        ISceneNode* root = stadium.m_pRoot;
        // The root is lowered by 15, and marker positions are relative to it. The field thus lies
        // at world height -15, a line at 6 - 15 = -9 and a ring at 12 - 15 = -3, so the markers
        // stay above the grass.
        EXPECT_EQ(root->getPosition(), vector3df(0, -15, 0));

        // The lines: the full width at height 6, translucent blue of type
        // 14; the opaque first-down line keeps the solid default.
        ASSERT_EQ(stadium.m_pScrimmageLine->getChildren().size(), 1u);
        ISceneNode* line = *stadium.m_pScrimmageLine->getChildren().begin();
        const scene::IMeshBuffer* b = bufferOf(line);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->getVertexCount(), 4u);
        // Vertices 0 and 2 are opposite corners, so these two checks fix the whole quad: 4880 wide
        // and 50 deep, centred on the node. Moving the line therefore only means setting the
        // node's z.
        EXPECT_EQ(b->getPosition(0), vector3df(2440, 6, 25));
        EXPECT_EQ(b->getPosition(2), vector3df(-2440, 6, -25));
        EXPECT_EQ(line->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
        ISceneNode* firstDown = *stadium.m_pFirstDownLine->getChildren().begin();
        EXPECT_EQ(firstDown->getMaterial(0).MaterialType, video::EMT_SOLID);

        // Discs and rings.
        ISceneNode* disc = Stadium::CreateCircle(root, vector3df(0, 18, 0), 100, video::SColor(0x80FFFF00));
        ASSERT_NE(disc, nullptr);
        // 16 segments: one centre plus 16 rim vertices make 17, and 16 triangles of three indices
        // make 48.
        EXPECT_EQ(bufferOf(disc)->getVertexCount(), 17u);
        EXPECT_EQ(bufferOf(disc)->getIndexCount(), 48u);
        ISceneNode* ring = Stadium::CreateCircle(root, vector3df(0, 18, 0), 50, 100, video::SColor(0x80FFFF00));
        ASSERT_NE(ring, nullptr);
        // A ring has no centre vertex: 16 inner and 16 outer vertices make 32, and 16 quads of two
        // triangles make 96 indices.
        EXPECT_EQ(bufferOf(ring)->getVertexCount(), 32u);
        EXPECT_EQ(bufferOf(ring)->getIndexCount(), 96u);
        // Equal radii would leave a ring without area and a negative inner radius is no ring, so
        // both give null. An inner radius of 0 is accepted and gives the plain disc with its 17
        // vertices.
        EXPECT_EQ(Stadium::CreateCircle(root, vector3df(), 100, 100, video::SColor(0xFFFFFFFF)), nullptr);
        EXPECT_EQ(Stadium::CreateCircle(root, vector3df(), -1, 100, video::SColor(0xFFFFFFFF)), nullptr);
        EXPECT_EQ(
            bufferOf(Stadium::CreateCircle(root, vector3df(), 0, 100, video::SColor(0xFFFFFFFF)))->getVertexCount(),
            17u);

        // Showing a line twice leaves one attached at the last z.
        stadium.ShowScrimmageLine(true, 100);
        stadium.ShowScrimmageLine(true, 300);
        EXPECT_EQ(stadium.m_pScrimmageLine->getParent(), root);
        EXPECT_EQ(stadium.m_pScrimmageLine->getPosition().Z, 300);
        stadium.ShowScrimmageLine(false, 0);
        // A hidden line is detached from the root instead of being flagged invisible, so its
        // parent tells whether it shows. The stadium keeps the node for the next call.
        EXPECT_EQ(stadium.m_pScrimmageLine->getParent(), nullptr);

        // A ring hides its arrow with it and shows it again as it was.
        EXPECT_FALSE(stadium.IsSelectorVisible(0));
        stadium.ShowSelector(0, true, vector3df(10, 99, 20));
        EXPECT_TRUE(stadium.IsSelectorVisible(0));
        // The height asked for, 99, is replaced by the rings' fixed 12; only x and z are taken
        // over.
        EXPECT_EQ(stadium.GetSelectorPosition(0), vector3df(10, 12, 20));
        ASSERT_EQ(stadium.m_pArrows[0]->getParent(), stadium.m_pSelectors[0]);
        // A zero vector gives no heading, yet the arrow must still count as shown.
        stadium.ShowPlayerArrow(true, true, vector3df(0, 0, 0));
        stadium.ShowSelector(0, false, vector3df());
        EXPECT_EQ(stadium.m_pSelectors[0]->getParent(), nullptr) << "the arrow left the scene with its ring";
        // Hiding detaches the ring with its child. The arrow's own parent and visibility stay
        // untouched, and that is what brings it back unchanged with the ring.
        EXPECT_EQ(stadium.m_pArrows[0]->getParent(), stadium.m_pSelectors[0]);
        stadium.ShowSelector(0, true, vector3df());
        EXPECT_EQ(stadium.m_pSelectors[0]->getParent(), root);
        EXPECT_TRUE(stadium.m_pArrows[0]->isVisible());

        // The ball shadow shrinks with the ball's height, narrowed on request.
        struct Case
        {
            float y, scale;
        };
        // The expected scales agree with 500 / y held between 0.4 and 1: 250 gives 2, cut to 1;
        // 1000 gives 0.5; 2000 gives 0.25, raised to 0.4. A ball below the ground gets the
        // minimum, and height 0 the full size.
        for (const Case& c : {Case{250, 1}, Case{1000, 0.5f}, Case{2000, 0.4f}, Case{-10, 0.4f}, Case{0, 1}}) {
            stadium.ShowBallShadow(true, core::matrix4(), true, vector3df(5, c.y, 7));
            EXPECT_NEAR(stadium.m_pBallShadow->getScale().Y, c.scale, 1e-6f) << c.y;
            EXPECT_EQ(stadium.m_pBallShadow->getPosition(), vector3df(5, 12, 7));
        }
        stadium.ShowBallShadow(true, core::matrix4(), false, vector3df(0, 1000, 0));
        // The narrowed width is 0.3 of the scale for that height: 0.5 * 0.3 = 0.15.
        EXPECT_NEAR(stadium.m_pBallShadow->getScale().X, 0.15f, 1e-6f);
        stadium.ShowBallShadow(false, core::matrix4(), false, vector3df());
        // Unlike rings and lines, the shadow stays attached and is hidden by its visibility flag.
        EXPECT_FALSE(stadium.m_pBallShadow->isVisible());

        // The goal post the match camera faces.
        Camera matchCamera;
        GameplayManager::GetInstance()->m_pCamera = &matchCamera;
        // From z 1000 the camera looks toward negative z, where the file puts poto_nord at -5000,
        // so the north goal is the one to show.
        matchCamera.m_pCameraNode->setPosition(vector3df(0, 500, 1000));
        matchCamera.m_pCameraNode->setTarget(vector3df(0, 0, 0));
        stadium.ShowDefaultFieldGoal();
        EXPECT_TRUE(stadium.m_pNorthGoal->isVisible());
        EXPECT_FALSE(stadium.m_pSouthGoal->isVisible());
        // The camera is a local object, so the singleton must not keep its address. Its scene node
        // lives on until the end of the test and is counted below.
        GameplayManager::GetInstance()->m_pCamera = nullptr;
        stadium.SetRoofVisible(false);
        EXPECT_FALSE(SceneHelper::FindNodeByName(root, "sector03", -1)->isVisible());

        // Loading again starts from scratch; the board shows the home team's
        // logo until the stadium is unloaded.
        GameplayManager::GetInstance()->m_homeTeamId = 3;
        const std::string logo = std::string("stadium_logo_") + TeamStatInfos::Get(3)->shortName + ".tga";
        convert("-size 8x8 xc:'#ff00ff' " + s.folder.path(logo));
        ASSERT_TRUE(stadium.Load("stadium_test.bdae", s.smgr->getRootSceneNode()));
        ASSERT_NE(stadium.m_pRoot, nullptr);
        // A fourth child here would mean that the second Load left the first stadium in the scene.
        EXPECT_EQ(s.smgr->getRootSceneNode()->getChildren().size(), 3u)
            << "the test's camera, the match camera's node and one stadium";
        video::IVideoDriver* driver = s.device->getVideoDriver();
        ISceneNode* board = SceneHelper::FindNodeByName(stadium.m_pRoot, "teamlogo", -1);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->getChildren().size(), 1u) << "the board's mesh";
        ASSERT_NE(driver->findTexture(logo.c_str()), nullptr);
        // The texture sits on the mesh node below the named board node, not on the named node
        // itself.
        EXPECT_EQ((*board->getChildren().begin())->getMaterial(0).getTexture(0), driver->findTexture(logo.c_str()));
        stadium.Unload(true);
        // Unloading must also remove the logo from the driver's texture cache, not just from the
        // material.
        EXPECT_EQ(driver->findTexture(logo.c_str()), nullptr);
        EXPECT_EQ(stadium.m_pRoot, nullptr);
    });
}

TEST(StadiumMarkers, RoutesEndingOnAZoneHaveNoArrowHead)
{
    inOwnProcess([] {
        StadiumStage s;
        ASSERT_NE(s.device, nullptr);
        HeadlessTeams match;
        ASSERT_NO_FATAL_FAILURE(homeOnOffence(match));
        Stadium stadium;
        ASSERT_TRUE(stadium.Load("stadium_test.bdae", nullptr));
        // Stored first (run last): the zone; before it a run to (0, 500).
        const int slot = onlyRoute(match, {{2, {0, 900, 200}}, {1, {0, 500}}});
        // Fatal because the slot indexes the name flags below, where -1 would be out of range.
        ASSERT_GE(slot, 0);
        stadium.CreateOffencePaths(0, 1, false);
        ASSERT_NE(stadium.m_pOffencePaths, nullptr);
        EXPECT_EQ(stadium.m_pOffencePaths->getParent(), nullptr) << "built hidden";
        EXPECT_EQ(stadium.m_pOffencePaths->getChildren().size(), 2u) << "one segment and one circle";
        // Segments and circles are plain coloured meshes while an arrow head carries a texture, so
        // an empty texture slot on both children rules one out.
        for (ISceneNode* n : stadium.m_pOffencePaths->getChildren())
            EXPECT_EQ(n->getMaterial(0).getTexture(0), nullptr) << "no arrow head";
        // Building the paths turns on the receiver's name in the HUD even while the paths
        // themselves are still hidden.
        EXPECT_TRUE(Hud::GetInstance()->m_showPlayerName[slot]);
        stadium.ShowOffencePaths(true);
        EXPECT_EQ(stadium.m_pOffencePaths->getParent(), stadium.m_pRoot);
        match.Destroy();
    });
}

TEST(StadiumMarkers, AMissingFileOrTextureLeavesThatPartOut)
{
    inOwnProcess([] {
        StadiumStage s(false);
        ASSERT_NE(s.device, nullptr);
        Stadium stadium;
        // A failed Load leaves no root behind, and the same object can then load a valid file.
        EXPECT_FALSE(stadium.Load("stadium_none.bdae", nullptr));
        EXPECT_EQ(stadium.m_pRoot, nullptr);
        ASSERT_TRUE(stadium.Load("stadium_test.bdae", nullptr));
        for (ISceneNode* selector : stadium.m_pSelectors)
            EXPECT_EQ(selector, nullptr);
        EXPECT_EQ(stadium.m_pArrows[0], nullptr);
        EXPECT_EQ(stadium.m_pBallShadow, nullptr);
        EXPECT_NE(stadium.m_pScrimmageLine, nullptr) << "the lines need no texture";
        // Every operation on a missing marker does nothing.
        stadium.ShowSelector(1, true, vector3df());
        EXPECT_FALSE(stadium.IsSelectorVisible(1));
        stadium.ShowPlayerArrow(true, false, vector3df(1, 0, 0));
        stadium.ShowBallShadow(true, core::matrix4(), true, vector3df(0, 100, 0));
    });
}
} // namespace

// Needs no device and no process of its own, as the wind is plain arithmetic on a stadium that was
// never loaded.
TEST(StadiumWind, RandomWindInSteps)
{
    std::srand(7);
    Stadium stadium;
    for (int i = 0; i < 200; ++i) {
        stadium.RandomizeWindSpeed(0.1f);
        const vector3df w = stadium.GetWindSpeed();
        EXPECT_GE(w.X, -0.1f - 1e-6f);
        // The upper end is left out: with steps of 0.0002 the highest value is -0.1 + 999 * 0.0002
        // = 0.0998.
        EXPECT_LE(w.X, 0.0998f + 1e-6f);
        EXPECT_EQ(w.Y, 0.0f);
        // Turns the wind back into its step number, for instance (0.05 + 0.1) / 0.0002 = 750. The
        // tolerance is in steps and absorbs float rounding.
        const float steps = (w.Z + 0.1f) / 0.0002f;
        EXPECT_NEAR(steps, std::round(steps), 1e-2f);
    }
    // The velocity is pushed toward the wind only while short of it.
    stadium.SetWindSpeed(vector3df(0.1f, 0, -0.05f));
    vector3df v(0.0f, 1.0f, 0.2f);
    stadium.ApplyWindSpeed(v, 2.0f);
    // Both components end up changed by the wind's own amount: 0 + 0.1 = 0.1 and 0.2 - 0.05 =
    // 0.15.
    EXPECT_NEAR(v.X, 0.1f, 1e-6f);
    EXPECT_NEAR(v.Z, 0.15f, 1e-6f);
    // Both components already exceed the wind in its own direction (0.5 past 0.1, -0.5 past
    // -0.05), so the vector must come back exactly as it was, not slowed down to the wind.
    vector3df fast(0.5f, 0, -0.5f);
    stadium.ApplyWindSpeed(fast, 0.5f);
    EXPECT_EQ(fast, vector3df(0.5f, 0, -0.5f));
}
