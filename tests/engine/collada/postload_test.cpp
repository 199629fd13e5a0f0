// The post-load pass: index fix-ups, track operations, texture binding and
// release, and the re-binding of an image loaded again in place.

#include "ColladaTestSupport.h"

namespace collada_test
{
namespace
{

using namespace collada;

// The indices mostly differ from the position they stand at, so a fix-up that used the position or
// took the wrong list would link to another record. An index of -1 means no link, which the images
// of a material and the tangents of a sampler allow.
const char* const LinkedScene = R"({
  version "0,0,0,257"
  animations [ { id "a" channel { target "n" type 5 }
      samplers [ { input 2 output 0 inTangent -1 outTangent 1 } { input 1 output 2 inTangent 0 outTangent -1 } ]
      sources [ { count 1 values [0] } { count 1 values [0] } { count 1 values [0] } ] } ]
  images [ { id "i0" } { id "i1" } { id "i2" }
           { id "list" kind 1 list { animation { samplers [ { input 2 output 1 } ]
               sources [ { count 0 } { count 0 } { count 0 } ] } } } ]
  effects [ { id "e0" }
            { id "e1" images [2 0 1] textureSlots [1 2 0]
              diffuse { kind 1 textures { refs [ { slot 2 } { slot 0 } ] } }
              transparent { kind 1 textures { refs [ { slot 1 } ] } } }
            { id "e2" } ]
  materials [ { id "m0" effect 2 image 1 secondImage -1 } { id "m1" effect 0 image -1 secondImage 3 } ]
  geometries [ { id "g0" } { id "g1" } ]
  controllers [ { type 1 id "c" morph { targets [1 0 1] weights [0 0.5 1] } } ]
})";

class PostLoadTest : public SceneFileTest
{
protected:
    // The copy is made before the first handle is deleted. With no handle left in between, the
    // file would be unloaded and the returned handle would have no file.
    CColladaDatabase open(const std::string& name, const std::string& description)
    {
        writeScene(name, description);
        CColladaDatabase* db = nullptr;
        printed([&] { db = new CColladaDatabase(name.c_str(), nullptr); });
        CColladaDatabase copy(*db);
        delete db;
        return copy;
    }
};

TEST_F(PostLoadTest, EveryIndexBecomesALinkToItsRecord)
{
    const CColladaDatabase db = open("linked.bdae", LinkedScene);
    ASSERT_NE(db.getResFile(), nullptr);

    const SMaterial* m0 = db.getMaterial("m0");
    const SMaterial* m1 = db.getMaterial("m1");
    EXPECT_EQ(m0->Effect.get(), db.getEffect(2));
    EXPECT_EQ(m0->Image.get(), db.getImage(1));
    EXPECT_EQ(m0->SecondImage.get(), nullptr);
    EXPECT_EQ(m1->Effect.get(), db.getEffect(0));
    EXPECT_EQ(m1->Image.get(), nullptr);
    EXPECT_EQ(m1->SecondImage.get(), db.getImage(3));

    SEffect* e1 = db.getEffect("e1");
    EXPECT_EQ(e1->Images[0].get(), db.getImage(2));
    EXPECT_EQ(e1->Images[1].get(), db.getImage(0));
    EXPECT_EQ(e1->Images[2].get(), db.getImage(1));
    // A texture slot links to an entry of the same effect's image list and not to the image: slot
    // 0 holds 1 and so leads to Images[1]. The entry in turn links to the library's image.
    EXPECT_EQ(e1->TextureSlots[0].get(), &e1->Images[1]);
    EXPECT_EQ(e1->TextureSlots[1].get(), &e1->Images[2]);
    EXPECT_EQ(e1->TextureSlots[2].get(), &e1->Images[0]);
    const STextureRefList& diffuse = *e1->Diffuse.getTextures();
    // Three steps lead to a texture. The first reference has slot 2, TextureSlots[2] holds 0, and
    // Images[0] holds 2, which is the image "i2".
    EXPECT_EQ(diffuse[0].Slot.get(), &e1->TextureSlots[2]);
    EXPECT_EQ(diffuse[1].Slot.get(), &e1->TextureSlots[0]);
    EXPECT_EQ((*e1->Transparent.getTextures())[0].Slot.get(), &e1->TextureSlots[1]);
    // The texture a reference leads to: slot, image-list entry, image.
    EXPECT_EQ(diffuse[0].Slot->get()->get(), db.getImage(2));

    SAnimation* a = db.getAnimation("a");
    SSource* sources = a->Sources.get();
    // Sampler indices count within the animation's own source list. Input 2 becomes the address of
    // its third source, and a tangent of -1 becomes null.
    EXPECT_EQ(a->Samplers.get()[0].Input.get(), &sources[2]);
    EXPECT_EQ(a->Samplers.get()[0].Output.get(), &sources[0]);
    EXPECT_EQ(a->Samplers.get()[0].InTangent.get(), nullptr);
    EXPECT_EQ(a->Samplers.get()[0].OutTangent.get(), &sources[1]);
    EXPECT_EQ(a->Samplers.get()[1].Input.get(), &sources[1]);
    EXPECT_EQ(a->Samplers.get()[1].InTangent.get(), &sources[0]);
    EXPECT_EQ(a->Samplers.get()[1].OutTangent.get(), nullptr);
    EXPECT_EQ(a->getTrackOperations(), ETO_QUATERNION);

    const SImageFileList& list = *db.getImage("list")->getFileList();
    // The animation inside an image list follows the same rule with the list's own sources, so its
    // indices must not be resolved against the animation library.
    EXPECT_EQ(list.Animation.Samplers->Input.get(), &list.getSource(2));
    EXPECT_EQ(list.Animation.Samplers->Output.get(), &list.getSource(1));

    const SMorph& morph = *db.getController("c")->getMorph();
    // Morph targets index the geometry library. Two targets may name the same geometry, as the
    // first and third do here.
    EXPECT_EQ(morph.Targets[0].get(), db.getGeometry(1));
    EXPECT_EQ(morph.Targets[1].get(), db.getGeometry(0));
    EXPECT_EQ(morph.Targets[2].get(), db.getGeometry(1));
}

TEST_F(PostLoadTest, TrackOperationsFollowTheChannelType)
{
    // Runs that share an operation are checked at both ends, such as 27 and 31 or 39 and 45, and
    // single types that interrupt them, such as 32 and 38, on their own. Types between or beyond
    // the known ones, up to the largest 32-bit value, give ETO_NONE.
    const std::pair<u32, E_TRACK_OPERATIONS> table[] = {
        {0, ETO_NONE},          {1, ETO_POSITION},       {2, ETO_POSITION_X},
        {3, ETO_POSITION_Y},    {4, ETO_POSITION_Z},     {5, ETO_QUATERNION},
        {6, ETO_NONE},          {8, ETO_NONE},           {9, ETO_QUATERNION_ANGLE},
        {10, ETO_VECTOR3D},     {11, ETO_NONE},          {14, ETO_NONE},
        {15, ETO_OFFSET_U},     {16, ETO_OFFSET_V},      {17, ETO_WEIGHT},
        {18, ETO_NONE},         {19, ETO_LIGHT_COLOR},   {20, ETO_NONE},
        {22, ETO_NONE},         {23, ETO_VISIBILITY},    {24, ETO_LIGHT_COLOR4},
        {25, ETO_TRANSPARENCY}, {26, ETO_NONE},          {27, ETO_FLOAT},
        {31, ETO_FLOAT},        {32, ETO_VECTOR3D},      {33, ETO_FLOAT},
        {37, ETO_FLOAT},        {38, ETO_VECTOR3D},      {39, ETO_FLOAT},
        {45, ETO_FLOAT},        {46, ETO_NONE},          {47, ETO_ROTATE_UV},
        {48, ETO_NONE},         {0xffffffffu, ETO_NONE},
    };
    std::string animations;
    // One animation is written per row, in the table's order, so animation i can be compared with
    // row i below. The last row is written as 4294967295, which has to pass through the
    // description as an unsigned number.
    for (const auto& row : table)
        animations += "{ channel { type " + std::to_string(row.first) + " } }";
    const CColladaDatabase db =
        open("tracks.bdae", "{ version \"0,0,0,257\" animations [" + animations + "{ id \"no channel\" } ] }");
    ASSERT_NE(db.getResFile(), nullptr);
    for (u32 i = 0; i < sizeof(table) / sizeof(table[0]); ++i) {
        // The function is asked directly and the value kept with the loaded animation is read as
        // well, so the post-load pass and the function cannot drift apart unnoticed.
        EXPECT_EQ(getTrackOperations(table[i].first), table[i].second) << table[i].first;
        EXPECT_EQ(db.getAnimation(static_cast<s32>(i))->getTrackOperations(), table[i].second) << table[i].first;
    }
    EXPECT_EQ(db.getAnimation("no channel")->getTrackOperations(), ETO_NONE);
}

TEST_F(PostLoadTest, AnIndexOutsideItsListRefusesTheFile)
{
    // The lists in a line are long enough for its other indices, so the one bad index is what
    // causes the refusal. Most bad values are the nearest ones outside the range: 1 in a list of
    // one, or -2 where -1 stands for none. An effect or a sampler input has no such "none", so
    // there -1 is refused already.
    const char* const bad[] = {
        R"(materials [ { effect 1 } ] effects [ {} ])",
        R"(materials [ { effect -1 } ] effects [ {} ])",
        R"(materials [ { image 1 } ] effects [ {} ] images [ {} ])",
        R"(materials [ { secondImage -2 } ] effects [ {} ] images [ {} ])",
        R"(effects [ { images [1] } ] images [ {} ])",
        R"(effects [ { images [0] textureSlots [1] } ] images [ {} ])",
        R"(effects [ { images [0] textureSlots [0] diffuse { kind 1 textures { refs [ { slot 1 } ] } } } ] images [ {} ])",
        R"(controllers [ { type 1 morph { targets [2] weights [0] } } ] geometries [ {} {} ])",
        R"(animations [ { samplers [ { input 100000 output 0 } ] sources [ { } ] } ])",
        R"(animations [ { samplers [ { input 0 output 0 inTangent -2 } ] sources [ { } ] } ])",
        R"(images [ { kind 1 list { animation { samplers [ { input -1 output 1 } ] sources [ {} {} {} ] } } } ])",
    };
    int n = 0;
    for (const char* body : bad) {
        SCOPED_TRACE(body);
        // A new name for each body keeps a result from being mixed up with an earlier file's entry
        // or log line.
        const std::string name = "bad" + std::to_string(n++) + ".bdae";
        writeScene(name, std::string("{ version \"0,0,0,257\" ") + body + " }");
        log.clear();
        CResFile* r = nullptr;
        printed([&] { r = cache()->get(name.c_str(), true); });
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{"scene file index out of range: " + name});
        // A refused file leaves no entry behind; otherwise a later request could be given records
        // with indices that were not resolved.
        EXPECT_EQ(cache()->get(name.c_str(), false), nullptr);
    }
}

TEST_F(PostLoadTest, TexturesAreBoundAndReleasedWithTheFile)
{
    makePicture("grass.png", 4, 2);
    makePicture("a.png", 8, 8);
    writeScene("small.bdae", SmallScene);
    writeScene("twice.bdae", R"({ version "0,0,0,257" images [ { fileName "grass.png" } { fileName "grass.png" } ] })");
    ASSERT_EQ(driver()->getTextureCount(), 0u);

    // Both handles live inside this block. Their end unloads the files and releases the textures,
    // which the checks after the block depend on.
    printed([&] {
        CColladaDatabase db("small.bdae", nullptr);
        ASSERT_NE(db.getResFile(), nullptr);
        CResFile& file = *db.getResFile();
        video::ITexture* grass = driver()->find("grass.png");
        video::ITexture* a = driver()->find("a.png");
        ASSERT_NE(grass, nullptr);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(grass->getSize(), core::dimension2d<s32>(4, 2));
        EXPECT_EQ(file.getTexture(*db.getImage("grass")), grass);
        const SImageFileList& list = *db.getImage("flag")->getFileList();
        // Pictures of an image list are asked for by their place in the list. The missing second
        // one leaves null in its place and is not counted, so the file has two textures:
        // "grass.png" and "a.png".
        EXPECT_EQ(file.getTexture(list, 0), a);
        EXPECT_EQ(file.getTexture(list, 1), nullptr) << "b.png is not there";
        EXPECT_EQ(file.getTextureCount(), 2u);
        EXPECT_EQ(grass->getReferenceCount(), 2) << "the driver's list and the file";
        EXPECT_EQ(driver()->getTextureCount(), 2u);

        CColladaDatabase twice("twice.bdae", nullptr);
        // The second file names the picture in two images and takes a reference for each, which
        // brings 2 up to 4. Its release has to give back both, or the texture would stay in the
        // driver at the end.
        EXPECT_EQ(grass->getReferenceCount(), 4);
        EXPECT_EQ(twice.getResFile()->getTexture(*twice.getImage(1)), grass);
    });
    EXPECT_EQ(cache()->get("small.bdae", false), nullptr);
    EXPECT_EQ(driver()->getTextureCount(), 0u) << "the driver's texture count is back where it was";
}

TEST_F(PostLoadTest, TexturesStayInTheDriverWhileTheFlagIsCleared)
{
    makePicture("grass.png");
    writeScene("grass.bdae", R"({ version "0,0,0,257" images [ { fileName "grass.png" } ] })");
    printed([&] { ASSERT_NE(cache()->get("grass.bdae", true), nullptr); });
    video::ITexture* grass = driver()->find("grass.png");
    ASSERT_NE(grass, nullptr);
    // With the flag cleared, unloading gives back the file's reference but leaves the texture in
    // the driver's list, so a count of 1 remains. The flag is set again before the test ends.
    cache()->AutoUnload = false;
    EXPECT_EQ(cache()->unload("grass.bdae", false), CResFileManager::UNLOADED);
    cache()->AutoUnload = true;
    EXPECT_EQ(driver()->find("grass.png"), grass);
    EXPECT_EQ(grass->getReferenceCount(), 1);
}

TEST_F(PostLoadTest, AnImageLoadedAgainInPlaceKeepsItsRecordsAndRebindsItsTextures)
{
    makePicture("grass.png");
    makePicture("a.png");
    const std::vector<uint8_t> bytes = buildImage(SmallScene).bytes;
    // The folder in this name matters: textures are looked for beside the scene file first, which
    // gives "mem/grass.png" below.
    io::IReadFile* file = memoryFile(bytes, "mem/small.bdae");
    std::string first;
    printed([&] {
        CColladaDatabase db(file, true, nullptr);
        ASSERT_NE(db.getResFile(), nullptr);
        // The listing is taken while the handle exists, because the file is unloaded when this
        // block ends.
        first = bdae::dump(*db.getResFile());
    });
    EXPECT_EQ(cache()->get(file, false, true), nullptr) << "unloaded with its handle";
    const std::vector<uint8_t> relocated(static_cast<const u8*>(file->getBuffer()),
                                         static_cast<const u8*>(file->getBuffer()) + bytes.size());
    // The buffer still holds the relocated form after the unload. Without this difference the
    // second load would start from an untouched file and the test would show nothing.
    ASSERT_NE(relocated, bytes);

    // Clears what the first load asked for, so that the requests checked at the end come from the
    // second load.
    driver()->Requests.clear();
    printed([&] {
        CColladaDatabase again(file, true, nullptr);
        ASSERT_NE(again.getResFile(), nullptr);
        // Index fields already hold links at this point. Resolving them again would take a stored
        // distance for an index and either refuse the file or link to a wrong record.
        EXPECT_EQ(bdae::dump(*again.getResFile()), first) << "no fix-up is made twice";
        video::ITexture* grass = driver()->find("grass.png");
        ASSERT_NE(grass, nullptr);
        EXPECT_EQ(again.getResFile()->getTexture(*again.getImage("grass")), grass);
        // The first load's reference was given back at its unload, so the driver's list and the
        // new file make two. A texture link kept from the first load would not have added one.
        EXPECT_EQ(grass->getReferenceCount(), 2) << "a fresh reference";
    });
    // Each name is asked for beside the file first.
    const std::string beside = folder + "mem/grass.png";
    ASSERT_GE(driver()->Requests.size(), 2u);
    EXPECT_EQ(driver()->Requests[0], beside);
    EXPECT_EQ(driver()->Requests[1], "grass.png");
    file->drop();
}

//! A memory file that carries the pictures it names as external buffers.
struct FileWithPictures : public io::CMemoryReadFile
{
    FileWithPictures(const std::vector<uint8_t>& scene, const std::string& picture)
        : CMemoryReadFile(scene.data(), static_cast<s32>(scene.size()), "pack.bdae", false), Picture(picture)
    {}
    // Any other name gives null and leaves the size alone. The bytes returned belong to this
    // object, so they are valid as long as the file is.
    const void* getExternalBuffer(const c8* name, s32* size) override
    {
        if (std::string(name) != "inside.png")
            return nullptr;
        *size = static_cast<s32>(Picture.size());
        return Picture.data();
    }
    std::string Picture;
};

TEST_F(PostLoadTest, ATextureNotInTheDriverComesFromTheFilesExternalBuffer)
{
    // The picture is saved under a different name, so "inside.png" does not exist as a file and
    // can come from the external buffer alone.
    makePicture("inside-source.png", 2, 2);
    const std::vector<uint8_t> bytes =
        buildImage(R"({ version "0,0,0,257" images [ { fileName "inside.png" } ] })").bytes;
    FileWithPictures* file = new (EMH_DEFAULT) FileWithPictures(bytes, app->read("inside-source.png"));
    printed([&] {
        CColladaDatabase db(file, false, nullptr);
        ASSERT_NE(db.getResFile(), nullptr);
        video::ITexture* t = db.getResFile()->getTexture(*db.getImage(0));
        ASSERT_NE(t, nullptr);
        // The texture is named as the scene names it, not after the file its bytes were read from.
        EXPECT_EQ(t->getName(), core::stringc("inside.png"));
    });
    file->drop();
}

} // namespace
} // namespace collada_test
