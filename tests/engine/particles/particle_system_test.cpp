// The particle system node: its clock, emission cap, deaths, the quads of one
// draw call, copies and the attribute sets it writes and reads back.

#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "os.h"
#include "particles/CParticleAffectors.h"
#include "particles/CParticleBoxEmitter.h"
#include "particles/CParticlePointEmitter.h"
#include "particles/CParticleSystemSceneNode.h"
#include "ParticleColors.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! Records the one draw call and the world matrix it was given.
class RecordingDriver : public video::CNullDriver
{
public:
    RecordingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(480, 320)) {}
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        // Other transformation states are ignored, so a view or projection matrix set later cannot
        // overwrite the recorded world matrix.
        if (state == video::ETS_WORLD)
            World = mat;
    }
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexCount,
                                 u32 primitiveCount, video::E_VERTEX_TYPE, scene::E_PRIMITIVE_TYPE,
                                 video::E_INDEX_TYPE) override
    {
        ++Draws;
        // Just the pointers are kept. They show the node's own buffers as they are when a test
        // reads them, so a later fill changes what is seen here, and they must not be used after
        // the node is gone.
        Vertices = static_cast<const video::S3DVertex*>(vertices);
        Indices = static_cast<const u16*>(indices);
        First = vertexStart;
        VertexCount = vertexCount;
        Primitives = primitiveCount;
    }
    core::matrix4 World;
    const video::S3DVertex* Vertices = nullptr;
    const u16* Indices = nullptr;
    // 99 is a start value no test expects, so a recorded 0 must come from a real draw call.
    u32 First = 99, VertexCount = 0, Primitives = 0;
    int Draws = 0;
};

//! A node without default emitter, fed by a point emitter of a fixed rate
//! and life.
CParticleSystemSceneNode* pointSystem(u32 pps, u32 life)
{
    CParticleSystemSceneNode* node = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    IParticleEmitter* e = node->createPointEmitter(core::vector3df(0, 0.01f, 0), pps, pps, Black, White, life, life, 0);
    node->setEmitter(e);
    // The node holds its own reference after setEmitter, so the one from the creation is released.
    e->drop();
    return node;
}

} // namespace

TEST(ParticleSystemNode, FirstUpdateStartsTheClockThenEmitsMovesAndRemovesAfterTheEndTime)
{
    os::Randomizer::reset();
    CParticleSystemSceneNode* node = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    IParticleEmitter* box = node->createBoxEmitter(core::aabbox3df(0, 0, 0, 1, 1, 1), core::vector3df(0, 0.01f, 0), 10,
                                                   10, Black, White, 5000, 5000, 0);
    node->setEmitter(box);
    box->drop();
    // The first update has no earlier time to measure from. If it counted from 0, ten particles
    // would appear at once.
    node->doParticleSystem(1000);
    EXPECT_EQ(node->getNumberOfParticles(), 0u);
    node->doParticleSystem(2000);
    EXPECT_EQ(node->getNumberOfParticles(), 10u);
    node->drop();

    CParticleSystemSceneNode* point = pointSystem(1, 100);
    point->doParticleSystem(1000);
    // The rate of 1 per second needs 1000 ms, and 1001 ms have passed.
    point->doParticleSystem(2001); // one particle, ends at 2101
    ASSERT_EQ(point->getNumberOfParticles(), 1u);
    // A new particle is already moved in the update that emits it, by the full time since the last
    // update and not from its birth.
    EXPECT_FLOAT_EQ(point->getParticles()[0].position.Y, 10.01f) << "moved by 1001 ms at 0.01";
    point->getEmitter()->setMaxParticlesPerSecond(0);
    // Removal needs a time later than the end time, so a particle that ends at 2101 is still
    // counted at 2101 and goes at 2102.
    point->doParticleSystem(2101);
    EXPECT_EQ(point->getNumberOfParticles(), 1u) << "alive at its end time";
    point->doParticleSystem(2102);
    EXPECT_EQ(point->getNumberOfParticles(), 0u);
    point->drop();
}

TEST(ParticleSystemNode, CapsAtSixteenThousandTwoHundredFifty)
{
    CParticleSystemSceneNode* node = pointSystem(20000, 100000);
    // A box emitter replaces the point emitter, which would give one particle per update and never
    // reach the cap.
    IParticleEmitter* box = node->createBoxEmitter(core::aabbox3df(0, 0, 0, 1, 1, 1), core::vector3df(0, 0.01f, 0),
                                                   20000, 20000, Black, White, 100000, 100000, 0);
    node->setEmitter(box);
    box->drop();
    node->doParticleSystem(1);
    node->doParticleSystem(1001);
    // 1000 ms at this rate ask for 20000 particles. At four vertices each, 16250 particles need
    // 65000 vertices, which 16-bit indices can still address; 20000 would not fit.
    EXPECT_EQ(node->getNumberOfParticles(), 16250u);
    // The lives of 100000 ms keep all particles alive, so this second round meets a full system
    // and must add nothing.
    node->doParticleSystem(2001);
    EXPECT_EQ(node->getNumberOfParticles(), 16250u);
    node->drop();
}

TEST(ParticleSystemNode, GlobalParticlesAreBornInWorldAndBoxedInNodeSpace)
{
    CParticleSystemSceneNode* node = pointSystem(1, 10000);
    node->setPosition(core::vector3df(100, 0, 0));
    node->setScale(core::vector3df(2, 2, 2));
    // No scene traversal runs here, so the absolute transformation has to be brought up to date by
    // hand before particles are born with it.
    node->updateAbsolutePosition();
    node->doParticleSystem(1000);
    node->doParticleSystem(2001);
    ASSERT_EQ(node->getNumberOfParticles(), 1u);
    const SParticle& p = node->getParticles()[0];
    // The emitter places the particle at its origin, and the node's position carries it to x = 100
    // in the world.
    EXPECT_EQ(p.position.X, 100.0f);
    // 0.01 times the scale of 2. The movement itself uses the unscaled 0.01: 1001 ms lead to y =
    // 10.01, which is where the 12.51 of the box below comes from, with 2.5 added.
    EXPECT_FLOAT_EQ(p.startVelocity.Y, 0.02f) << "start velocity scaled by the node";
    // World box (100 - 2.5 .. 100 + 2.5, -2.5 .. 12.51) back in node space, halved by the scale.
    const core::aabbox3df& b = node->getBoundingBox();
    // 97.5 less the node's 100 is -2.5, and halving gives -1.25. In the same way 12.51 becomes
    // 6.255.
    EXPECT_NEAR(b.MinEdge.X, -1.25f, 1e-4);
    EXPECT_NEAR(b.MaxEdge.Y, 6.255f, 1e-4);
    node->drop();
}

TEST(ParticleSystemNode, DrawsAllQuadsInOneCall)
{
    RecordingDriver* driver = new (EMH_DEFAULT) RecordingDriver();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100), core::vector3df(0, 0, 0));
    // The quads are laid out to face the camera, so its state is computed by hand before the first
    // render.
    smgr->getActiveCamera()->OnAnimate(0);
    IParticleSystemSceneNode* added = smgr->addParticleSystemSceneNode(false);
    // The scene graph owns this node. The test holds no reference of its own and leaves the
    // release to the scene manager.
    CParticleSystemSceneNode* node = static_cast<CParticleSystemSceneNode*>(added);
    IParticleEmitter* e = node->createBoxEmitter(core::aabbox3df(0, 0, 0, 1, 1, 1), core::vector3df(0, 0, 0), 3, 3,
                                                 Black, White, 10000, 10000, 0);
    node->setEmitter(e);
    e->drop();
    // Local particles stay in node space, so the node's translation has to arrive through the
    // world matrix, which is checked below.
    node->setParticlesAreGlobal(false);
    node->setPosition(core::vector3df(1, 2, 3));
    node->updateAbsolutePosition();

    node->doParticleSystem(1000);
    node->doParticleSystem(2000); // three particles
    node->render(nullptr);
    EXPECT_EQ(driver->Draws, 0) << "null data only refreshes the vertices";
    // A non-null argument asks for the drawing itself; the node pointer serves as one.
    node->render(node);
    ASSERT_EQ(driver->Draws, 1);
    EXPECT_EQ(driver->First, 0u);
    // Three particles with four vertices and two triangles each make 12 and 6.
    EXPECT_EQ(driver->VertexCount, 12u);
    EXPECT_EQ(driver->Primitives, 6u);
    EXPECT_EQ(driver->World.getTranslation(), core::vector3df(1, 2, 3)) << "local particles follow the node";
    // Each quad uses the pattern 0, 2, 1, 0, 3, 2 shifted by four per particle, so the second quad
    // starts at vertex 4.
    const u16 second[6] = {4, 6, 5, 4, 7, 6};
    for (u32 k = 0; k < 6; ++k)
        EXPECT_EQ(driver->Indices[6 + k], second[k]);
    // Vertices 4 and 6 are the first and third corner of the second quad, opposite each other, so
    // their texture coordinates differ in both directions.
    EXPECT_EQ(driver->Vertices[4].TCoords, core::vector2d<f32>(0, 1));
    EXPECT_EQ(driver->Vertices[6].TCoords, core::vector2d<f32>(1, 0));
    // Quads span the particle size around the particle.
    const video::S3DVertex* q = driver->Vertices;
    // Corners 0 and 2 span the diagonal. The default size of 5 by 5 gives the square root of 25 +
    // 25.
    EXPECT_NEAR((q[2].Position - q[0].Position).getLength(), std::sqrt(50.0f), 1e-3);

    // With both times at 0 the size of 2 is reached at once, so an update of 1 ms is enough, and
    // the diagonal becomes the square root of 4 + 4.
    IParticleAffector* size = node->createSizeAffector(2.0f, 0.0f, 0, 0);
    node->addAffector(size);
    size->drop();
    node->doParticleSystem(2001);
    // The vertices are refilled in render, so the new size does not show before this call.
    node->render(node);
    EXPECT_NEAR((driver->Vertices[2].Position - driver->Vertices[0].Position).getLength(), std::sqrt(8.0f), 1e-3);
    smgr->drop();
    driver->drop();
}

// The quads' shared normal is the view direction of the frame they are
// filled in: new quads get it, and turning the camera changes all of them.
TEST(ParticleSystemNode, EveryQuadHoldsTheNormalOfTheCurrentView)
{
    RecordingDriver* driver = new (EMH_DEFAULT) RecordingDriver();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -100), core::vector3df(0, 0, 0));
    camera->OnAnimate(0);
    CParticleSystemSceneNode* node = pointSystem(2, 100000);
    // Being in the tree connects the node with the scene manager and so with the active camera.
    // The tree takes a reference besides the test's own.
    smgr->getRootSceneNode()->addChild(node);
    node->doParticleSystem(1000);
    auto expectNormals = [&]() {
        // Elements 2, 6 and 10 of the view matrix are the camera's viewing axis in world space.
        // The matrix is fetched anew on each call, so the comparison follows the camera. A failed
        // ASSERT leaves just this lambda, and the test goes on.
        const core::matrix4& V = camera->getViewFrustum()->Matrices[SViewFrustum::VFM_VIEW];
        for (u32 i = 0; i < driver->VertexCount; ++i)
            ASSERT_EQ(driver->Vertices[i].Normal, core::vector3df(V[2], V[6], V[10])) << "vertex " << i;
    };
    node->doParticleSystem(2000);
    node->render(node);
    const u32 first = driver->VertexCount;
    ASSERT_GT(first, 0u);
    expectNormals();
    // The point emitter adds one more particle, so the second fill covers an existing quad next to
    // a new one.
    node->doParticleSystem(4000);
    node->render(node);
    ASSERT_GT(driver->VertexCount, first) << "new quads";
    expectNormals();
    // The vertex is copied by value, since the recorded pointer leads to the buffer that the next
    // render overwrites.
    const video::S3DVertex before = driver->Vertices[0];
    camera->setPosition(core::vector3df(-100, 30, 0));
    // The order matters: the absolute position comes first, because the view matrix built in the
    // next step depends on it.
    camera->updateAbsolutePosition();
    camera->OnRegisterSceneNode(); // the view matrix of the new place
    // No particle update comes between the camera's move and this call, so render alone has to
    // renew the normals of existing quads.
    node->render(node);
    ASSERT_NE(driver->Vertices[0].Normal, before.Normal);
    expectNormals();
    // This releases the test's reference; the one held by the tree goes with the scene manager.
    node->drop();
    smgr->drop();
    driver->drop();
}

TEST(ParticleSystemNode, CopiesShareAffectorsAndKeepTheClock)
{
    CParticleSystemSceneNode* node = pointSystem(1, 10000);
    IParticleAffector* g = node->createGravityAffector(core::vector3df(0, -1, 0), 500);
    node->addAffector(g);
    // The clock starts at 1000, before the clone is made. The copy takes this time over, so its
    // first update at 2001 sees 1001 ms and emits at once.
    node->doParticleSystem(1000);
    ISceneNode* copied = node->clone();
    CParticleSystemSceneNode* copy = static_cast<CParticleSystemSceneNode*>(copied);
    ASSERT_NE(copy->getEmitter(), nullptr);
    // The emitter is duplicated while affectors are shared, so changing an affector through one
    // system affects the other too.
    EXPECT_NE(copy->getEmitter(), node->getEmitter());
    EXPECT_EQ(copy->getEmitter()->getType(), EPET_POINT);
    copy->doParticleSystem(2001);
    EXPECT_EQ(copy->getNumberOfParticles(), 1u) << "the copy's first update already emits";
    // The three references are the test's own, the node's and the copy's. Dropping the copy gives
    // back one.
    EXPECT_EQ(g->getReferenceCount(), 3);
    copy->drop();
    EXPECT_EQ(g->getReferenceCount(), 2);
    g->drop();

    // The node is the sole owner of this emitter. A setter that released the old one before taking
    // the new one would destroy it here.
    node->setEmitter(node->getEmitter());
    EXPECT_EQ(node->getEmitter()->getReferenceCount(), 1) << "setting the same emitter keeps it";
    node->drop();
}

TEST(ParticleSystemNode, AttributesRecreatePointAndBoxEmittersAndFourAffectorKinds)
{
    CParticleSystemSceneNode* node = new (EMH_DEFAULT) CParticleSystemSceneNode(true, 7);
    node->setParticleSize(core::dimension2d<f32>(3, 4));
    node->setParticlesAreGlobal(false);
    // The node was created with its default emitter, which is a box emitter, so the cast holds.
    // The rate of 30 is a mark to look for after reading back.
    static_cast<IParticleBoxEmitter*>(node->getEmitter())->setMaxParticlesPerSecond(30);
    // Default arguments follow the static type, so the two calls with short argument lists go
    // through the interface.
    IParticleSystemSceneNode* face = node; // the creation defaults
    IParticleAffector* affectors[] = {node->createFadeOutParticleAffector(video::SColor(1, 2, 3, 4), 300),
                                      face->createAttractionAffector(core::vector3df(1, 1, 1)),
                                      node->createGravityAffector(core::vector3df(0, -2, 0), 700),
                                      node->createSizeAffector(3.0f, 10.0f, 10, 20),
                                      face->createRotationAffector(),
                                      node->createSpinAffector(400, 5.0f)};
    for (IParticleAffector* a : affectors) {
        node->addAffector(a);
        a->drop();
    }
    io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
    io::SAttributeReadWriteOptions options{2};
    node->serializeAttributes(out, &options);
    node->drop();

    // This node starts with no emitter and an ID of -1, so all that is found in it later came from
    // the attributes.
    CParticleSystemSceneNode* back = new (EMH_DEFAULT) CParticleSystemSceneNode(false, -1);
    back->deserializeAttributes(out, nullptr);
    EXPECT_EQ(back->getID(), 7);
    // Writing the restored node out once more shows what it really holds, including affectors.
    io::CAttributes* again = new (EMH_DEFAULT) io::CAttributes();
    back->serializeAttributes(again, nullptr);
    ASSERT_NE(back->getEmitter(), nullptr);
    EXPECT_EQ(back->getEmitter()->getType(), EPET_BOX);
    EXPECT_EQ(back->getEmitter()->getMaxParticlesPerSecond(), 30u);
    EXPECT_FALSE(again->getAttributeAsBool("GlobalParticles"));
    EXPECT_EQ(again->getAttributeAsFloat("ParticleHeight"), 4.0f);
    core::stringc kinds;
    // Every affector writes an attribute of the same name, so the set is walked by index; a search
    // by name gives a single position.
    for (s32 i = 0; i < again->getAttributeCount(); ++i)
        if (core::stringc(again->getAttributeName(i)) == "Affector")
            kinds += core::stringc(again->getAttributeAsEnumeration(i)) + " ";
    // Six affectors were added, and four come back in the order they were added. Attraction and
    // rotation are left out.
    EXPECT_STREQ(kinds.c_str(), "FadeOut Gravity Size Spin ");
    EXPECT_EQ(again->getAttributeAsFloat("SpinTime"), 400.0f);
    EXPECT_EQ(again->getAttributeAsFloat("TimeForceLost"), 700.0f);

    // A kind that is not recreated leaves neither emitter nor affectors.
    again->setAttribute("Emitter", "Ring", ParticleEmitterTypeNames);
    // The set still lists the affectors, yet they vanish along with the emitter: reading clears
    // what the node had, and the unsupported emitter kind ends the restoring before any affector
    // is made.
    back->deserializeAttributes(again, nullptr);
    EXPECT_EQ(back->getEmitter(), nullptr);
    io::CAttributes* empty = new (EMH_DEFAULT) io::CAttributes();
    back->serializeAttributes(empty, nullptr);
    EXPECT_EQ(empty->findAttribute("Affector"), -1);
    empty->drop();
    again->drop();
    out->drop();
    back->drop();
}
