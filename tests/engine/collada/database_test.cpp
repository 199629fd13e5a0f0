// The database handle's lookups: records by number and identifier, nodes,
// animations by target and channel type, rest values and searches.

#include "ColladaTestSupport.h"

namespace collada_test
{
namespace
{

using namespace collada;

// Several tests expect records by position as well as by identifier, so a record put in ahead of
// the others shifts those numbers. Repeated and near-equal names carry the cases: "mat" stands at
// 0 and 2 with "Mat" between, "both" is an animation, an image and a material, and two nodes at
// different depths share the uid "X".
const char* const LookupScene = R"({
  version "0,0,0,257"
  animations [ { id "pos" channel { target "n" type 1 } } { id "rot" channel { target "n" type 5 } }
               { id "w1" channel { target "n" type 17 subIndex 1 } } { id "w2" channel { target "n" type 17 subIndex 2 } }
               { id "y" channel { target "m" type 3 } } { id "bare" } { id "both" } ]
  clips [ { name "run" } { name "run" start 5 } ]
  cameras [ { id "cam" } ]
  lights [ { id "sun" color [1 2 3 4] } ]
  images [ { id "img" } { id "both" } ]
  effects [ { id "fxColor" diffuse { color [9 8 7 6] } ambient { color [5 5 5 5] } transparency 0.5 }
            { id "fxTex" diffuse { kind 1 textures { refs [] } } ambient { kind 2 color [1 1 1 1] } } ]
  materials [ { id "mat" } { id "Mat" } { id "mat" additive 1 } { id "both" } ]
  geometries [ { id "geo" } ]
  controllers [ { type 0 id "skin" skin { } } { type 1 id "morph" morph { targets [0 0] weights [0.25 0.75] } } ]
  emitters [ { id "smoke" } ]
  forces [ { id "wind" kind 1 } ]
  visualScenes [ { id "first" nodes [
      { uid "A" children [ { uid "B" children [ { uid "X" name "deep" } ] } { uid "C" } ] }
      { uid "X" name "shallow" position [1 2 3] rotation [0 0 0 1] scale [4 5 6] visibility 0 } ] }
    { id "second" nodes [ { uid "only-here" } ] } ]
})";

class DatabaseTest : public SceneFileTest
{
protected:
    // The base set-up comes first and, in TearDown, the base tear-down last, so the handle is gone
    // before the fixture's environment is. If the ASSERT here fails, the test body is skipped but
    // TearDown still runs and deletes the handle.
    void SetUp() override
    {
        SceneFileTest::SetUp();
        writeScene("lookup.bdae", LookupScene);
        printed([&] { db = new CColladaDatabase("lookup.bdae", nullptr); });
        ASSERT_NE(db->getResFile(), nullptr);
    }
    void TearDown() override
    {
        delete db;
        SceneFileTest::TearDown();
    }
    CColladaDatabase* db = nullptr;
};

TEST_F(DatabaseTest, LookupsFindTheFirstExactMatch)
{
    EXPECT_STREQ(db->getVersion(), "0,0,0,257");
    // "mat" is also the identifier of material 2; the lower number wins.
    EXPECT_EQ(db->getMaterial("mat"), db->getMaterial(0));
    EXPECT_EQ(db->getMaterial("Mat"), db->getMaterial(1));
    EXPECT_EQ(db->getMaterial("MAT"), nullptr);
    // Four materials take the numbers 0 to 3, so 4 is the first one past the end. It gives null,
    // as a negative number does.
    EXPECT_EQ(db->getMaterial(4), nullptr);
    EXPECT_EQ(db->getMaterial(-1), nullptr);
    EXPECT_EQ(db->getAnimationClip("run"), db->getAnimationClip(0));
    EXPECT_EQ(db->getController("morph"), db->getController(1));
    EXPECT_EQ(db->getCamera("cam"), db->getCamera(0));
    EXPECT_EQ(db->getLight("sun"), db->getLight(0));
    EXPECT_EQ(db->getImage("img"), db->getImage(0));
    EXPECT_EQ(db->getEffect("fxTex"), db->getEffect(1));
    EXPECT_EQ(db->getGeometry("geo"), db->getGeometry(0));
    EXPECT_EQ(db->getEmitter("smoke"), db->getEmitter(0));
    EXPECT_EQ(db->getForce("wind")->Kind.get(), 1u);
    EXPECT_EQ(db->getVisualScene("second"), db->getVisualScene(1));
    EXPECT_EQ(db->getAnimation("nothing"), nullptr);
    EXPECT_EQ(db->getAnimation(static_cast<const c8*>(nullptr)), nullptr);
    EXPECT_EQ(db->getAnimationClipLibrary()->size(), 2u);
    EXPECT_EQ(db->getScene()->size(), 0u);
}

TEST_F(DatabaseTest, NodesAreSearchedDepthFirstInTheFirstVisualScene)
{
    // The walk goes A, B, X ("deep"), C and then the outer X ("shallow"). A search level by level
    // would meet the shallow one first.
    EXPECT_STREQ(db->getNode("X")->Name.c_str(), "deep");
    EXPECT_STREQ(db->getNode("C")->UID.c_str(), "C");
    EXPECT_EQ(db->getNode("x"), nullptr);
    EXPECT_EQ(db->getNode("only-here"), nullptr);
    SNode* c = db->getNode("C");
    // The second argument is the node where the search starts, and that node counts as a
    // candidate. C therefore finds itself, while its sibling B is outside its subtree.
    EXPECT_EQ(db->getNode("C", c), c);
    EXPECT_EQ(db->getNode("B", c), nullptr);
    EXPECT_EQ(db->getNode("X", db->getNode("B"))->Name.c_str(), std::string("deep"));
}

TEST_F(DatabaseTest, AnimationsMatchByTargetAndChannelGroup)
{
    struct Case
    {
        const char* target;
        s32 type;
        u8 sub;
        const char* found;
    };
    // Types are compared by group, not by value: 1 and 3 both find the position channel, 5 and 9
    // the rotation, and asking "m" for 1 finds its channel of type 3. The sub index is ignored for
    // rotation (7 still finds "rot") but has to match exactly for weights of type 17. Type 10
    // belongs to another group, for which "n" has no channel.
    const Case cases[] = {
        {"n", 3, 0, "pos"}, {"n", 1, 0, "pos"},    {"n", 9, 0, "rot"}, {"n", 5, 7, "rot"},   {"n", 17, 2, "w2"},
        {"n", 17, 1, "w1"}, {"n", 17, 0, nullptr}, {"m", 1, 0, "y"},   {"N", 1, 0, nullptr}, {"n", 10, 0, nullptr},
    };
    for (const Case& c : cases) {
        SAnimation* a = db->getAnimation(c.target, c.type, c.sub);
        EXPECT_EQ(a, c.found ? db->getAnimation(c.found) : nullptr) << c.target << " " << c.type;
    }
    // The search gives "w2" and not the earlier "w1", so the sub index of the animation passed in
    // takes part. Without a channel, as in "bare", there is nothing to match and the result is
    // null.
    EXPECT_EQ(db->getBlendableAnimation(db->getAnimation("w2")), db->getAnimation("w2"));
    EXPECT_EQ(db->getBlendableAnimation(db->getAnimation("bare")), nullptr);
    EXPECT_EQ(db->getBlendableAnimation(static_cast<const SAnimation*>(nullptr)), nullptr);
}

TEST_F(DatabaseTest, RestValuesComeFromTheRecords)
{
    SMorph* morph = db->getController("morph")->getMorph();
    SEffect* color = db->getEffect("fxColor");
    struct Case
    {
        const char* target;
        s32 type;
        u8 sub;
        const void* value;
    };
    // The expected values are addresses inside the loaded records or of static defaults (types 15,
    // 16 and 47), so a copy of the right number would fail. A single component such as type 4
    // still gives the start of the whole position. "morph" has two weights, so sub index 2 is past
    // the end, and the diffuse part of "fxTex" holds textures, which leaves no colour to point at.
    const Case cases[] = {
        {"X", 1, 0, db->getNode("X")->Position},
        {"A", 4, 0, db->getNode("A")->Position},
        {"A", 9, 0, db->getNode("A")->Rotation},
        {"A", 12, 0, db->getNode("A")->Scale},
        {"A", 23, 0, &db->getNode("A")->Visibility},
        {"", 15, 0, &CColladaDatabase::defaultUOffset},
        {"", 16, 0, &CColladaDatabase::defaultVOffset},
        {"", 47, 0, &CColladaDatabase::defaultRotateUV},
        {"morph", 17, 1, &morph->Weights.get()[1]},
        {"morph", 17, 2, nullptr},
        {"skin", 17, 0, nullptr},
        {"sun", 19, 0, &db->getLight("sun")->Color},
        {"fxColor", 24, 0, color->Diffuse.Value.get()},
        {"fxColor", 46, 0, color->Ambient.Value.get()},
        {"fxColor", 25, 0, &color->Transparency},
        {"fxTex", 24, 0, nullptr},
        {"fxTex", 46, 0, db->getEffect("fxTex")->Ambient.Value.get()},
        {"A", 0, 0, nullptr},
        {"A", 6, 0, nullptr},
        {"nobody", 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Starting from a non-null pointer shows that a failed lookup writes null itself and does
        // not merely leave the variable alone.
        void* value = reinterpret_cast<void*>(1);
        EXPECT_EQ(db->getDefaultValue(c.target, c.type, &value, c.sub), c.value != nullptr) << c.target << c.type;
        EXPECT_EQ(value, c.value) << c.target << " " << c.type;
    }
    // The diffuse colour was written as [9 8 7 6], so its first byte ties the address to the data
    // in the file.
    EXPECT_EQ(*static_cast<u8*>(color->Diffuse.Value.get()), 9);
    void* value = nullptr;
    // Both calls take target and type from what they are given. Type 17 is looked up among the
    // controllers and type 1 among the nodes, and "n" names neither.
    EXPECT_TRUE(db->getDefaultValue(db->getAnimation("w1"), &value) == false) << "n is no controller";
    EXPECT_TRUE(db->getDefaultValue(db->getAnimation("pos")->Channel.get(), &value) == false) << "no node n";
}

TEST_F(DatabaseTest, FindSearchesTheMaskedLibrariesInOrder)
{
    // The mask goes in as the libraries to search and comes back, after a hit, as the one bit of
    // the library that had the record; a miss leaves it as it was. Searching "pos" with 3 returns
    // 1, for the animations. The mask has to be set again before the next search for that reason.
    u32 mask = CColladaDatabase::FIND_ANIMATION_CLIPS;
    EXPECT_EQ(db->find("pos", mask), nullptr);
    EXPECT_EQ(mask, 2u);
    mask = 3;
    EXPECT_EQ(db->find("pos", mask), db->getAnimation("pos"));
    EXPECT_EQ(mask, 1u);
    mask = CColladaDatabase::FIND_IMAGES | CColladaDatabase::FIND_MATERIALS;
    EXPECT_EQ(db->find("both", mask), db->getImage("both"));
    EXPECT_EQ(mask, 4u);
    mask = CColladaDatabase::FIND_MATERIALS;
    EXPECT_EQ(db->find("both", mask), db->getMaterial("both"));
    // With the whole mask set, the animation named "both" hides the image and the material of that
    // name, as animations are searched first.
    mask = ~0u;
    EXPECT_EQ(db->find("both", mask), db->getAnimation("both"));
    EXPECT_EQ(mask, 1u);
    mask = ~0u;
    EXPECT_EQ(db->find("cam", mask), nullptr) << "cameras are never searched";
    EXPECT_EQ(mask, ~0u);
    mask = ~0u;
    EXPECT_EQ(db->find("second", mask), db->getVisualScene(1));
    EXPECT_EQ(mask, 128u);
}

TEST_F(DatabaseTest, AMaterialOfAnotherFileKeepsThatFileLoaded)
{
    // The effect is there for the materials to refer to: a material whose effect index lies
    // outside the effect list makes the whole file refused.
    writeScene("other.bdae",
               R"({ version "0,0,0,257" effects [ {} ] materials [ { id "a" } { id "far" additive 7 } ] })");
    SMaterial* far = nullptr;
    printed([&] { far = db->getMaterial("other.bdae", "far"); });
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Additive.get(), 7u);
    // Asking with false does not load the file, so a non-null answer shows that it stayed in the
    // cache after the lookup returned. The material points into that file's image and would dangle
    // otherwise.
    CResFile* other = cache()->get("other.bdae", false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getReferenceCount(), 1);
    EXPECT_TRUE(cache()->AutoUnload);
    EXPECT_EQ(db->getMaterial("other.bdae", "none"), nullptr);
    printed([&] { EXPECT_EQ(db->getMaterial("missing.bdae", "far"), nullptr); });
}

} // namespace
} // namespace collada_test
