#ifndef QBX_TESTS_SCENE_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_SCENE_TEST_SUPPORT_H_INCLUDED

// A recording driver, a recording node and a recording animator for the scene
// graph suites. The log is reserved up front so that recording allocates
// nothing while a frame runs.

#include <gtest/gtest.h>

#include <vector>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "IMaterialRenderer.h"
#include "ISceneNodeAnimator.h"

namespace scene_test
{

using namespace vdr;

enum CallKind
{
    CALL_OPTION, // a = option bit, b = on
    CALL_DELETE_LIGHTS,
    CALL_AMBIENT,
    CALL_STENCIL_SHADOW, // a = clear flag, b = colour
    CALL_TRANSFORM,      // a = state
    CALL_RENDER,         // a = node id, b = render pass, data = user data
    CALL_ANIMATE,        // a = node id, b = time
    CALL_UPDATE_TIME     // a = node id, b = time
};

struct Call
{
    CallKind kind;
    s64 a;
    s64 b;
    void* data;

    bool operator==(const Call& o) const { return kind == o.kind && a == o.a && b == o.b && data == o.data; }
};

struct CallLog
{
    CallLog() { calls.reserve(1 << 16); }
    void add(CallKind kind, s64 a = 0, s64 b = 0, void* data = nullptr) { calls.push_back({kind, a, b, data}); }
    //! The calls of one kind, in order.
    std::vector<Call> of(CallKind kind) const
    {
        std::vector<Call> r;
        for (const Call& c : calls)
            if (c.kind == kind)
                r.push_back(c);
        return r;
    }
    //! The node ids of the render calls, in order.
    std::vector<s64> rendered() const
    {
        std::vector<s64> r;
        for (const Call& c : calls)
            if (c.kind == CALL_RENDER)
                r.push_back(c.a);
        return r;
    }
    void clear() { calls.clear(); }
    std::vector<Call> calls;
};

//! Notes what the scene manager asks of the driver around its passes.
class RecordingDriver : public video::CNullDriver
{
public:
    explicit RecordingDriver(CallLog& log, u32 maxLights = 8)
        : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)), Log(log), MaxLights(maxLights),
          Orientation(video::EOO_0)
    {}

    void setOption(u32 option, bool on) override
    {
        if (option == video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT || option == video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW)
            Log.add(CALL_OPTION, option, on);
        CNullDriver::setOption(option, on);
    }
    void deleteAllDynamicLights() override
    {
        Log.add(CALL_DELETE_LIGHTS);
        CNullDriver::deleteAllDynamicLights();
    }
    void setAmbientLight(const video::SColorf& color) override
    {
        Log.add(CALL_AMBIENT);
        CNullDriver::setAmbientLight(color);
    }
    void drawStencilShadow(bool clearStencilBuffer, video::SColor a, video::SColor b, video::SColor c,
                           video::SColor d) override
    {
        const bool same = a == b && b == c && c == d;
        Log.add(CALL_STENCIL_SHADOW, clearStencilBuffer, same ? s64(a.color) : -1);
    }
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        Log.add(CALL_TRANSFORM, state);
        CNullDriver::setTransform(state, mat);
    }
    u32 getMaximalDynamicLightAmount() const override { return MaxLights; }
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return Orientation; }

    CallLog& Log;
    u32 MaxLights;
    video::E_ORTHO_ORIENTATION Orientation;
};

//! A material renderer that only answers whether it is transparent.
class FlagRenderer : public video::IMaterialRenderer
{
public:
    explicit FlagRenderer(bool transparent) : Transparent(transparent) {}
    bool isTransparent() const override { return Transparent; }
    u32 getVertexAttributeMask() const override { return 1; }
    bool Transparent;
};

//! A node that registers itself for one pass with an optional material and
//! notes its renders with the pass being drawn.
class TestNode : public scene::ISceneNode
{
public:
    TestNode(CallLog* log, s32 id, scene::E_SCENE_NODE_RENDER_PASS pass = scene::ESNRP_SOLID,
             const core::vector3df& position = core::vector3df(0, 0, 0))
        : ISceneNode(id, position), Log(log), Pass(pass), Box(-1, -1, -1, 1, 1, 1)
    {}

    void OnRegisterSceneNode() override
    {
        ++Registrations;
        if (isVisible() && SceneManager) {
            PassAtRegistration = SceneManager->getSceneNodeRenderPass();
            Accepted = SceneManager->registerNodeForRendering(this, Material, UserData, Pass);
        }
    }
    void render(void* data) override
    {
        if (Log)
            Log->add(CALL_RENDER, getID(), SceneManager ? SceneManager->getSceneNodeRenderPass() : -1, data);
    }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    scene::ESCENE_NODE_TYPE getType() const override { return Type; }
    ISceneNode* clone() override
    {
        if (!Clonable)
            return nullptr;
        TestNode* copy = new (EMH_DEFAULT) TestNode(Log, getID(), Pass);
        copy->Clonable = true;
        copy->cloneMembers(this);
        return copy;
    }
    u32 getMaterialCount() const override { return static_cast<u32>(Materials.size()); }
    video::SMaterial& getMaterial(u32 i) override { return Materials[i]; }

    CallLog* Log;
    scene::E_SCENE_NODE_RENDER_PASS Pass;
    const video::SMaterial* Material = nullptr;
    void* UserData = nullptr;
    core::aabbox3df Box;
    scene::ESCENE_NODE_TYPE Type = scene::ESNT_UNKNOWN;
    bool Clonable = false;
    bool Accepted = false;
    int Registrations = 0;
    s32 PassAtRegistration = -1;
    std::vector<video::SMaterial> Materials;
};

//! Notes its calls; moves its node along X by one unit per call when asked.
class TestAnimator : public scene::ISceneNodeAnimator
{
public:
    explicit TestAnimator(CallLog* log = nullptr) : Log(log) {}
    void animateNode(scene::ISceneNode* node, u32 timeMs) override
    {
        ++Animated;
        if (Log)
            Log->add(CALL_ANIMATE, node->getID(), timeMs);
        if (Move)
            node->setPosition(node->getPosition() + core::vector3df(1, 0, 0));
    }
    void updateTime(u32 timeMs) override
    {
        if (Log)
            Log->add(CALL_UPDATE_TIME, -1, timeMs);
    }
    scene::ISceneNodeAnimator* createClone() override
    {
        TestAnimator* copy = new (EMH_DEFAULT) TestAnimator(Log);
        copy->Move = Move;
        return copy;
    }
    bool isEventReceiverEnabled() const override { return ReceivesEvents; }
    bool OnEvent(const SEvent&) override
    {
        ++Events;
        return Absorbs;
    }
    void onBind(scene::ISceneNode*) override { ++Binds; }
    void onUnbind(scene::ISceneNode*) override { ++Unbinds; }

    CallLog* Log;
    bool Move = false;
    bool ReceivesEvents = false;
    bool Absorbs = false;
    int Animated = 0;
    int Events = 0;
    int Binds = 0;
    int Unbinds = 0;
};

//! A scene manager over a recording driver.
struct SceneFixture : public ::testing::Test
{
    SceneFixture()
        : driver(new (EMH_DEFAULT) RecordingDriver(log)),
          smgr(new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr))
    {}
    ~SceneFixture() override
    {
        smgr->drop();
        driver->drop();
    }

    //! Renderers for material type 0 (solid) and 1 (transparent).
    void addRenderers()
    {
        for (bool transparent : {false, true}) {
            FlagRenderer* r = new (EMH_DEFAULT) FlagRenderer(transparent);
            driver->addMaterialRenderer(r);
            r->drop();
        }
    }

    //! A recording node under the parent (null: the root), owned by it.
    TestNode* addNode(s32 id, scene::E_SCENE_NODE_RENDER_PASS pass = scene::ESNRP_SOLID,
                      scene::ISceneNode* parent = nullptr, const core::vector3df& position = core::vector3df(0, 0, 0))
    {
        TestNode* node = new (EMH_DEFAULT) TestNode(&log, id, pass, position);
        (parent ? parent : smgr->getRootSceneNode())->addChild(node);
        node->drop();
        return node;
    }

    CallLog log;
    RecordingDriver* driver;
    scene::CSceneManager* smgr;
};

} // namespace scene_test

#endif
