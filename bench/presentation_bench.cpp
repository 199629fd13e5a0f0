// Presentation: one frame of 22 player models on their scenes (requests,
// the blended animation of the shown level, CPU skinning) beside a plain
// matrix-palette skinning loop over the same vertices; the replay capture of
// one frame (22 models, ball, camera) beside a plain copy of one snapshot
// into a ring slot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/AIBaseState.h"
#include "presentation/ActionReplay.h"
#include "presentation/AnimatedModel.h"
#include "presentation/AnimatedModelScene.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "lib/bdaewriter/Bdae.h"
#include "CColladaSkinnedMesh.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CSkinnedMeshSceneNode.h"
#include "presentation/HeadlessAnimationChannels.h"
#include "ICameraSceneNode.h"
#include "presentation/ILODSceneNode.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "presentation/SceneHelper.h"
#include "TestAppFolder.h"
#include "ratio.h"
#include "vdrDevice.h"

using vdr::core::vector3df;

namespace
{
constexpr double REPLAY_GOAL = 4.0;
constexpr double SKINNING_GOAL = 3.0;

// --- the player models ---

constexpr int MODELS = 22;
// One joint per two rows: rows are 4.5 apart and joints 9, so row 2j lies at the height of joint j
// in the unmoved pose.
constexpr int JOINTS = 20;
constexpr int ROWS = 40, COLUMNS = 20; // 800 vertices, two joints each

std::string num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

//! Vertex (r, c) of the body grid and its two joints.
void vertexJoints(int r, int& a, int& b)
{
    // Rows 0 and 1 get joint 0, rows 38 and 39 joint 19. The last joint has no follower, so b
    // repeats a there and the two weights still add up to 1 on one joint.
    a = r * JOINTS / ROWS;
    b = a + 1 < JOINTS ? a + 1 : a;
}

//! A player-sized skin: a 40 x 20 grid on a chain of 20 joints, each vertex
//! on two of them (0.7 and 0.3), with the dummies the model looks up.
std::string benchPlayerScene()
{
    std::string positions, normals, uvs, indices, jointWeights, counts;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c) {
            positions += num(static_cast<float>(c) * 4 - 40) + " " + num(static_cast<float>(r) * 4.5f) + " 0 ";
            normals += "0 0 1 ";
            uvs += num(static_cast<float>(c) / COLUMNS * 0.4f) + " " + num(static_cast<float>(r) / ROWS * 0.4f) + " ";
            int a, b;
            vertexJoints(r, a, b);
            // The weight fields are positions in the controller's weights list [0.7 0.3], not
            // weights themselves: 0 picks 0.7 for joint a and 1 picks 0.3 for joint b. counts says
            // how many such pairs each vertex takes, so the two lists have to grow together.
            jointWeights +=
                "{ joint " + std::to_string(a) + " weight 0 } { joint " + std::to_string(b) + " weight 1 } ";
            counts += "2 ";
        }
    int triangles = 0;
    for (int r = 0; r + 1 < ROWS; ++r)
        for (int c = 0; c + 1 < COLUMNS; ++c) {
            const int v = r * COLUMNS + c;
            indices += std::to_string(v) + " " + std::to_string(v + 1) + " " + std::to_string(v + COLUMNS) + " " +
                       std::to_string(v + 1) + " " + std::to_string(v + COLUMNS + 1) + " " +
                       std::to_string(v + COLUMNS) + " ";
            triangles += 2;
        }
    std::string joints, inverse, chain;
    for (int j = 0; j < JOINTS; ++j) {
        const std::string name = "Bone" + std::to_string(j);
        joints += "\"" + name + "\" ";
        // Undoes the joint's place in the unmoved chain. Joint j sits 9 * j up, being j steps of 9
        // above Bone0, so its matrix moves down by as much; if the two did not match, the skin
        // would be displaced even at rest.
        inverse += "{ m [1 0 0 0  0 1 0 0  0 0 1 0  0 " + num(-9.0f * static_cast<float>(j)) + " 0 1] } ";
    }
    // Built from the tip down: each pass wraps the text so far as the child of the next joint, so
    // Bone0 ends up outermost, at the origin, with Bone1 9 above it.
    for (int j = JOINTS - 1; j >= 0; --j) {
        const std::string name = "Bone" + std::to_string(j);
        chain = "{ uid \"" + name + "\" name \"" + name + "\" scopeId \"" + name + "\" position [0 " + (j ? "9" : "0") +
                " 0] rotation [0 0 0 1] scale [1 1 1]" + (chain.empty() ? "" : " children [ " + chain + " ]") + " }";
    }
    const int vertices = ROWS * COLUMNS;
    // The parts find each other by id: the controller's #body, the node's #skin and the scene's
    // #vs. The node name Body matters too, since shownSkin looks for it. Stream counts are
    // numbers, not vertices: 2,400 each for positions and normals, 1,600 for texture coordinates.
    return R"({ version "0,0,0,257"
  images [ { id "skinTex" fileName "player.png" } ]
  effects [ { id "fxSkin" diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1 textureSlots [0] images [0] } ]
  materials [ { id "skinMat" effect 0 } ]
  geometries [ { id "body" mesh { boundingBox [-40 0 0 40 180 0]
      buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount )" +
           std::to_string(triangles * 3) + " indices [" + indices + "] lastVertex " + std::to_string(vertices - 1) +
           R"( } ]
      streams [ { count )" +
           std::to_string(vertices * 3) + " values [" + positions + "] } { count " + std::to_string(vertices * 3) +
           " values [" + normals + "] } { count " + std::to_string(vertices * 2) + " values [" + uvs + R"(] } ] } } ]
  controllers [ { type 0 id "skin" skin { source "#body" bindShapeMatrix [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]
      joints [)" +
           joints + "] inverseBindMatrices [" + inverse + "] weights [0.7 0.3] weightCounts [" + counts +
           "] jointWeights [" + jointWeights + R"(] } } ]
  visualScenes [ { id "vs" name "Player" nodes [ )" +
           chain + R"(
    { uid "Dummy01" name "Dummy01" rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_ball_R" name "Dummy_ball_R" rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_front" name "Dummy_front" rotation [0 0 0 1] scale [1 1 1] }
    { uid "Dummy_back" name "Dummy_back" rotation [0 0 0 1] scale [1 1 1] }
    { uid "bodyNode" name "Body" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 2 instance { reference "#skin" materials [ { index 0 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
}

//! Every joint swinging about z and "Dummy01" walking, in two looping clips.
std::string benchLibrary()
{
    std::string animations;
    // Three key times, 0, 500 and 1000, each with a quaternion of four values. The middle one,
    // 0.0998 and 0.995, is the sine and cosine of 0.1, a turn by 0.2 radians or about 11.5
    // degrees; the last equals the first, so the joints are back where they began at the end of
    // clip a.
    for (int j = 0; j < JOINTS; ++j)
        animations += "{ id \"r" + std::to_string(j) + "\" channel { target \"Bone" + std::to_string(j) +
                      "\" type 5 } samplers [ { interpolation 1 input 0 output 1 } ] sources [ { count 3 values [0 "
                      "500 1000] } { count 12 values [0 0 0 1  0 0 0.0998 0.995  0 0 0 1] } ] } ";
    animations += R"({ id "walk" channel { target "Dummy01" type 1 } samplers [ { interpolation 1 input 0 output 1 } ]
      sources [ { count 2 values [0 1000] } { count 6 values [0 0 0  0 0 100] } ] })";
    return R"({ version "0,0,0,257" animations [ )" + animations + R"( ]
  clips [ { name "a" start 0 end 1000 } { name "b" start 0 end 500 } ]
  visualScenes [ { id "skeleton" nodes [ { uid "Bone0" rotation [0 0 0 1] scale [1 1 1] } ] } ] })";
}

//! The skinned mesh of the level a model shows.
vdr::scene::CColladaSkinnedMesh* shownSkin(AnimatedModel& model)
{
    // The cast presumes a model set up like those of ModelScene. The models of ReplayScene are
    // bound to HeadlessAnimationChannels and must not be passed here.
    auto* scenes = static_cast<AnimatedModelScene*>(model.GetChannels());
    vdr::scene::ISceneNode* level = scenes->GetLODNode()->GetCurrentModel();
    vdr::scene::ISceneNode* body = SceneHelper::FindNodeByName(level, "Body", -1);
    // A level without a body node gives an empty child list, so the function falls through to
    // null, which ok() later turns down. No reference is taken on the mesh that is returned.
    for (vdr::scene::ISceneNode* child : body ? body->getChildren() : vdr::scene::ISceneNode::ChildList())
        if (auto* node = dynamic_cast<vdr::collada::CSkinnedMeshSceneNode*>(child))
            return dynamic_cast<vdr::scene::CColladaSkinnedMesh*>(node->getSkinnedMesh());
    return nullptr;
}

struct ModelScene
{
    ModelScene()
    {
        bdae::BuiltImage scene, library;
        std::string error;
        // Each early return leaves smgr null, and ok() reads that as failure, so a half-built
        // scene is not timed.
        if (!bdae::write(benchPlayerScene(), scene, error) || !bdae::write(benchLibrary(), library, error)) {
            std::fprintf(stderr, "presentation_bench: %s\n", error.c_str());
            return;
        }
        for (const char* name : AnimatedModelScene::s_modelsFilename)
            folder.write(name, std::vector<unsigned char>(scene.bytes.begin(), scene.bytes.end()));
        for (const char* name : AnimatedModelScene::s_mixerFilename)
            folder.write(name, std::vector<unsigned char>(library.bytes.begin(), library.bytes.end()));
        device = vdr::createDevice(vdr::video::EDT_NULL, vdr::core::dimension2d<vdr::s32>(320, 480), 16, false, false,
                                   false, nullptr);
        if (!device)
            return;
        Application::GetInstance()->m_device = device;
        smgr = device->getSceneManager();
        // Without a display the device has no scene: the benchmark is skipped.
        if (!smgr)
            return;
        smgr->setActiveCamera(smgr->addCameraSceneNode(nullptr, vector3df(0, 900, -3000), vector3df(0, 0, 0)));
        for (int i = 0; i < MODELS; ++i) {
            models.push_back(std::make_unique<AnimatedModel>());
            AnimatedModel& m = *models.back();
            m.Init(i % 2 ? AnimatedModel::REF_ID_FAT : AnimatedModel::REF_ID_MID);
            m.SetParentNode(smgr->getRootSceneNode());
            m.SetNodePosition(vector3df(static_cast<float>(i % 11) * 300 - 1500, 0, static_cast<float>(i / 11) * 300));
            // Requests differ in the bits from 8 up: model 1 asks for 0x100, model 20 for 0x1400,
            // and model 21 wraps round to 0 like model 0.
            m.SetAnim(AnimRequest((i % 21) << 8).Priority(1).Loop(true).BlendMs(200));
        }
        // skins is still empty here, so this first frame updates and animates without skinning. It
        // has to come before shownSkin, which takes the skin from the level the scene shows at
        // that moment.
        frame();
        for (auto& m : models)
            skins.push_back(shownSkin(*m));
    }
    ~ModelScene()
    {
        // The models go before the device, because their nodes hang in its scene; the
        // application's pointer is cleared so that it does not outlive the device.
        models.clear();
        Application::GetInstance()->m_device = nullptr;
        if (device)
            device->drop();
    }
    bool ok() const
    {
        if (!smgr || skins.size() != MODELS)
            return false;
        for (auto* s : skins)
            if (!s || !s->getSkinBufferArrays().Position.Data)
                return false;
        return true;
    }
    //! One match frame of the models: requests, the scene's animation, skinning.
    void frame()
    {
        ++frameNo;
        // A fixed step of 33 per frame; the last field starts from 1000, so the first frame
        // carries 1033.
        const MatchClock now{33, 33, frameNo, 1000 + frameNo * 33};
        // The order counts: requests set up the animation, the scene update moves the joints, and
        // skinning then reads the joints as they stand. Swapped, the skins would lag a frame
        // behind.
        for (auto& m : models)
            m->Update(now);
        smgr->update(33);
        for (auto* s : skins)
            if (s)
                s->skin();
    }

    // Declared first and so destroyed last, after the destructor has let go of the models and the
    // device.
    TestAppFolder folder;
    vdr::VideruroDevice* device = nullptr;
    vdr::scene::ISceneManager* smgr = nullptr;
    std::vector<std::unique_ptr<AnimatedModel>> models;
    // Borrowed pointers, taken once after the first frame, in the order of models. They point into
    // the models' scenes and must not be used once models is cleared.
    std::vector<vdr::scene::CColladaSkinnedMesh*> skins;
    uint32_t frameNo = 0;
};

//! The peer: the same vertices, joints and weights skinned by a plain loop
//! over a matrix palette (positions and normals, 22 bodies).
struct PlainSkins
{
    PlainSkins()
    {
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c) {
                positions.push_back(vector3df(static_cast<float>(c) * 4 - 40, static_cast<float>(r) * 4.5f, 0));
                normals.push_back(vector3df(0, 0, 1));
                int a, b;
                vertexJoints(r, a, b);
                // Two entries per vertex: vertex v has its joints at 2v and 2v + 1, the first for
                // weight 0.7, the second for 0.3.
                joints.push_back(a);
                joints.push_back(b);
            }
        // The palette is set once and does not change afterwards, so skin() measures the vertex
        // work alone, without any animation.
        for (int j = 0; j < JOINTS; ++j) {
            vdr::core::matrix4 m;
            m.setRotationDegrees(vector3df(0, 0, static_cast<float>(j)));
            m.setTranslation(vector3df(0, 9.0f * static_cast<float>(j), 0));
            palette.push_back(m);
        }
        // 22 bodies of 800 vertices: 17,600 positions and as many normals. Each body writes to its
        // own stretch, so the loop touches as much output memory as 22 separate skins would.
        outPositions.resize(positions.size() * MODELS);
        outNormals.resize(positions.size() * MODELS);
    }
    void skin()
    {
        const float weights[2] = {0.7f, 0.3f};
        size_t out = 0;
        for (int model = 0; model < MODELS; ++model)
            for (size_t v = 0; v < positions.size(); ++v, ++out) {
                vector3df p(0, 0, 0), n(0, 0, 0);
                for (int k = 0; k < 2; ++k) {
                    const vdr::core::matrix4& m = palette[static_cast<size_t>(joints[2 * v + k])];
                    vector3df t;
                    m.transformVect(t, positions[v]);
                    p += t * weights[k];
                    m.rotateVect(t, normals[v]);
                    n += t * weights[k];
                }
                outPositions[out] = p;
                outNormals[out] = n;
            }
    }
    std::vector<vector3df> positions, normals, outPositions, outNormals;
    std::vector<int> joints;
    std::vector<vdr::core::matrix4> palette;
};

void BM_ModelFrame(benchmark::State& state)
{
    ModelScene scene;
    if (!scene.ok()) {
        state.SkipWithError("the player models could not be built");
        return;
    }
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(scene.skins[0]->getSkinBufferArrays().Position.Data);
    }
}
BENCHMARK(BM_ModelFrame);

void BM_PlainSkinning(benchmark::State& state)
{
    PlainSkins plain;
    for (auto _ : state) {
        plain.skin();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainSkinning);
QBX_RATIO("model_update_skinning_vs_plain_skinning", "BM_ModelFrame", "BM_PlainSkinning", SKINNING_GOAL);

// --- the replay ---

struct ReplayScene
{
    ReplayScene()
        : driver(new (vdr::EMH_DEFAULT) vdr::video::CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(480, 320))),
          smgr(new (vdr::EMH_DEFAULT) vdr::scene::CSceneManager(driver, nullptr, nullptr))
    {
        // Players 0 to 10 fill team 0 and 11 to 21 team 1: player 14 lands in lists[1][3], the one
        // who is given the ball below.
        for (int i = 0; i < 22; ++i) {
            players.push_back(std::make_unique<Player>());
            models.push_back(std::make_unique<AnimatedModel>());
            models.back()->Bind(new HeadlessAnimationChannels([](int32_t, int32_t) { return 1000; }),
                                AnimatedModel::REF_ID_MID);
            models.back()->SetAnim(AnimRequest(0x0203 + i).Priority(1).Loop(true));
            models.back()->Update(GameplayManager::GetInstance()->LastFrame());
            players.back()->m_pModel = models.back().get();
            lists[i / 11][i % 11] = players.back().get();
        }
        ball.m_pHolder = lists[1][3];
        AIBaseState::s_pBall = &ball;
        smgr->setActiveCamera(smgr->addCameraSceneNode(nullptr, vector3df(0, 900, -1500), vector3df(0, 0, 0)));
        ActionReplay::Sources sources;
        sources.scene = smgr;
        replay.SetSources(sources);
        replay.SaveGeneralInfo(lists[0], lists[1]);
    }
    ~ReplayScene()
    {
        // models is declared after players and so is destroyed first; the cleared pointers keep a
        // player from seeing a model that is gone.
        for (auto& p : players)
            p->m_pModel = nullptr;
        // The static pointer must not outlive the ball, which is a member of this scene.
        AIBaseState::s_pBall = nullptr;
        smgr->drop();
        driver->drop();
    }

    // Declared before smgr because the manager's initialiser already uses driver, and members are
    // set up in order of declaration.
    vdr::video::CNullDriver* driver;
    vdr::scene::CSceneManager* smgr;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<AnimatedModel>> models;
    Player* lists[2][11];
    Ball ball;
    ActionReplay replay;
};

void BM_ReplayCapture(benchmark::State& state)
{
    auto scene = std::make_unique<ReplayScene>();
    for (auto _ : state) {
        scene->replay.SaveFrameInfo();
        benchmark::DoNotOptimize(scene->replay.GetWriteIndex());
    }
}
BENCHMARK(BM_ReplayCapture);

void BM_SnapshotMemcpy(benchmark::State& state)
{
    // As many slots as the replay has, so successive copies land in different memory across the
    // whole ring and not in one warm slot.
    std::vector<ActionReplay::FrameReplayInfo> ring(ActionReplay::SLOTS);
    ActionReplay::FrameReplayInfo snapshot{};
    int slot = 0;
    for (auto _ : state) {
        std::memcpy(static_cast<void*>(&ring[static_cast<size_t>(slot)]), &snapshot, sizeof(snapshot));
        benchmark::ClobberMemory();
        slot = slot == ActionReplay::SLOTS - 1 ? 0 : slot + 1;
    }
}
BENCHMARK(BM_SnapshotMemcpy);

// The floor of a capture: its 22 gathers alone, each read straight through
// pointers taken once from the player's model (its requested clips, its two
// timelines and its weights; headless, no scene node), with what the capture
// must read and check every frame (the player in its team's list, the
// player's model, the ball's holder), into the next slot of a ring as large
// as the replay's.
void BM_ReplayGatherFloor(benchmark::State& state)
{
    auto scene = std::make_unique<ReplayScene>();
    // Pointers are taken once per player, before the loop, so the loop pays for the reads and not
    // for the calls that find them. They hold as long as scene lives and no model is bound again.
    struct Chain
    {
        const AnimatedModel* model;
        const vdr::scene::ITimelineController* main;
        const vdr::scene::ITimelineController* previous;
        const float* weights;
    };
    Chain chains[ActionReplay::PLAYERS];
    for (int i = 0; i < ActionReplay::PLAYERS; ++i) {
        Chain& c = chains[i];
        c.model = static_cast<const AnimatedModel*>(scene->lists[i / 11][i % 11]->m_pModel);
        IAnimationChannels* channels = c.model->GetChannels();
        c.main = channels->GetTimeline(AnimatedModel::BLENDER_MAIN);
        c.previous = channels->GetTimeline(AnimatedModel::BLENDER_PREVIOUS);
        c.weights = channels->GetWeights();
    }
    std::vector<ActionReplay::FrameReplayInfo> ring(ActionReplay::SLOTS);
    vdr::scene::ICameraSceneNode* camera = scene->smgr->getActiveCamera();
    int slot = 0;
    for (auto _ : state) {
        ActionReplay::FrameReplayInfo& out = ring[static_cast<size_t>(slot)];
        const Player* holder = AIBaseState::s_pBall->GetHolder();
        // Reset each time because the slot may hold a carrier from an earlier lap of the ring.
        out.carrier = -1;
        for (int i = 0; i < ActionReplay::PLAYERS; ++i) {
            const Chain& c = chains[i];
            const Player* player = scene->lists[i / 11][i % 11];
            // Passing over a player leaves his fields as the previous lap wrote them; in this
            // scene the pointers match, so all 22 are gathered.
            if (!player || player->m_pModel != c.model)
                continue;
            out.anim[i] = static_cast<int16_t>(c.model->m_requestedAnim);
            out.anim2[i] = static_cast<int16_t>(c.model->m_requestedAnim2);
            out.time[i] = c.main->CurrentTime;
            out.weight[i] = c.model->m_requestedWeight;
            out.prevAnim[i] = static_cast<int16_t>(c.model->m_previousAnim);
            // The time is cut to its low 16 bits and stored signed: 40,000 becomes -25,536, and a
            // cast back through uint16_t gives 40,000 again.
            out.prevTime[i] = static_cast<int16_t>(static_cast<uint16_t>(c.previous->CurrentTime));
            out.prevWeight[i] = c.weights[0];
            out.position[i] = vector3df(0, 0, 0);
            out.rotation[i] = vdr::core::quaternion(0, 0, 0, 1);
            // The scene gives the ball to lists[1][3], so the test holds at i = 14 and carrier
            // ends as 14; without a holder it would stay -1.
            if (holder == player)
                out.carrier = static_cast<int16_t>(i);
        }
        out.ballPosition = out.ballShadowPosition = vector3df(0, 0, 0);
        out.ballRotation = vdr::core::quaternion(0, 0, 0, 1);
        out.ballShadowVisible = false;
        out.cameraPosition = camera->getPosition();
        out.cameraTarget = camera->getTarget();
        benchmark::ClobberMemory();
        slot = slot == ActionReplay::SLOTS - 1 ? 0 : slot + 1;
    }
}
BENCHMARK(BM_ReplayGatherFloor);
QBX_RATIO("replay_capture_vs_memcpy", "BM_ReplayCapture", "BM_SnapshotMemcpy", REPLAY_GOAL);
// The gathers alone already cost this much of the copy.
QBX_RATIO("replay_capture_floor", "BM_ReplayGatherFloor", "BM_SnapshotMemcpy", REPLAY_GOAL);
} // namespace
