// Which shared track serves each channel type, the texture-list track, and
// the load check on the keys the tracks read.

#include "../collada/ColladaTestSupport.h"
#include "CAnimationTracks.h"
#include "CResFile.h"
#include "TrackTestSupport.h"

namespace tracks_test
{
namespace
{

using namespace collada;
using namespace collada::animation_track;

using collada_test::FakeTexture;

// Several types share one track, and a type without a track gives null instead of a default.
// Callers therefore have to check the result before they use it.
TEST(TrackTable, EachChannelTypeHasItsSharedTrack)
{
    // A row's place in the table is also the index of its animation in the file built below. The
    // last rows lie outside the range of types; the low bits of 0x80000001 equal type 1, so a
    // lookup that dropped the top bit would wrongly find the position track.
    const std::pair<u32, IAnimationTrackEx*> table[] = {
        {1, &CPositionEx::s_Instance},
        {2, &CPositionXEx::s_Instance},
        {3, &CPositionYEx::s_Instance},
        {4, &CPositionZEx::s_Instance},
        {5, &CQuaternionEx::s_Instance},
        {6, nullptr},
        {9, &CQuaternionAngleEx::s_Instance},
        {10, &CVector3dEx::s_Instance},
        {11, nullptr},
        {12, nullptr},
        {13, nullptr},
        {14, nullptr},
        {15, &COffsetUEx::s_Instance},
        {16, &COffsetVEx::s_Instance},
        {17, &CWeightEx::s_Instance},
        {18, nullptr},
        {19, &CLightColorEx::s_Instance},
        {20, nullptr},
        {23, &CVisibilityEx::s_Instance},
        {24, &CLightColor4Ex::s_Instance},
        {25, &CTransparencyEx::Instance},
        {26, nullptr},
        {27, &CFloatEx::s_Instance},
        {32, &CVector3dEx::s_Instance},
        {37, &CFloatEx::s_Instance},
        {38, &CVector3dEx::s_Instance},
        {45, &CFloatEx::s_Instance},
        {46, nullptr},
        {47, &CRotateUVEx::s_Instance},
        {0, nullptr},
        {48, nullptr},
        {0x80000001u, nullptr},
    };
    std::string animations;
    for (const auto& row : table)
        animations += "{ channel { type " + std::to_string(row.first) + " } }";
    // The animation without a channel comes last so that the indices before it still match the
    // rows.
    TrackFile file("animations [" + animations + "{ id \"no channel\" } ]");
    ASSERT_NE(file.db->getResFile(), nullptr);

    for (u32 i = 0; i < sizeof(table) / sizeof(table[0]); ++i) {
        SCOPED_TRACE(table[i].first);
        const SAnimation* a = file.db->getAnimation(static_cast<s32>(i));
        // The animation, its channel and the stored kind are three ways to the same answer, and
        // they must not drift apart.
        EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(a), table[i].second);
        EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(a->Channel.get()), table[i].second);
        // The kind the load stored leads to the same track.
        EXPECT_EQ(getAnimationTrackEx(a->getTrackOperations()), table[i].second);
    }
    EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(file.db->getAnimation("no channel")), nullptr);
    // The casts choose between the two overloads, since a bare nullptr would fit both.
    EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(static_cast<const SAnimation*>(nullptr)), nullptr);
    EXPECT_EQ(CColladaDatabase::getAnimationTrackEx(static_cast<const SChannel*>(nullptr)), nullptr);
    // A kind past the end of the range gives null as well.
    EXPECT_EQ(getAnimationTrackEx(static_cast<E_TRACK_OPERATIONS>(ETO_COUNT)), nullptr);
}

// The class of the track decides which shared track it names, not the channel. The animation here
// has type 10, which the table above maps to CVector3dEx, yet CPosition still answers CPositionEx.
TEST(TrackTable, APerAnimationTrackNamesTheTwinOfItsClass)
{
    TrackFile file("animations [" + animation("scale", 10, "0", 1, "1 1 1") + "]");
    const CPosition scale(file["scale"]);
    const CPositionX scaleX(file["scale"]);
    EXPECT_EQ(scale.getAnimationTrackEx(), &CPositionEx::s_Instance);
    EXPECT_EQ(scaleX.getAnimationTrackEx(), &CPositionXEx::s_Instance);
    // Sizes are in bytes: three floats for a vector, and four for the quaternion that an angle
    // track writes.
    EXPECT_EQ(scale.getValueSize(), 12);
    EXPECT_EQ(CQuaternionAngle(file["scale"]).getValueSize(), 16);
}

// Image lists whose key textures are set by hand. A key leads to a slot number, and the slot leads
// to a texture in the resource file, so both links have to be in place before a track is read.
class ImageListTest : public ::testing::Test
{
protected:
    // Builds one image entry with its own animation. Of the three sources the first holds the key
    // times, the second only a count, which leaves room for one texture slot per key, and the
    // third the file names.
    static std::string list(const std::string& id, const std::string& times, u32 keys)
    {
        std::string names;
        for (u32 k = 0; k < keys; ++k)
            names += " \"" + std::to_string(k) + ".png\"";
        const std::string count = std::to_string(keys);
        return "{ id \"" + id + "\" kind 1 list { animation { samplers [ { input 0 output 1 } ] sources [ { count " +
               count + " times [" + times + "] } { count " + count + " } { count " + count + " fileNames [" + names +
               "] } ] } } }";
    }

    void SetUp() override
    {
        // "three" can loop, "one" has a single key, and "flat" has two keys at the same time and
        // so a length of zero.
        file = std::make_unique<TrackFile>("images [" + list("three", "0 100 200", 3) + list("one", "40", 1) +
                                           list("flat", "0 0", 2) + "]");
        ASSERT_NE(file->db->getResFile(), nullptr);
        // The cache has no driver: the test binds its own textures.
        CResFile* res = file->db->getResFile();
        // The fixture keeps its own reference to each texture, which TearDown drops. What the
        // lists need is the slot number that bindTexture returns.
        for (u32 i = 0; i < 3; ++i) {
            textures[i] = new FakeTexture(("t" + std::to_string(i)).c_str(), core::dimension2d<s32>(1, 1));
            slots[i] = res->bindTexture(textures[i]);
        }
        fill("three", {0, 1, 2});
        // Texture 2 and not 0, so that a result cannot be right merely because an index was left
        // at zero.
        fill("one", {2});
        fill("flat", {0, 1});
    }

    void TearDown() override
    {
        // The file goes first, while the textures bound to it are still held by the fixture.
        file.reset();
        for (video::ITexture* t : textures)
            t->drop();
    }

    // Entry k of the list names the texture for key k. Slot numbers are written, not pointers.
    void fill(const char* image, const std::vector<u32>& textureOfKey)
    {
        SImageFileList& l = *file->db->getImage(image)->getFileList();
        for (u32 k = 0; k < textureOfKey.size(); ++k)
            l.getTextureSlots()[k] = slots[textureOfKey[k]];
    }

    // The reference points into the loaded file, so a track built on it must not be used after the
    // file is reset.
    const SAnimation& animationOf(const char* image) { return file->db->getImage(image)->getFileList()->Animation; }

    std::unique_ptr<TrackFile> file;
    video::ITexture* textures[3] = {};
    u32 slots[3] = {};
};

TEST_F(ImageListTest, TheTextureOfTheKeyLoopsOverTheLastKeyTime)
{
    CImageFileList track(animationOf("three"), file->db->getResFile());
    // The length is the time of the last key, and it is also the period of the loop.
    EXPECT_EQ(track.getLength(), 200);
    EXPECT_EQ(track.getValueSize(), static_cast<s32>(sizeof(video::ITexture*)));
    // This track has no shared twin, so code that asks for one has to accept null.
    EXPECT_EQ(track.getAnimationTrackEx(), nullptr);

    // The time is taken modulo 200: 350 becomes 150, which is key 1, and 200 becomes 0. The third
    // texture, whose key lies at 200, is therefore not reached in these cases.
    struct Case
    {
        s32 time;
        u32 texture;
        s32 key;
    } const looped[] = {{0, 0, 0}, {150, 1, 1}, {199, 1, 1}, {200, 0, 0}, {250, 0, 0}, {350, 1, 1}};
    for (const Case& c : looped) {
        video::ITexture* out = nullptr;
        s32 key = -1;
        track.getValue(c.time, &out, key);
        EXPECT_EQ(out, textures[c.texture]) << c.time;
        EXPECT_EQ(key, c.key) << c.time;
    }

    // The evaluation of every track holds the last key instead, and the
    // target gets the texture without a reference.
    video::ITexture* current = nullptr;
    const s32 references = textures[2]->getReferenceCount();
    // Without the loop, 250 lies past the end and stays on key 2; getValue above turned the same
    // time into 50 and key 0.
    track.applyValue(250, &current, true);
    EXPECT_EQ(current, textures[2]);
    EXPECT_EQ(textures[2]->getReferenceCount(), references);
    track.applyValue(150, &current, true);
    EXPECT_EQ(current, textures[1]) << "keys are not interpolated";

    video::ITexture* values[] = {textures[0], textures[1]};
    f32 weights[] = {0.5f, 0.5f};
    video::ITexture* blended = nullptr;
    // Textures cannot be mixed, so blending leaves the target as it was, here null.
    track.applyBlendedValue(values, weights, 2, &blended);
    EXPECT_EQ(blended, nullptr);
}

TEST_F(ImageListTest, ASingleKeyOrAZeroLengthNeedsNoLoop)
{
    CImageFileList one(animationOf("one"), file->db->getResFile());
    video::ITexture* out = nullptr;
    // A time before the only key still gives that key.
    one.getValue(-7, &out);
    EXPECT_EQ(out, textures[2]);

    CImageFileList flat(animationOf("flat"), file->db->getResFile());
    EXPECT_EQ(flat.getLength(), 0);
    // A length of zero cannot serve as the divisor of the loop. The time is used as it is, and 55
    // lies past both keys, so the last one wins.
    flat.getValue(55, &out);
    EXPECT_EQ(out, textures[1]);
}

// The tracks read as many keys as a source's count announces, so the count has to be checked
// against the data when the file is loaded.
TEST(TrackLoadCheck, KeysOutsideTheImageRefuseTheFile)
{
    // The refused bodies claim 100000 keys but carry data for one. The last body has no values at
    // all and still loads, because type 6 has no track that would read them.
    const struct
    {
        const char* what;
        std::string body;
        bool loads;
    } cases[] = {
        {"sound", animation("a", 5, "0 1", 2, "0 0 0 1 0 0 0 1"), true},
        {"too few times", animation("a", 27, "0", 100000, "1"), false},
        {"values too short for the type",
         "{ channel { type 5 } samplers [ { input 0 output 1 } ] sources [ { count 1 values [0] } "
         "{ count 100000 values [0 0 0 1] } ] }",
         false},
        {"a type no track reads", animation("a", 6, "0", 1, ""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the loader prints is caught and dropped, to keep it out of the test output.
        testing::internal::CaptureStdout();
        TrackFile file("animations [" + c.body + "]");
        testing::internal::GetCapturedStdout();
        // A refused file shows as a database without a resource file.
        EXPECT_EQ(file.db->getResFile() != nullptr, c.loads);
    }
}

} // namespace
} // namespace tracks_test
