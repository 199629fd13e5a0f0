// Particle nodes of emitter instances: identity, shared scene materials,
// force binding, registration and a render that draws nothing.

#include "../collada_mesh/ColladaMeshTestSupport.h"
#include "../xml/FakeTextures.h"
#include "CColladaFactory.h"
#include "CColladaImage.h"
#include "CForceSceneNode.h"
#include "CMaterial.h"
#include "CParticleSystemSceneNode.h"
#include "CRootSceneNode.h"
#include "CSceneManager.h"

using namespace vdr;
using collada::CParticleSystemSceneNode;
using collada_mesh_test::SceneFileFixture;

namespace
{

// The tests lean on details of this scene. The last material has no id, so it can be reached by
// index 2 only. Material "fire" uses effect 1, whose diffuse entry leads through slot 0 to the
// animated image, while "red" uses effect 0, which names no image. Each entry in the force list of
// "spot" exercises a different lookup result, and just one of the four leads to a force.
const char* const Particles = R"({ version "0,0,0,257"
  images [ { id "frames" kind 1 list { animation { samplers [ { input 0 output 1 } ]
               sources [ { count 0 } { count 0 } { count 0 } ] } } } ]
  effects [ { id "plain" }
            { id "flicker" images [0] textureSlots [0] diffuse { kind 1 textures { refs [ { slot 0 } ] } } } ]
  materials [ { id "red" effect 0 image -1 secondImage -1 }
              { id "fire" effect 1 image -1 secondImage -1 }
              { effect 0 image -1 secondImage -1 } ]
  emitters [ { id "spray" } { id "smoke" } ]
  visualScenes [ { id "vs" nodes [ { uid "wind" } { uid "calm" }
      { uid "spot" instances [ { type 9 instance {
          reference "#spray" forces ["#WIND" "#nowhere" "#calm" ""] } } ] } ] } ]
})";

//! A force node that counts the particle systems bound to it.
class CountingForce : public collada::particle_system::CForceSceneNode
{
public:
    // The null second argument means that the force has no record behind it; the tests need its
    // type and its bind call alone.
    explicit CountingForce(const collada::CColladaDatabase& db) : CForceSceneNode(db, nullptr) {}
    void bind(CParticleSystemSceneNode* system) override { Bound.push_back(system); }
    // Keeps bare pointers in call order, duplicates included, so a system bound twice shows up as
    // two entries. No reference is taken: the entries serve for comparison while the system is
    // alive.
    std::vector<CParticleSystemSceneNode*> Bound;
};

//! Notes the pass and the driver's world matrix of each render.
class WatchedParticles : public CParticleSystemSceneNode
{
public:
    using CParticleSystemSceneNode::CParticleSystemSceneNode;
    // The base class renders first, then the pass is read from the scene manager. That read needs
    // a node which has a scene manager, so the node rendered outside one in the last test is a
    // plain CParticleSystemSceneNode.
    void render(void* data) override
    {
        CParticleSystemSceneNode::render(data);
        Passes.push_back(SceneManager->getSceneNodeRenderPass());
    }
    std::vector<s32> Passes;
};

//! Keeps the world matrix it is given and counts what it is asked to draw.
class WorldDriver : public video::CNullDriver
{
public:
    WorldDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}
    // Keeps the world matrix alone; a view or projection matrix set during a frame must not
    // overwrite the value the test reads afterwards.
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        if (state == video::ETS_WORLD)
            World = mat;
    }
    // Both ways of drawing raise the same counter, so a zero count rules out mesh buffers and
    // primitive lists alike.
    void drawMeshBuffer(const scene::IMeshBuffer*) override { ++Draws; }
    void drawVertexPrimitiveList(const void*, const void*, u32, u32, u32, video::E_VERTEX_TYPE, scene::E_PRIMITIVE_TYPE,
                                 video::E_INDEX_TYPE) override
    {
        ++Draws;
    }
    core::matrix4 World;
    int Draws = 0;
};

// Returns a pointer into the loaded record, not a copy. A later change to the list is therefore
// seen by a node that was built with it, which the attach test uses. There are no null checks: the
// database must have been opened from the scene above, where "spot" has one instance.
res::vector<res::String>* spotForces(const collada::CColladaDatabase& db)
{
    return &db.getNode("spot")->Instances[0].get<collada::SInstanceEmitter>()->Forces;
}

} // namespace

class ParticleSystem : public SceneFileFixture
{};

TEST_F(ParticleSystem, CarriesTheEmitterAndFilesItselfInTheRoot)
{
    collada::CColladaDatabase db = open(Particles, &collada::CColladaDatabase::DefaultFactory);
    collada::CRootSceneNode* root = new (EMH_DEFAULT) collada::CRootSceneNode(db);
    collada::CColladaFactory& factory = collada::CColladaDatabase::DefaultFactory;
    CParticleSystemSceneNode* p = factory.createParticleSystem(db, db.getEmitter("spray"), spotForces(db), root);
    ASSERT_NE(p, nullptr);
    // The one reference belongs to the caller. The root lists the node below without adding to
    // this count, so being filed there does not keep the node alive.
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_EQ(p->getType(), scene::ESNT_PARTICLE_SYSTEM);
    EXPECT_EQ(p->getType(), MAKE_VDR_ID('p', 't', 'c', 'l'));
    EXPECT_STREQ(p->getUID(), "spray");
    EXPECT_STREQ(p->getId(), "spray");
    EXPECT_EQ(p->getID(), -1);
    EXPECT_EQ(p->getPosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(p->getScale(), core::vector3df(1, 1, 1));
    EXPECT_EQ(p->getEmitter(), db.getEmitter("spray"));
    ASSERT_EQ(root->ParticleSystems.size(), 1u);
    EXPECT_EQ(*root->ParticleSystems.begin(), p);
    EXPECT_EQ(p->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    // Cloning gives null rather than a copy, so code that clones a whole tree has to expect it.
    EXPECT_EQ(p->clone(), nullptr);
    // No material record was filed and prepareMaterial() has not run, so the list is empty and
    // index 0 is already past its end.
    EXPECT_EQ(p->getMaterialCount(), 0u);
    // Past the materials: the engine's default material.
    EXPECT_EQ(p->getMaterial(0), video::SMaterial());
    p->drop();
    root->drop();
}

TEST_F(ParticleSystem, SharesSceneMaterialsAndSkipsThoseThatCannotBeBuilt)
{
    collada::CColladaDatabase db = open(Particles, &collada::CColladaDatabase::DefaultFactory);
    collada::CRootSceneNode* root = new (EMH_DEFAULT) collada::CRootSceneNode(db);
    // Built directly instead of through the factory, with a null force list, since materials do
    // not depend on forces.
    CParticleSystemSceneNode* a = new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("spray"), nullptr, root);
    CParticleSystemSceneNode* b = new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("smoke"), nullptr, root);
    // The third material has no identifier: nothing can be built for it.
    a->MaterialRecords.push_back(db.getMaterial("red"));
    a->MaterialRecords.push_back(db.getMaterial(2));
    a->MaterialRecords.push_back(db.getMaterial("fire"));
    b->MaterialRecords.push_back(db.getMaterial("fire"));
    a->prepareMaterial();
    b->prepareMaterial();

    // Three records give two materials. The one that cannot be built leaves no gap, so "fire"
    // moves from record index 2 to material index 1. Record indices and material indices must not
    // be mixed.
    ASSERT_EQ(a->getMaterialCount(), 2u);
    ASSERT_EQ(b->getMaterialCount(), 1u);
    // The second node finds "fire" already filed by the first and reuses it; otherwise the root
    // would list three entries here.
    EXPECT_EQ(root->Materials.size(), 2u);
    collada::CMaterial* fire = root->findMaterial("fire");
    ASSERT_NE(fire, nullptr);
    // The root's reference and one per node.
    EXPECT_EQ(fire->getReferenceCount(), 3);
    // Addresses are compared, not values: both nodes hand out the very same SMaterial, so a state
    // set through one of them shows in the other.
    EXPECT_EQ(&a->getMaterial(1), &b->getMaterial(0));
    EXPECT_EQ(&a->getMaterial(0), &root->findMaterial("red")->getMaterial());

    // Each node gives back its own reference, taking the count from 3 to 1. The last one is the
    // root's, which is why the fire pointer may still be read until the root is dropped.
    a->drop();
    b->drop();
    EXPECT_EQ(fire->getReferenceCount(), 1);
    root->drop();
}

TEST_F(ParticleSystem, LayerZeroFollowsTheAnimatedImage)
{
    collada::CColladaDatabase db = open(Particles, &collada::CColladaDatabase::DefaultFactory);
    collada::CRootSceneNode* root = new (EMH_DEFAULT) collada::CRootSceneNode(db);
    CParticleSystemSceneNode* p = new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("spray"), nullptr, root);
    p->MaterialRecords.push_back(db.getMaterial("fire"));
    p->prepareMaterial();
    ASSERT_EQ(p->getMaterialCount(), 1u);
    collada::CImage* image = root->findMaterial("fire")->getImage();
    ASSERT_NE(image, nullptr);

    // The material already has its image, but the image has no texture yet, so layer 0 is empty
    // rather than filled with a substitute.
    EXPECT_EQ(p->getMaterial(0).getTexture(0), nullptr);

    // The image shows a new frame: layer 0 takes it and the mask says so.
    xmltest::FakeTexture* frame = new (EMH_DEFAULT) xmltest::FakeTexture("frame");
    image->setTexture(frame);
    // Fetching the material is what brings layer 0 up to date; setTexture() on the image alone is
    // not enough. The reference stays good over later calls, because getMaterial(0) keeps
    // returning the same object, so its mask can be watched through m.
    video::SMaterial& m = p->getMaterial(0);
    EXPECT_EQ(m.getTexture(0), frame);
    EXPECT_NE(m.ChangeMask & video::SMaterial::ECM_TEXTURES, 0u);
    // The construction reference plus one more: the image and the material layer together add a
    // single reference.
    EXPECT_EQ(frame->getReferenceCount(), 2);
    // No change: the mask stays clear.
    m.ChangeMask = 0;
    EXPECT_EQ(p->getMaterial(0).getTexture(0), frame);
    EXPECT_EQ(m.ChangeMask, 0u);
    // The next frame: the old texture is let go.
    xmltest::FakeTexture* next = new (EMH_DEFAULT) xmltest::FakeTexture("next");
    image->setTexture(next);
    EXPECT_EQ(p->getMaterial(0).getTexture(0), next);
    EXPECT_NE(m.ChangeMask & video::SMaterial::ECM_TEXTURES, 0u);
    EXPECT_EQ(frame->getReferenceCount(), 1);

    // The test keeps its construction references on both textures until the end. Without them the
    // old frame could be deleted as soon as it is replaced, and the count read above would touch
    // freed memory.
    p->drop();
    root->drop();
    frame->drop();
    next->drop();
}

TEST_F(ParticleSystem, AttachBindsTheForceChildrenOfTheNamedNodes)
{
    collada::CColladaDatabase db = open(Particles, &collada::CColladaDatabase::DefaultFactory);
    collada::CRootSceneNode* root = new (EMH_DEFAULT) collada::CRootSceneNode(db);
    collada::CSceneNode* wind = new (EMH_DEFAULT) collada::CSceneNode(db, db.getNode("wind"));
    collada::CSceneNode* calm = new (EMH_DEFAULT) collada::CSceneNode(db, db.getNode("calm"));
    CountingForce* gust = new (EMH_DEFAULT) CountingForce(db);
    CountingForce* breeze = new (EMH_DEFAULT) CountingForce(db);
    // The plain node sits between the two forces, so a search that stopped at the first force, or
    // at the first child of another type, would miss the second one.
    collada::CSceneNode* leaf = new (EMH_DEFAULT) collada::CSceneNode(db, nullptr);
    collada::CSceneNode* stone = new (EMH_DEFAULT) collada::CSceneNode(db, nullptr);
    root->addChild(wind);
    root->addChild(calm);
    wind->addChild(gust);
    wind->addChild(leaf);
    wind->addChild(breeze);
    calm->addChild(stone);
    // A force that is not a child of a named node stays unbound.
    CountingForce* far = new (EMH_DEFAULT) CountingForce(db);
    root->addChild(far);
    // addChild() took a reference on each node, so the construction references can go and the tree
    // becomes the sole owner. The raw pointers stay usable until the root is dropped. The casts
    // give the braced list one common element type.
    for (scene::ISceneNode* n : {static_cast<scene::ISceneNode*>(wind), static_cast<scene::ISceneNode*>(calm),
                                 static_cast<scene::ISceneNode*>(gust), static_cast<scene::ISceneNode*>(breeze),
                                 static_cast<scene::ISceneNode*>(leaf), static_cast<scene::ISceneNode*>(stone),
                                 static_cast<scene::ISceneNode*>(far)})
        n->drop();

    CParticleSystemSceneNode* p =
        new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("spray"), spotForces(db), root);
    // "#WIND" finds "wind" whatever the case; "#nowhere" names no node,
    // "calm" has no force child, "" names nothing.
    p->attach(root);
    // Comparing with a one-element list checks the system and the number of calls together: each
    // force is bound exactly once.
    EXPECT_EQ(gust->Bound, std::vector<CParticleSystemSceneNode*>{p});
    EXPECT_EQ(breeze->Bound, std::vector<CParticleSystemSceneNode*>{p});
    EXPECT_TRUE(far->Bound.empty());

    // Without a root or a force list nothing is bound, nor from a list that
    // runs past the end of the file.
    p->attach(nullptr);
    // The list now claims 65536 entries where four exist. The first entry, "#WIND", is still
    // valid, yet nothing more is bound: the whole list is refused up front. This edits the loaded
    // record, so it has to follow the successful attach.
    spotForces(db)->Count = 0x10000;
    p->attach(root);
    CParticleSystemSceneNode* q = new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("smoke"), nullptr, root);
    q->attach(root);
    EXPECT_EQ(gust->Bound.size(), 1u);
    p->drop();
    q->drop();
    root->drop();
}

TEST_F(ParticleSystem, RegistersAloneAsTransparentAndDrawsNothing)
{
    collada::CColladaDatabase db = open(Particles, &collada::CColladaDatabase::DefaultFactory);
    WorldDriver* driver = new (EMH_DEFAULT) WorldDriver();
    scene::CSceneManager* smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr);
    collada::CRootSceneNode* root = new (EMH_DEFAULT) collada::CRootSceneNode(db);
    WatchedParticles* p = new (EMH_DEFAULT) WatchedParticles(db, db.getEmitter("spray"), nullptr, root);
    // A material is supplied so that the empty draw count further down cannot be explained by a
    // node with nothing to draw with.
    p->MaterialRecords.push_back(db.getMaterial("red"));
    p->prepareMaterial();
    WatchedParticles* child = new (EMH_DEFAULT) WatchedParticles(db, db.getEmitter("smoke"), nullptr, root);
    // Being in the manager's tree gives the node its scene manager, which registering and
    // WatchedParticles::render() both need.
    smgr->getRootSceneNode()->addChild(p);
    p->addChild(child);
    child->setVisible(false);

    // The world matrix starts as a translation by (5, 6, 7). Finding identity after the frame then
    // proves that it was set, not merely left alone.
    core::matrix4 moved;
    moved.setTranslation(core::vector3df(5, 6, 7));
    driver->setTransform(video::ETS_WORLD, moved);
    smgr->drawAll();
    // Drawn once, in the transparent pass; the hidden child not at all.
    EXPECT_EQ(p->Passes, std::vector<s32>{scene::ESNRP_TRANSPARENT});
    EXPECT_TRUE(child->Passes.empty());
    EXPECT_TRUE(driver->World.isIdentity());
    EXPECT_EQ(driver->Draws, 0);

    // Outside a scene manager there is nothing to register with or draw on.
    driver->setTransform(video::ETS_WORLD, moved);
    CParticleSystemSceneNode* loose =
        new (EMH_DEFAULT) CParticleSystemSceneNode(db, db.getEmitter("spray"), nullptr, root);
    loose->OnRegisterSceneNode();
    loose->render(nullptr);
    EXPECT_FALSE(driver->World.isIdentity());
    loose->drop();

    // The test's references go first, leaving the tree as owner of both nodes. Dropping the
    // manager then releases them, and the Collada root they were built with goes last.
    p->drop();
    child->drop();
    smgr->drop();
    driver->drop();
    root->drop();
}
