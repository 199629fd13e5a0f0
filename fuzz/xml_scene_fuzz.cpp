// XML scene files over untrusted bytes: the scene manager reads them with node
// and animator factories for the basic node kinds and both camera
// controllers, draws nothing, and writes the graph it built back out. Every
// read must stay inside the bytes, end, and leave a graph that can be saved.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CFileSystem.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CSceneNodeAnimatorCameraFPS.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "IDummyTransformationSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "IReadFile.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "IWriteFile.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// NodeNames and NodeTypes run in parallel: entry i of one belongs to entry i of the other. A new
// kind needs an entry at the same position in both, and a branch in addSceneNode by name.
// NodeKinds is counted from the names alone, so a shorter NodeTypes would be read past its end.
const c8* const NodeNames[] = {"empty", "dummyTransformation", "light", "camera",
                               "mesh",  "billboard",           "cube",  "sphere"};
const ESCENE_NODE_TYPE NodeTypes[] = {
    ESNT_EMPTY, ESNT_DUMMY_TRANSFORMATION, ESNT_LIGHT, ESNT_CAMERA, ESNT_MESH, ESNT_BILLBOARD, ESNT_CUBE, ESNT_SPHERE};
const u32 NodeKinds = sizeof(NodeNames) / sizeof(NodeNames[0]);

class NodeFactory : public ISceneNodeFactory
{
public:
    explicit NodeFactory(ISceneManager* smgr) : Smgr(smgr) {}
    // Turns the type into its name and goes through the overload below, so both ways of asking
    // build the same node. ESNT_LIGHT, for example, becomes "light"; a type outside NodeTypes
    // gives null.
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        const c8* name = getCreateableSceneNodeTypeName(type);
        return name ? addSceneNode(name, parent) : nullptr;
    }
    // Names are compared exactly, case included, and an unknown one gives null. The scene manager
    // creates the node under parent, so the factory keeps nothing of its own.
    ISceneNode* addSceneNode(const c8* name, ISceneNode* parent) override
    {
        if (!std::strcmp(name, "empty"))
            return Smgr->addEmptySceneNode(parent);
        if (!std::strcmp(name, "dummyTransformation"))
            return Smgr->addDummyTransformationSceneNode(parent);
        if (!std::strcmp(name, "light"))
            return Smgr->addLightSceneNode(parent);
        if (!std::strcmp(name, "camera"))
            return Smgr->addCameraSceneNode(parent);
        if (!std::strcmp(name, "mesh"))
            return Smgr->addMeshSceneNode(nullptr, parent, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                          core::vector3df(1, 1, 1), true);
        if (!std::strcmp(name, "billboard"))
            return Smgr->addBillboardSceneNode(parent);
        if (!std::strcmp(name, "cube"))
            return Smgr->addCubeSceneNode(10.0f, parent);
        if (!std::strcmp(name, "sphere"))
            return Smgr->addSphereSceneNode(5.0f, 16, parent);
        return nullptr;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return NodeKinds; }
    // The index is not checked here or in the name lookup below; callers must stay under
    // getCreatableSceneNodeTypeCount().
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 i) const override { return NodeTypes[i]; }
    const c8* getCreateableSceneNodeTypeName(u32 i) const override { return NodeNames[i]; }
    // Searches NodeTypes for the type and answers with the name at the same index, or null when it
    // is not listed. addSceneNode by type relies on that null to refuse a kind.
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
    {
        for (u32 i = 0; i < NodeKinds; ++i)
            if (NodeTypes[i] == type)
                return NodeNames[i];
        return nullptr;
    }
    // Held without taking a reference: the manager is given this factory to keep, and a counted
    // pointer back would tie the two in a cycle.
    ISceneManager* Smgr;
};

class ControllerFactory : public ISceneNodeAnimatorFactory
{
public:
    // Works by name like the node factory, so the names in SceneNodeAnimatorTypeNames must equal
    // the two literals compared below.
    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override
    {
        const c8* name = getCreateableSceneNodeAnimatorTypeName(type);
        return name ? createSceneNodeAnimator(name, target) : nullptr;
    }
    // Attaches the new controller to target when there is one, and returns it with the reference
    // from new still held, so that reference is the caller's to drop. An unknown name gives null
    // and leaves target alone.
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* name, ISceneNode* target) override
    {
        ISceneNodeAnimator* a = nullptr;
        if (!std::strcmp(name, "cameraFPS"))
            a = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr);
        else if (!std::strcmp(name, "cameraMaya"))
            a = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(nullptr);
        if (a && target)
            target->addAnimator(a);
        return a;
    }
    u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 2; }
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 i) const override
    {
        // Index 0 is the FPS controller and any other index the Maya one, so there is no
        // out-of-range answer.
        return i ? ESNAT_CAMERA_MAYA : ESNAT_CAMERA_FPS;
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 i) const override
    {
        return SceneNodeAnimatorTypeNames[getCreateableSceneNodeAnimatorType(i)];
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override
    {
        // The type is tested before it indexes the table, so only these two values reach it;
        // others give null, and no controller is created for them.
        return type == ESNAT_CAMERA_FPS || type == ESNAT_CAMERA_MAYA ? SceneNodeAnimatorTypeNames[type] : nullptr;
    }
};

//! Counts what is written and keeps nothing.
class NullWriteFile : public io::IWriteFile
{
public:
    // Reports the full size as written, so saving never meets a short write and runs to its end.
    s32 write(const void*, u32 sizeToWrite) override { return static_cast<s32>(sizeToWrite); }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return 0; }
    const c8* getFileName() const override { return "null"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A copy of exactly the input, so that a read past it is caught.
    std::vector<uint8_t> copy(data, data + size);

    // The driver and file system come first because the manager's constructor takes both; they are
    // dropped after it at the end.
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    io::CFileSystem* fs = new (EMH_DEFAULT) io::CFileSystem();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, fs, nullptr);
    NodeFactory* nodes = new (EMH_DEFAULT) NodeFactory(smgr);
    smgr->registerSceneNodeFactory(nodes);
    // Registration comes before loadScene, which needs the factories to create nodes and
    // controllers. This drop gives up only the reference from new; the manager uses the factory
    // until it goes itself.
    nodes->drop();
    ControllerFactory* animators = new (EMH_DEFAULT) ControllerFactory();
    smgr->registerSceneNodeAnimatorFactory(animators);
    animators->drop();

    io::IReadFile* file = io::createMemoryReadFile(copy.data(), static_cast<s32>(size), "fuzz.xml", false);
    // The result is ignored on purpose: after a refused or half-read scene, whatever graph exists
    // still goes through saveScene.
    smgr->loadScene(file);
    file->drop();

    NullWriteFile* out = new (EMH_DEFAULT) NullWriteFile();
    smgr->saveScene(out);
    out->drop();

    smgr->drop();
    fs->drop();
    driver->drop();
    return 0;
}
