// Evaluation of a track at a time: the key search, the interpolation rules,
// the key index handed back, and the same through a per-animation track.

#include "CAnimationTracks.h"
#include "TrackTestSupport.h"

namespace tracks_test
{
namespace
{

using namespace collada;
using namespace collada::animation_track;

// Each test looks up tracks by name in this one parsed file, so a change to a key here changes the
// numbers expected below.
class EvaluationTest : public ::testing::Test
{
protected:
    // The trailing 0 makes "step" hold a key's value until the next key, even when the caller asks
    // for interpolation. "one" and "empty" cover the single-key and no-key paths.
    TrackFile file{"animations [" + animation("lerp", 27, "0 100 200", 3, "0 10 30") +
                   animation("step", 27, "0 100 200", 3, "0 10 30", 0) + animation("one", 27, "50", 1, "7") +
                   animation("empty", 27, "", 0, "") + animation("pos", 1, "0 100", 2, "0 0 0 10 20 30") +
                   animation("y", 3, "0 100", 2, "0 10") +
                   // Three key times but only two values: the third key is never read.
                   "{ id \"short\" channel { type 27 } samplers [ { input 0 output 1 } ] "
                   "sources [ { count 3 values [0 100 200] } { count 2 values [1 2] } ] }"
                   "]"};
};

TEST_F(EvaluationTest, TimesBeforeBetweenOnAndAfterKeys)
{
    struct Case
    {
        const char* animation;
        s32 time;
        bool interpolate;
        f32 value;
        // The key handed back is the one at or before the time, held within the first and last
        // key. For "lerp" at 199 that is key 1, and the value is 10 + 20 * 0.99 = 29.8. "short"
        // stops at key 1, the last one that has a value.
        s32 key;
    } const cases[] = {
        {"lerp", -50, true, 0.f, 0},  {"lerp", 0, true, 0.f, 0},     {"lerp", 25, true, 2.5f, 0},
        {"lerp", 100, true, 10.f, 1}, {"lerp", 150, true, 20.f, 1},  {"lerp", 199, true, 29.8f, 1},
        {"lerp", 200, true, 30.f, 2}, {"lerp", 5000, true, 30.f, 2}, {"lerp", 150, false, 10.f, 1},
        {"step", 99, true, 0.f, 0},   {"step", 150, true, 10.f, 1},  {"step", 250, true, 30.f, 2},
        {"one", -10, true, 7.f, 0},   {"one", 900, true, 7.f, 0},    {"short", 5000, true, 2.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        const SAnimation& a = file[c.animation];
        const IAnimationTrackEx& shared = *CColladaDatabase::getAnimationTrackEx(&a);

        // Both outputs start at -1, which no case expects, so a call that writes nothing fails.
        f32 out = -1.f;
        s32 key = -1;
        shared.getValue(a, c.time, &out, key, c.interpolate);
        EXPECT_NEAR(out, c.value, 1e-4f);
        EXPECT_EQ(key, c.key);

        // The per-animation track must give the same value and key as the shared one.
        CFloat track(a);
        f32 target = -1.f;
        key = -1;
        track.applyValue(c.time, &target, key, c.interpolate);
        EXPECT_NEAR(target, c.value, 1e-4f);
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(EvaluationTest, AnAnimationWithoutKeysWritesNothing)
{
    const SAnimation& a = file["empty"];
    f32 out = -1.f;
    // 42 and -1 are marks that must survive: without keys there is neither a value nor an index to
    // report.
    s32 key = 42;
    CFloatEx::s_Instance.getValue(a, 10, &out, key, true);
    CFloatEx::s_Instance.applyValue(a, 10, &out, 0.5f, true);
    EXPECT_EQ(out, -1.f);
    EXPECT_EQ(key, 42);
}

TEST_F(EvaluationTest, WeightedFormsMixIntoWhatIsThere)
{
    // Floats take no weight; positions mix component by component, in the
    // get and the apply forms alike.
    const SAnimation& pos = file["pos"];
    const SAnimation& y = file["y"];

    f32 f = 4.f;
    // The track is worth 5 at time 50, so a half mix would give 4.5. The 4 has to stay.
    CFloatEx::s_Instance.getValue(file["lerp"], 50, &f, 0.5f, true);
    EXPECT_EQ(f, 4.f);

    CPosition track(pos);
    core::vector3df v(2.f, 2.f, 2.f);
    // At 50 the track is (5, 10, 15). Half of that plus half of (2, 2, 2) is (3.5, 6, 8.5).
    track.applyValue(50, &v, 0.5f, true);
    EXPECT_EQ(v, core::vector3df(3.5f, 6.f, 8.5f));
    // A weight of 0 keeps the target, although the track is at its last key by then.
    track.getValue(100, &v, 0.f, true);
    EXPECT_EQ(v, core::vector3df(3.5f, 6.f, 8.5f));

    CPositionY component(y);
    core::vector3df w(1.f, 1.f, 1.f);
    // Only Y moves: 1 + 0.25 * (10 - 1) = 3.25.
    component.applyValue(100, &w, 0.25f, true);
    EXPECT_EQ(w, core::vector3df(1.f, 3.25f, 1.f));
}

} // namespace
} // namespace tracks_test
