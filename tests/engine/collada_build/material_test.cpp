// The engine material of a material record and its effect, and the images
// that materials share through the scene root.

#include "BuildTestSupport.h"
#include "CColladaImage.h"
#include "CMaterial.h"

namespace collada_build_test
{
namespace
{

// Effects, images and materials refer to each other by position, so new records belong at the end
// of their arrays. The "anim" effect maps slot 0 to image 2, the animated list, and slot 1 to
// image 1, the plain "shine".
const char* const Materials = R"({ version "0,0,0,257"
  images [ { id "grass" fileName "a.png" } { id "shine" fileName "b.png" }
           { id "flag" kind 1 list { animation { id "flagKeys" samplers [ { input 0 output 1 } ]
               sources [ { count 2 times [0 100] } { count 2 } { count 2 fileNames ["a.png" "b.png"] } ] } } } ]
  effects [
    { id "red" diffuse { color [255 0 0 255] } transparency 0.5 ambient { color [1 2 3 4] }
      specular { color [9 9 9 9] } emission 0.5 shininess 7 }
    { id "blue" diffuse { color [0 0 255 255] } ambient { color [0 0 0 255] } transparency 1 }
    { id "lit" ambient { kind 1 textures { refs [ { slot 0 } ] } } textureSlots [0] images [0] transparency 1 }
    { id "two" doubleSided 1 transparency 1 }
    { id "anim" diffuse { kind 1 textures { refs [ { slot 0 } { slot 1 } ] } } textureSlots [0 1] images [2 1]
      transparency 1 }
    { id "alphaTex" transparent { kind 1 textures { refs [ { slot 0 } ] } } textureSlots [0] images [0]
      transparency 1 } ]
  materials [
    { id "red" effect 0 }
    { id "plain" effect 1 }
    { id "add" effect 1 additive 1 secondImage 1 color [10 20 30 40] }
    { id "lit" effect 2 additive 1 }
    { id "two" effect 3 backFaceCulling 1 frontFaceCulling 1 }
    { id "cull" effect 1 backFaceCulling 1 }
    { id "refl" effect 1 transparent 1 image 0 secondImage 1 secondImageParam 0.25 color [5 6 7 8] }
    { id "glass" effect 1 transparent 1 }
    { id "anim" effect 4 } { id "anim2" effect 4 }
    { id "alpha" effect 5 } ]
})";

class MaterialTest : public BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        makePicture("a.png");
        makePicture("b.png", 8, 8);
        // The pictures have to be on disk before this, because the textures are fetched from the
        // opened file right after.
        db = open("materials.bdae", Materials);
        a = db->getResFile()->getTexture(*db->getImage("grass"));
        b = db->getResFile()->getTexture(*db->getImage("shine"));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // This root is where materials find the images they share.
        root = db->getFactory()->createScene(*db);
    }
    void TearDown() override
    {
        // The scene goes before the handle on the file it was made from.
        root->drop();
        db.reset();
        BuildTest::TearDown();
    }

    std::unique_ptr<CColladaDatabase> db;
    CRootSceneNode* root = nullptr;
    // Borrowed from the file, so neither texture is dropped in TearDown.
    video::ITexture* a = nullptr;
    video::ITexture* b = nullptr;
};

TEST_F(MaterialTest, TypesColoursAndCullingFollowTheRecordsInTheirPrecedence)
{
    // Colours are packed as alpha, red, green, blue. For "red", alpha is 255 * 0.5, cut to 0x7F,
    // giving 0x7FFF0000. For "add", the material's own colour [10 20 30 40] replaces the effect's
    // and gives 0x280A141E. The rows also fix which setting wins: an ambient texture beats
    // additive in "lit", additive beats the second image in "add", and a double-sided effect
    // cancels both culling flags in "two".
    const struct
    {
        const char* id;
        video::E_MATERIAL_TYPE type;
        u32 diffuse;
        bool back, front;
    } cases[] = {
        {"red", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0x7FFF0000, false, false},
        {"plain", video::EMT_SOLID, 0xFF0000FF, false, false},
        {"add", video::EMT_TRANSPARENT_ADD_COLOR, 0x280A141E, false, false},
        {"lit", video::EMT_LIGHTMAP, 0x00000000, false, false},
        {"two", video::EMT_SOLID, 0xFFFFFFFF, false, false},
        {"cull", video::EMT_SOLID, 0xFF0000FF, true, false},
        {"refl", video::EMT_TRANSPARENT_REFLECTION_2_LAYER, 0x08050607, false, false},
        {"glass", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0xFF0000FF, false, false},
        {"alpha", video::EMT_TRANSPARENT_ALPHA_CHANNEL, 0xFFFFFFFF, false, false},
    };
    for (const auto& c : cases) {
        CMaterial* m = db->constructMaterial(c.id, root);
        ASSERT_NE(m, nullptr) << c.id;
        EXPECT_STREQ(m->getId(), c.id);
        const video::SMaterial& s = m->getMaterial();
        EXPECT_EQ(s.MaterialType, c.type) << c.id;
        EXPECT_EQ(s.DiffuseColor.color, c.diffuse) << c.id;
        EXPECT_EQ(s.getFlag(video::EMF_BACK_FACE_CULLING), c.back) << c.id;
        EXPECT_EQ(s.getFlag(video::EMF_FRONT_FACE_CULLING), c.front) << c.id;
        // Each constructed material comes with a reference that the caller must drop.
        m->drop();
    }
}

TEST_F(MaterialTest, EffectColoursTexturesAndParameters)
{
    CMaterial* red = db->constructMaterial("red", root);
    const video::SMaterial& r = red->getMaterial();
    // The single emission value fills all four channels: 0.5 * 255 is cut to 127, or 0x7F.
    EXPECT_EQ(r.EmissiveColor.color, 0x7F7F7F7Fu);
    // [1 2 3 4] is stored in the record as red, green, blue, alpha, so the 4 ends up in the top
    // byte.
    EXPECT_EQ(r.AmbientColor.color, 0x04010203u);
    EXPECT_EQ(r.SpecularColor.color, 0x09090909u);
    EXPECT_EQ(r.Shininess, 7.f);
    red->drop();

    CMaterial* lit = db->constructMaterial("lit", root);
    // The record names slot 0, but a light map goes to texture layer 1.
    EXPECT_EQ(lit->getMaterial().getTexture(1), a) << "the light map";
    lit->drop();

    CMaterial* refl = db->constructMaterial("refl", root);
    // The material's image fills layer 0 and its second image layer 1, while the second image's
    // parameter arrives as Param1.
    EXPECT_EQ(refl->getMaterial().getTexture(0), a);
    EXPECT_EQ(refl->getMaterial().getTexture(1), b);
    EXPECT_EQ(refl->getMaterial().Param1, 0.25f);
    refl->drop();
}

TEST_F(MaterialTest, MaterialsShareAnImageListThroughTheRootAndFollowItsTexture)
{
    // Both materials use the same effect. The first puts the list's image on the root, and the
    // second must find it there instead of making another.
    CMaterial* one = db->constructMaterial("anim", root);
    CMaterial* two = db->constructMaterial("anim2", root);
    ASSERT_NE(one->getImage(), nullptr);
    EXPECT_EQ(one->getImage(), two->getImage());
    EXPECT_EQ(root->Images.size(), 1u);
    EXPECT_EQ(root->findImage("flag"), one->getImage());
    EXPECT_EQ(one->getMaterial().getTexture(0), a) << "the list's first texture";
    EXPECT_EQ(one->getMaterial().getTexture(1), b) << "a bound texture of the second entry";

    // Taken just before the switch, so that the later difference comes from the change of texture
    // alone.
    const s32 aRefs = a->getReferenceCount();
    one->getImage()->setTexture(b);
    EXPECT_EQ(one->getMaterial().getTexture(0), b);
    // This check sits between the reads of the two materials, and at this point exactly one
    // reference to the old texture has gone. Keep the order of these lines.
    EXPECT_EQ(a->getReferenceCount(), aRefs - 1) << "the material let the old texture go";
    EXPECT_EQ(two->getMaterial().getTexture(0), b);
    one->drop();
    two->drop();

    // Without a scene the material keeps an image of its own.
    CMaterial* alone = db->constructMaterial("anim", nullptr);
    ASSERT_NE(alone->getImage(), nullptr);
    // Still the one image from before: it outlives the dropped materials, and the new one is not
    // added to a root it was not given.
    EXPECT_EQ(root->Images.size(), 1u);
    // Only the material holds this image, so dropping the material frees both.
    EXPECT_EQ(alone->getImage()->getReferenceCount(), 1);
    alone->drop();
}

} // namespace
} // namespace collada_build_test
