// Single records built by the database handle: geometries (also of another
// file), controllers, images, cameras, emitters and forces.

#include "BuildTestSupport.h"
#include "CColladaCameraSceneNode.h"
#include "CColladaImage.h"
#include "CColladaMorphingMesh.h"
#include "CColladaSkinnedMesh.h"
#include "CForceSceneNode.h"
#include "CParticleSystemSceneNode.h"

namespace collada_build_test
{
namespace
{

// Builds single records through a database handle and checks what the forms of each call return:
// by record, index or identifier, from another file and from an instance. Node n holds the
// instances, numbered 0 to 5: a bound geometry, an emitter, a morph controller, a camera, a
// geometry not to be built and one with indices out of range. The tests pick them by number, so
// their order matters. A built object belongs to the caller, who drops it; a refused record gives
// null.
const std::string Records = R"({ version "0,0,0,257"
  effects [ { id "fx" transparency 1 } ]
  materials [ { id "m0" effect 0 } { id "m1" effect 0 } { id "m2" effect 0 } ]
  geometries [ { id "box" )" +
                            meshOf(2) + R"( } { id "off" noBuild 1 )" + meshOf(1) + R"( } ]
  controllers [
    { type 1 id "morph" morph { source "#box" targets [0] weightCount 1 weights [0.5] } }
    { type 2 id "mod" modularSkin { modules [ { reference "#skin" } ] } }
    { type 5 id "odd" }
    { type 0 id "skin" skin { source "#box" bindShapeMatrix [1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1] joints ["n"]
        inverseBindMatrices [ { m [1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1] } ] weights [1] weightCounts [1 1 1]
        jointWeights [ { joint 0 weight 0 } { joint 0 weight 0 } { joint 0 weight 0 } ] } } ]
  emitters [ { id "smoke" } ]
  forces [ { id "g" kind 0 } { id "w" kind 1 } { id "d" kind 2 } { id "x" kind 3 } ]
  cameras [ { id "cam" } ]
  images [ { id "single" fileName "a.png" }
           { id "list" kind 1 list { animation { id "la" samplers [ { input 0 output 1 } ]
               sources [ { count 2 times [0 100] } { count 2 } { count 2 fileNames ["b.png" "a.png"] } ] } } } ]
  visualScenes [ { id "vs" nodes [ { uid "n" instances [
      { type 3 instance { reference "#box"
          materials [ { file "other.bdae" reference "#red" index 2 } { index 1 } { index 0 } ] } }
      { type 9 instance { reference "#smoke" materials [ { index 2 } { index 0 } { index 1 } ] } }
      { type 2 instance { reference "#morph" materials [ { file "other.bdae" reference "#red" index 2 } ] } }
      { type 1 instance { reference "#cam" } }
      { type 3 instance { reference "#off" } }
      { type 3 instance { reference "#box" materials [ { index 7 } { index -1 } ] } } ] } ] } ]
})";

// Its red is material 1, while the bindings that name it say index 2, which this library of two
// doesn't have; finding red therefore proves the lookup went by identifier. Geometry no exists but
// is marked not to be built.
const std::string Other = R"({ version "0,0,0,257"
  effects [ { id "fx" transparency 1 } ]
  materials [ { id "blue" effect 0 } { id "red" effect 0 } ]
  geometries [ { id "far" )" +
                          meshOf(1) + R"( } { id "no" noBuild 1 )" + meshOf(1) + R"( } ]
})";

//! Counts the geometries it builds.
class GeometryCountingFactory : public CColladaFactory
{
public:
    // Counts, then builds as the default factory does, so a count of 0 means another factory made
    // the mesh.
    scene::IColladaMesh* createGeometry(const CColladaDatabase& database, SGeometry* geometry) override
    {
        ++Geometries;
        return CColladaFactory::createGeometry(database, geometry);
    }
    int Geometries = 0;
};

class RecordsTest : public BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        writeScene("other.bdae", Other);
        db = open("records.bdae", Records);
    }
    void TearDown() override
    {
        db.reset();
        BuildTest::TearDown();
    }

    // Gives a reference into the loaded file's own data, so a change made through it is seen by
    // later builds; one test relies on this to damage a binding list. The type asked for must fit
    // the instance's type number, for example SInstanceEmitter for instance 1.
    SInstance& instance(u32 i) const { return db->getVisualScene(0)->Nodes[0].Instances[i]; }
    template <class T>
    T* instanceRecord(u32 i) const
    {
        return instance(i).get<T>();
    }

    std::unique_ptr<CColladaDatabase> db;
};

TEST_F(RecordsTest, GeometriesAreBuiltOnlyWhenTheirNoBuildWordIsZero)
{
    scene::IColladaMesh* meshes[] = {db->constructGeometry(db->getGeometry(0), nullptr),
                                     db->constructGeometry(0, nullptr), db->constructGeometry("box", nullptr)};
    for (scene::IColladaMesh* m : meshes) {
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->getId(), "box");
        EXPECT_EQ(m->getMeshBufferCount(), 2u);
        m->drop();
    }
    // Geometry off is asked for by record, index, identifier and instance, with one unknown
    // identifier between; all give null, and none writes to the log.
    EXPECT_EQ(db->constructGeometry(db->getGeometry("off"), nullptr), nullptr);
    EXPECT_EQ(db->constructGeometry(1, nullptr), nullptr);
    EXPECT_EQ(db->constructGeometry("off", nullptr), nullptr);
    EXPECT_EQ(db->constructGeometry("nothing", nullptr), nullptr);
    EXPECT_EQ(db->constructGeometry(instanceRecord<SInstanceGeometry>(4), nullptr), nullptr);
    EXPECT_TRUE(log.lines.empty());

    // The form that names a file does log: a geometry that is present but marked not to be built
    // is reported as not found, with file and identifier as separate lines.
    EXPECT_EQ(db->constructGeometry("other.bdae", "no", nullptr), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Geometry not found", "other.bdae", "no"}));
    log.clear();
    printed([&] { EXPECT_EQ(db->constructGeometry("absent.bdae", "far", nullptr), nullptr); });
    // Opening the missing file may log lines of its own first, so only the last two are compared;
    // they must exist before end() - 2 is formed.
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.lines.end() - 2, log.lines.end()),
              (std::vector<std::string>{"File not found", "absent.bdae"}));
    EXPECT_EQ(log.levels.back(), ELL_ERROR);
}

TEST_F(RecordsTest, AnotherFilesGeometryIsBuiltWithTheDefaultFactoryAndKeepsThatFile)
{
    GeometryCountingFactory counting;
    CColladaDatabase handle(*db);
    // Shares the open file with db but has its own factory, so the test can tell which factory
    // built a mesh.
    CColladaDatabase mine(db->getResFile(), &counting);

    scene::IColladaMesh* far = mine.constructGeometry("other.bdae", "far", nullptr);
    ASSERT_NE(far, nullptr);
    // The other file is opened under a handle of its own, and the factory of mine isn't passed on
    // to it.
    EXPECT_EQ(counting.Geometries, 0);
    EXPECT_EQ(far->getDatabase().getFactory(), &CColladaDatabase::DefaultFactory);
    EXPECT_TRUE(cached("other.bdae"));
    EXPECT_TRUE(cache()->AutoUnload);
    far->drop();
    EXPECT_FALSE(cached("other.bdae")) << "the mesh held the file's last handle";

    scene::IColladaMesh* box = mine.constructGeometry("box", nullptr);
    EXPECT_EQ(counting.Geometries, 1);
    box->drop();
}

TEST_F(RecordsTest, GeometryInstanceBindsOtherFilesMaterialsByIdentifierAndItsOwnByIndex)
{
    scene::IColladaMesh* mesh = db->constructGeometry(instanceRecord<SInstanceGeometry>(0), nullptr);
    ASSERT_NE(mesh, nullptr);
    // The array has one slot for each buffer of the mesh, so the third binding, the one with index
    // 0, is dropped.
    ASSERT_EQ(mesh->BufferMaterials.size(), 2u) << "the third binding has no buffer";
    ASSERT_NE(mesh->BufferMaterials[0], nullptr);
    EXPECT_STREQ(mesh->BufferMaterials[0]->Id.c_str(), "red");
    EXPECT_NE(mesh->BufferMaterials[0], db->getMaterial("m2"));
    EXPECT_EQ(mesh->BufferMaterials[1], db->getMaterial("m1"));
    EXPECT_TRUE(cached("other.bdae")) << "the material record returned stays loaded";
    mesh->drop();

    // Indices outside the material library bind nothing.
    mesh = db->constructGeometry(instanceRecord<SInstanceGeometry>(5), nullptr);
    ASSERT_NE(mesh, nullptr);
    // The library holds indices 0 to 2; 7 and -1 leave their slots null, and the mesh is built all
    // the same.
    EXPECT_EQ(mesh->BufferMaterials[0], nullptr);
    EXPECT_EQ(mesh->BufferMaterials[1], nullptr);
    mesh->drop();

    // A binding list that leaves the file is not followed.
    instanceRecord<SInstanceGeometry>(5)->Materials.Count = 0x40000000;
    // The count now reaches far beyond the file's data, so the list is ignored and the mesh comes
    // back unbound.
    mesh = db->constructGeometry(instanceRecord<SInstanceGeometry>(5), nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->BufferMaterials[0], nullptr);
    mesh->drop();
}

TEST_F(RecordsTest, ControllersByTypeWithTheirRootLists)
{
    CRootSceneNode* root = db->getFactory()->createScene(*db);

    scene::IColladaMesh* modular = db->constructController(1, root);
    ASSERT_NE(modular, nullptr);
    EXPECT_EQ(modular->getType(), scene::IColladaMesh::ET_MODULAR_SKIN);
    scene::IColladaMesh* skin = db->constructController("skin", root);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getType(), scene::IColladaMesh::ET_SKIN);
    for (scene::CColladaSkinnedMesh* s : root->Skins)
        EXPECT_NE(static_cast<scene::IColladaMesh*>(s), modular) << "a modular skin is not filed";
    // Compared by last place and not by size, because building the modular skin may already have
    // listed skins for its modules.
    EXPECT_EQ(static_cast<scene::IColladaMesh*>(*root->Skins.getLast()), skin);
    EXPECT_EQ(db->constructController("odd", root), nullptr);

    // The instance form binds this file's materials by index only.
    scene::IColladaMesh* morph = db->constructController(instanceRecord<SInstanceController>(2), root);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->getType(), scene::IColladaMesh::ET_MORPH);
    EXPECT_EQ(entries(root->Morphs), std::vector<CColladaMorphingMesh*>{static_cast<CColladaMorphingMesh*>(morph)});
    ASSERT_GE(morph->BufferMaterials.size(), 1u);
    // The binding also names red in other.bdae; that is passed over and index 2 gives m2.
    EXPECT_EQ(morph->BufferMaterials[0], db->getMaterial("m2"));

    skin->drop();
    modular->drop();
    morph->drop();
    root->drop();
}

TEST_F(RecordsTest, CamerasForcesAndEmitters)
{
    CRootSceneNode* root = db->getFactory()->createScene(*db);
    // The instance form is expected to give null and list nothing, while the identifier form below
    // builds the camera and lists it.
    EXPECT_EQ(db->constructCamera(instanceRecord<SInstanceCamera>(3), root), nullptr);
    EXPECT_EQ(root->Cameras.size(), 0u);
    CCameraSceneNode* camera = db->constructCamera("cam", root);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(root->Cameras.size(), 1u);
    camera->drop();

    using particle_system::CForceSceneNode;
    // A null isKind means that no node is expected: forces of kind 0, 1 and 2 have classes, kind 3
    // doesn't.
    const struct
    {
        const char* id;
        bool (*isKind)(CForceSceneNode*);
    } forces[] = {
        {"g", [](CForceSceneNode* n) { return dynamic_cast<particle_system::CGravityForceSceneNode*>(n) != nullptr; }},
        {"w", [](CForceSceneNode* n) { return dynamic_cast<particle_system::CWindForceSceneNode*>(n) != nullptr; }},
        {"d",
         [](CForceSceneNode* n) { return dynamic_cast<particle_system::CDeflectorForceSceneNode*>(n) != nullptr; }},
        {"x", nullptr},
    };
    for (const auto& f : forces) {
        CForceSceneNode* force = db->constructForce(f.id, root);
        EXPECT_EQ(force != nullptr, f.isKind != nullptr) << f.id;
        if (force) {
            EXPECT_TRUE(f.isKind(force)) << f.id;
            force->drop();
        }
    }

    CParticleSystemSceneNode* particles = db->constructEmitter(instanceRecord<SInstanceEmitter>(1), root);
    ASSERT_NE(particles, nullptr);
    // One record for each binding, in the order of the list: indices 2, 0, 1 become m2, m0, m1.
    EXPECT_EQ(particles->MaterialRecords.size(), 3u);
    EXPECT_EQ(particles->MaterialRecords[0], db->getMaterial("m2"));
    EXPECT_EQ(particles->MaterialRecords[1], db->getMaterial("m0"));
    EXPECT_EQ(particles->MaterialRecords[2], db->getMaterial("m1"));
    EXPECT_EQ(entries(root->ParticleSystems), std::vector<CParticleSystemSceneNode*>{particles});
    particles->drop();
    root->drop();
}

TEST_F(RecordsTest, ImageShowsItsTextureOrTheFirstOfItsList)
{
    // The file opened in SetUp had no pictures to find, so it is closed and opened again once they
    // exist.
    db.reset();
    makePicture("a.png");
    makePicture("b.png", 8, 8);
    db = open("records.bdae", Records);
    const CResFile& file = *db->getResFile();
    video::ITexture* a = file.getTexture(*db->getImage("single"));
    // File name 0 of the list is b.png, so list and single must show different textures although
    // a.png appears in both.
    video::ITexture* b = file.getTexture(*db->getImage("list")->getFileList(), 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);

    CImage* single = db->constructImage("single", nullptr);
    CImage* list = db->constructImage(1, nullptr);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->getId(), "list");
    EXPECT_EQ(single->getTexture(), a);
    EXPECT_EQ(list->getTexture(), b);
    EXPECT_EQ(db->constructImage("none", nullptr), nullptr);
    single->drop();
    list->drop();
}

} // namespace
} // namespace collada_build_test
