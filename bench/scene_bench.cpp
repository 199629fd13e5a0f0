// One frame of the scene manager (update and drawAll) on a synthetic scene
// the size of a match: 22 player models, each with a 40-bone skeleton driven
// by an animator and 3 detail levels of which one is shown, a stadium of 300
// mesh buffers and 4 lights, drawn on a driver that only counts what it is
// asked to do. Prints microseconds per frame and heap allocations per frame,
// which must be none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../tests/engine/scene/AllocationCounter.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "IAttributes.h"
#include "IMaterialRenderer.h"
#include "ISceneNodeAnimator.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Stands in for a real device: a material set counts as one draw, because MeshNode::render() sets
// exactly one material per registered buffer. The counters are never reset here, so a caller takes
// the difference of two readings.
class CountingDriver : public video::CNullDriver
{
public:
    CountingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}
    void setMaterial(const video::SMaterial&) override { ++Draws; }
    void setTransform(video::E_TRANSFORMATION_STATE, const core::matrix4&) override { ++Transforms; }
    // Above the 4 lights that MatchScene adds, so this limit does not cut any of them off.
    u32 getMaximalDynamicLightAmount() const override { return 8; }
    u64 Draws = 0;
    u64 Transforms = 0;
};

// A material renderer that only answers whether its type is transparent; the flag is fixed at
// construction.
class TypeRenderer : public video::IMaterialRenderer
{
public:
    explicit TypeRenderer(bool transparent) : Transparent(transparent) {}
    bool isTransparent() const override { return Transparent; }
    u32 getVertexAttributeMask() const override { return 1; }
    bool Transparent;
};

//! A node drawn as a number of mesh buffers, one registration each.
class MeshNode : public ISceneNode
{
public:
    MeshNode(s32 id, const core::vector3df& pos, const core::aabbox3df& box) : ISceneNode(id, pos), Box(box) {}

    void OnRegisterSceneNode() override
    {
        if (!isVisible())
            return;
        // The data pointer carries the buffer's index plus one, so that buffer 0 does not become a
        // null pointer: index 2 travels as 3. The address of the material is handed over too, so
        // Materials must not be resized between registration and drawing.
        for (u32 i = 0; i < Materials.size(); ++i)
            SceneManager->registerNodeForRendering(this, &Materials[i], reinterpret_cast<void*>(uintptr_t(i + 1)),
                                                   ESNRP_AUTOMATIC);
    }
    void render(void* data) override
    {
        video::IVideoDriver* driver = SceneManager->getVideoDriver();
        driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
        // Undoes the plus one of the registration. Null data would wrap around to a huge index, so
        // render() may only be called with a value made there.
        driver->setMaterial(Materials[reinterpret_cast<uintptr_t>(data) - 1]);
    }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_MESH; }

    core::aabbox3df Box;
    std::vector<video::SMaterial> Materials;
};

//! A bone of a skeleton: transformed, never drawn.
class BoneNode : public ISceneNode
{
public:
    explicit BoneNode(s32 id, const core::vector3df& pos) : ISceneNode(id, pos) {}
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_NODE; }
    core::aabbox3df Box;
};

class GroupNode : public ISceneNode
{
public:
    explicit GroupNode(s32 id, const core::vector3df& pos) : ISceneNode(id, pos) {}
    void render(void*) override {}
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_EMPTY; }
    core::aabbox3df Box;
};

// A light that registers itself for the light pass without a material or data, and hands its
// SLight to the driver when that pass renders it.
class LightNode : public ISceneNode
{
public:
    explicit LightNode(const core::vector3df& pos) : ISceneNode(-1, pos) {}
    void OnRegisterSceneNode() override { SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_LIGHT); }
    void render(void*) override
    {
        // Taken again at each render, so the light follows its node when that or a parent moves.
        Light.Position = getAbsolutePosition();
        SceneManager->getVideoDriver()->addDynamicLight(Light);
    }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    core::aabbox3df Box;
    video::SLight Light;
};

//! Turns every bone of a skeleton each frame, as a clip animator would.
class SkeletonAnimator : public ISceneNodeAnimator
{
public:
    // Ignores the node it is attached to and works on Bones, which are borrowed pointers and must
    // live as long as the animator runs. The angle depends only on the time and the bone's index:
    // at 0 ms bone 10 gets sin(1.0) * 0.5, about 0.42, and half of that on the second axis.
    void animateNode(ISceneNode*, u32 timeMs) override
    {
        const f32 t = static_cast<f32>(timeMs) * 0.001f;
        for (u32 i = 0; i < Bones.size(); ++i) {
            const f32 a = std::sin(t + 0.1f * static_cast<f32>(i)) * 0.5f;
            Bones[i]->setRotation(core::quaternion(a, 0.5f * a, 0.0f));
        }
    }
    ISceneNodeAnimator* createClone() override { return nullptr; }
    std::vector<ISceneNode*> Bones;
};

// Hands a newly created node over to its parent: addChild() takes a reference and drop() gives up
// the creator's. The returned pointer is borrowed and valid only while the parent keeps the node.
template <class T>
T* attach(ISceneNode* parent, T* node)
{
    parent->addChild(node);
    node->drop();
    return node;
}

// Owns the driver and the scene manager, and builds the whole scene in its constructor, so that
// frame() has nothing left to set up.
struct MatchScene
{
    MatchScene()
        : driver(new (EMH_DEFAULT) CountingDriver()), smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr))
    {
        for (s32 type = 0; type < 18; ++type) {
            TypeRenderer* r = new (EMH_DEFAULT) TypeRenderer(type >= video::EMT_TRANSPARENT_ADD_COLOR);
            driver->addMaterialRenderer(r);
            r->drop();
        }

        ISceneNode* root = smgr->getRootSceneNode();
        ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, core::vector3df(0, 25, -70), core::vector3df(0, 0, 0));
        camera->setFarValue(1500.0f);

        // Two rows of eleven models, 9 apart in x and 12 in z: model 13 has column 2 and row 1 and
        // stands at (-27, 0, 6).
        for (s32 m = 0; m < 22; ++m) {
            const core::vector3df at(f32(m % 11) * 9.0f - 45.0f, 0.0f, f32(m / 11) * 12.0f - 6.0f);
            GroupNode* model = attach(root, new (EMH_DEFAULT) GroupNode(m, at));
            SkeletonAnimator* anim = new (EMH_DEFAULT) SkeletonAnimator();
            std::vector<ISceneNode*> bones;
            for (s32 b = 0; b < 40; ++b) {
                // The bones form a binary tree below the model: bones 5 and 6 both hang from bone
                // 2, and bone 39 is five levels below bone 0. A parent's index is always smaller,
                // so it is already in the vector.
                ISceneNode* parent = b == 0 ? static_cast<ISceneNode*>(model) : bones[(b - 1) / 2];
                bones.push_back(attach(parent, new (EMH_DEFAULT) BoneNode(b, core::vector3df(0, 0.2f, 0.05f))));
            }
            anim->Bones = bones;
            model->addAnimator(anim);
            anim->drop();

            for (s32 lod = 0; lod < 3; ++lod) {
                MeshNode* mesh = attach(static_cast<ISceneNode*>(model),
                                        new (EMH_DEFAULT) MeshNode(100 + lod, core::vector3df(0, 0, 0),
                                                                   core::aabbox3df(-0.5f, 0, -0.5f, 0.5f, 2, 0.5f)));
                mesh->Materials.resize(3);
                for (u32 i = 0; i < 3; ++i)
                    mesh->Materials[i].setDiffuseColor(video::SColor(255, u32(m) * 10, i * 60, 40));
                // Exactly one level per model is visible, and the choice differs between
                // neighbours: model 4 shows level 1. The hidden ones return early from
                // registration.
                mesh->setVisible(lod == m % 3);
            }
        }

        // Every part has the same box, and the camera's starting point lies inside it, so no part
        // is wholly out of sight.
        for (s32 part = 0; part < 10; ++part) {
            MeshNode* stand = attach(root, new (EMH_DEFAULT) MeshNode(1000 + part, core::vector3df(0, 0, 0),
                                                                      core::aabbox3df(-300, -5, -200, 300, 80, 200)));
            stand->Materials.resize(30);
            for (u32 i = 0; i < 30; ++i) {
                video::SMaterial& mat = stand->Materials[i];
                // Buffers 9, 19 and 29 of each part use the alpha channel type, 30 of the 300 in
                // total; the others cycle through the first four types.
                mat.setMaterialType(i % 10 == 9 ? video::EMT_TRANSPARENT_ALPHA_CHANNEL
                                                : static_cast<video::E_MATERIAL_TYPE>(i % 4));
                mat.setDiffuseColor(video::SColor(255, i * 8, u32(part) * 20, 100));
            }
        }

        // One light per corner: the low bit of l picks the side in x, the high bit the side in z,
        // so l = 1 gives (80, 60, -50).
        for (s32 l = 0; l < 4; ++l)
            attach(root, new (EMH_DEFAULT) LightNode(core::vector3df(l % 2 ? 80.f : -80.f, 60, l / 2 ? 50.f : -50.f)));
    }

    ~MatchScene()
    {
        // The manager was built on the driver, so it goes first.
        smgr->drop();
        driver->drop();
    }

    void frame()
    {
        // A fixed step instead of the clock, so each run goes through the same sequence of poses.
        smgr->update(16.0f);
        smgr->drawAll();
    }

    // Declared before smgr because members are initialised in this order and the manager's
    // constructor is given the driver.
    CountingDriver* driver;
    CSceneManager* smgr;
};

void SceneFrame(benchmark::State& state)
{
    MatchScene scene;
    // Warm-up frames: storage that grows on first use is allocated here and does not count against
    // the frames measured below.
    for (int i = 0; i < 3; ++i)
        scene.frame();
    const u64 drawsBefore = scene.driver->Draws;

    long allocations = 0;
    for (auto _ : state)
        allocations += alloc_count::during([&] { scene.frame(); });

    // Floating point, so that a rare allocation still shows: one in 1000 frames gives 0.001, where
    // an integer division would give 0.
    const f64 frames = static_cast<f64>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<f64>(allocations) / frames;
    state.counters["draws_per_frame"] = static_cast<f64>(scene.driver->Draws - drawsBefore) / frames;
    // Unlike the two counters above, these are read once after the loop and are not averaged over
    // the frames.
    state.counters["drawn_solid"] = scene.smgr->getParameters()->getAttributeAsInt("drawn");
    state.counters["culled"] = scene.smgr->getParameters()->getAttributeAsInt("culled");
}
BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);
// A frame of a scene that does not change allocates nothing.
QBX_RATIO_COUNTER("scene_frame_allocs", "SceneFrame", "allocs_per_frame", 0);

} // namespace
