// The emitter over an animated mesh node: particles on the vertices of the
// frame the node shows, and copies of particle systems that use it.

#include <gtest/gtest.h>

#include "CMeshBuffer.h"
#include "IReadFile.h"
#include "KeyframeMeshWriter.h"
#include "SMesh.h"
#include "animated/CAnimatedMeshMD2.h"
#include "animated/CAnimatedMeshSceneNode.h"
#include "os.h"
#include "particles/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "particles/CParticleMeshEmitter.h"
#include "particles/CParticleSystemSceneNode.h"
#include "ParticleColors.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! Ten key frames of one triangle whose first vertex sits at x = key frame.
CAnimatedMeshMD2* countingMesh()
{
    // The vector owns the bytes the memory file reads, so it has to stay in scope until the file
    // is dropped.
    const std::vector<uint8_t> bytes = vdrtest::md2Counting(10).bytes();
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "ten.md2", false);
    CAnimatedMeshMD2* mesh = new (EMH_DEFAULT) CAnimatedMeshMD2();
    // An EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value; after a failed load the mesh is still returned.
    EXPECT_TRUE(mesh->loadFile(file));
    file->drop();
    // The reference from new passes to the caller, so each test drops the mesh itself.
    return mesh;
}

} // namespace

TEST(ParticleAnimatedMeshEmitter, EmitsFromTheFrameTheNodeShows)
{
    CAnimatedMeshMD2* mesh = countingMesh();
    CAnimatedMeshSceneNode* node = new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, -1);
    // Four frames lie between two key frames: the fraction is cut off, and 12 / 4 gives key frame
    // 3, so the first corner sits at x = 3.
    node->setCurrentFrame(12.7f); // floor 12: key frame 3 exactly

    CParticleAnimatedMeshSceneNodeEmitter e(node, true, core::vector3df(5, 5, 5), 100.0f, -1, true, 10, 10, Black,
                                            White, 100, 100, 0);
    EXPECT_EQ(e.getType(), EPET_ANIMATED_MESH);
    EXPECT_EQ(e.getAnimatedMeshSceneNode(), node);
    SParticle* out = nullptr;
    // A rate of 10 per second makes the interval 100 ms, so 200 ms hold two passes of three
    // corners each. Index 3 is therefore the first corner again.
    ASSERT_EQ(e.emitt(0, 200, out), 6) << "two passes over the three corners";
    EXPECT_EQ(out[0].position, core::vector3df(3, 0, 0));
    EXPECT_EQ(out[3].position, core::vector3df(3, 0, 0));
    // The expected normal takes the table entries in the order 0, 2, 1, because Y and Z change
    // places between the file's axes and the engine's. The modifier of 100 then divides it.
    const f32* n = Q2_VERTEX_NORMAL_TABLE[0];
    EXPECT_EQ(out[0].velocity, core::vector3df(n[0], n[2], n[1]) * (1.0f / 100.0f)) << "the normal over the modifier";

    // 30 / 4 = 7.5, so this frame checks blending between two key frames, where the first case hit
    // one exactly.
    node->setCurrentFrame(30.0f);
    e.setEveryMeshVertex(false);
    // With normals off the particle starts with the direction given to the constructor, (5, 5, 5),
    // and the modifier plays no part.
    e.setUseNormalDirection(false);
    ASSERT_EQ(e.emitt(0, 120, out), 1) << "one random vertex per pass";
    // Frame 30 lies halfway from key frame 7 to 8; the corners sit at x and x + 1.
    EXPECT_TRUE(out[0].position.X == 7.5f || out[0].position.X == 8.5f) << out[0].position.X;
    EXPECT_EQ(out[0].velocity, core::vector3df(5, 5, 5));

    CParticleAnimatedMeshSceneNodeEmitter none(nullptr, false, core::vector3df(0, 1, 0), 1.0f, -1, false, 10, 10, Black,
                                               White, 100, 100, 0);
    EXPECT_EQ(none.emitt(0, 1000, out), 0) << "no node, no particle";
    node->drop();
    mesh->drop();
}

TEST(ParticleAnimatedMeshEmitter, CopiedSystemReadsACopyOfTheNode)
{
    CAnimatedMeshMD2* mesh = countingMesh();
    CAnimatedMeshSceneNode* node = new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, -1);
    // Frame 8 is key frame 2, which the final check recognises by x = 2. A clone that fell back to
    // the first frame would show x = 0.
    node->setCurrentFrame(8.0f);
    CParticleSystemSceneNode* system = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    IParticleAnimatedMeshSceneNodeEmitter* made = system->createAnimatedMeshSceneNodeEmitter(
        node, false, core::vector3df(0, 1, 0), 100.0f, 0, true, 10, 10, Black, White, 100, 100, 0);
    system->setEmitter(made);
    made->drop();

    ISceneNode* copied = system->clone();
    system->drop();
    // Both originals are released before the copy runs, so an emitter still tied to the old node
    // would not pass unnoticed by the pointer and position checks below.
    node->drop(); // the copy reads its own node
    CParticleSystemSceneNode* copy = static_cast<CParticleSystemSceneNode*>(copied);
    ASSERT_NE(copy->getEmitter(), nullptr);
    // The type is asserted first because the static_cast below is only valid for this kind of
    // emitter.
    ASSERT_EQ(copy->getEmitter()->getType(), EPET_ANIMATED_MESH);
    auto* e = static_cast<IParticleAnimatedMeshSceneNodeEmitter*>(copy->getEmitter());
    ASSERT_NE(e->getAnimatedMeshSceneNode(), nullptr);
    EXPECT_TRUE(e->getEveryMeshVertex());
    EXPECT_EQ(e->getNormalDirectionModifier(), 100.0f);
    // The source system was never updated, so this call just starts the copy's clock. The next one
    // covers 200 ms, giving two passes of three corners, and the 100 ms lives begin at 1200, so
    // all six are still there.
    copy->doParticleSystem(1000);
    copy->doParticleSystem(1200);
    ASSERT_EQ(copy->getNumberOfParticles(), 6u);
    // The direction (0, 1, 0) has no X part, so movement leaves X at the corner's own value.
    EXPECT_EQ(copy->getParticles()[0].position.X, 2.0f) << "the copied node keeps frame 8";
    copied->drop();

    // A mesh emitter's copy shares the mesh.
    SMesh* still = new (EMH_DEFAULT) SMesh();
    CParticleSystemSceneNode* plain = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    // The call goes through the interface because default arguments are looked up by the static
    // type of the pointer, and the interface declares them.
    IParticleMeshEmitter* m = static_cast<IParticleSystemSceneNode*>(plain)->createMeshEmitter(still);
    plain->setEmitter(m);
    m->drop();
    ISceneNode* plainCopy = plain->clone();
    IParticleEmitter* copiedEmitter = static_cast<CParticleSystemSceneNode*>(plainCopy)->getEmitter();
    ASSERT_NE(copiedEmitter, nullptr);
    // The same pointer is expected here, unlike the animated case above, where the copied emitter
    // has to follow a node of its own.
    EXPECT_EQ(static_cast<IParticleMeshEmitter*>(copiedEmitter)->getMesh(), still);
    plainCopy->drop();
    plain->drop();
    still->drop();
    mesh->drop();
}
