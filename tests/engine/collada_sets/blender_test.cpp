/*
 * Exercises an animator that mixes several child animators by weight. Each test adds children that
 * play library 0 (walk) or library 1 (idle) of one shared set, compiles the blender, and only then
 * sets weights, since compile leaves them at zero. Computing fills a byte buffer with one value
 * per target and child; applying blends those values into the bound targets. The fixture and the
 * blender each hold a reference to every child.
 */
#include "SetsTestSupport.h"

#include <cmath>
#include <vector>

#include "CColladaSceneNode.h"
#include "CSceneNodeAnimatorBlender.h"
#include "CSceneNodeAnimatorSet.h"

namespace sets_test
{
namespace
{

using collada::CSceneNodeAnimatorBlender;
using collada::CSceneNodeAnimatorSet;
using core::quaternion;
using core::vector3df;

// The hip stands at (10, 0, 0) for the whole second, and the knee has no track, so idle's knee
// value can only come from the skeleton's rest rotation.
std::string hipIdleBody()
{
    return "animations [ " + animation("hipPos", "hip", 1, "0 1000", 2, "10 0 0 10 0 0") + " ] " +
           skeleton("idleScene");
}

template <class T>
T valueAt(const core::array<u8>& buffer, u32 offset)
{
    // Copying bytes avoids reading a T through a u8 pointer; the offset counts bytes, not
    // elements.
    T v;
    std::memcpy(&v, buffer.const_pointer() + offset, sizeof v);
    return v;
}

class Blender : public TwoLibrarySet
{
protected:
    void SetUp() override
    {
        load(hipIdleBody());
        blender = new (EMH_DEFAULT) CSceneNodeAnimatorBlender();
    }

    // The children outlive the blender through the fixture's own references. The base goes last
    // because the children still refer to its set.
    void TearDown() override
    {
        blender->drop();
        for (CSceneNodeAnimatorSet* c : children)
            c->drop();
        TwoLibrarySet::TearDown();
    }

    //! Adds children playing the libraries given, in order.
    void addChildren(std::initializer_list<s32> libraries)
    {
        for (s32 library : libraries) {
            CSceneNodeAnimatorSet* c = new (EMH_DEFAULT) CSceneNodeAnimatorSet(set);
            c->setCurrentAnimation(library);
            blender->addAnimator(c);
            children.push_back(c);
        }
    }

    // Writes straight into the blender's array without a size check, so the list must not be
    // longer than the number of children.
    void setWeights(std::initializer_list<f32> weights)
    {
        u32 k = 0;
        for (f32 w : weights)
            blender->getWeights()[k++] = w;
    }

    std::vector<f32> weights() const
    {
        core::array<f32>& w = blender->getWeights();
        return std::vector<f32>(w.pointer(), w.pointer() + w.size());
    }

    CSceneNodeAnimatorBlender* blender = nullptr;
    std::vector<CSceneNodeAnimatorSet*> children;
};

TEST_F(Blender, LaysOutOneValuePerChildAndTargetAndBlendsIntoTheTargets)
{
    addChildren({0, 1});
    EXPECT_TRUE(blender->needsCompile());
    EXPECT_EQ(children[1]->getReferenceCount(), 2);

    // A caller's buffer too small for the layout is grown to it.
    core::array<u8> buffer;
    blender->compile(&buffer);
    EXPECT_FALSE(blender->needsCompile());
    // Two hips of 12 bytes, then two knees of 16: 24 + 32 = 56. Values are grouped by target, so
    // the knee slot starts at 24 and child 1's knee at 24 + 16 = 40.
    ASSERT_EQ(buffer.size(), 56u);
    EXPECT_EQ(blender->getValueSlot(0), buffer.pointer());
    EXPECT_EQ(blender->getValueSlot(1), buffer.pointer() + 24);
    EXPECT_EQ(weights(), (std::vector<f32>{0.f, 0.f}));
    EXPECT_EQ(blender->getTargetCount(), 2);
    EXPECT_EQ(blender->getTargetsSize(), 28);
    EXPECT_STREQ(blender->getBindURI(0), "hip");

    vector3df hip;
    quaternion knee;
    blender->setTarget("hip", &hip);
    blender->setTarget("knee", &knee);
    setWeights({1.f, 3.f});
    blender->computeAnimationValues(0); // the children's timelines latch
    blender->animateNode(nullptr, 500); // any node: the blender's own targets

    // walk at 500 ms, then idle at 500 ms, per target.
    EXPECT_EQ(valueAt<vector3df>(buffer, 0), vector3df(5, 10, 15));
    EXPECT_EQ(valueAt<vector3df>(buffer, 12), vector3df(10, 0, 0));
    // Walk turns the knee by pi over 1200 ms, which is 75 degrees at 500 ms; a quaternion's Z
    // holds the sine of half that angle.
    const quaternion walkKnee = valueAt<quaternion>(buffer, 24);
    EXPECT_NEAR(walkKnee.Z, std::sin(0.5f * 3.1415927f * 500.f / 1200.f), 1e-5f);
    EXPECT_EQ(valueAt<quaternion>(buffer, 40), quaternion(0, 0, 0.6f, 0.8f)); // idle's knee at rest

    EXPECT_EQ(weights(), (std::vector<f32>{0.25f, 0.75f}));
    // Weights 1 and 3 become 0.25 and 0.75, so X is 0.25 * 5 + 0.75 * 10 = 8.75, while Y and Z
    // come from walk alone.
    EXPECT_NEAR(hip.X, 8.75f, 1e-5f);
    EXPECT_NEAR(hip.Y, 2.5f, 1e-5f);
    EXPECT_NEAR(hip.Z, 3.75f, 1e-5f);
}

TEST_F(Blender, WeightsAreNormalisedInPlaceAndAllZeroGivesChildZeroEverything)
{
    addChildren({0, 1, 1});
    blender->compile();
    vector3df hip(5, 5, 5);
    quaternion knee(1, 0, 0, 0);
    blender->setTarget("hip", &hip);
    blender->setTarget("knee", &knee);

    // No child computes: child 0's values are still the zero bytes of compile.
    blender->applyAnimationValues(0);
    EXPECT_EQ(weights(), (std::vector<f32>{1.f, 0.f, 0.f}));
    EXPECT_EQ(hip, vector3df(0, 0, 0));
    EXPECT_EQ(knee, quaternion(0, 0, 0, 0)); // computed, it would be the identity

    setWeights({2.f, 1.f, 1.f});
    blender->applyAnimationValues(100);
    EXPECT_EQ(weights(), (std::vector<f32>{0.5f, 0.25f, 0.25f}));
    // The weights now sum to 1, so normalising them again on every pass must not make them drift.
    blender->applyAnimationValues(200);
    EXPECT_EQ(weights(), (std::vector<f32>{0.5f, 0.25f, 0.25f}));
}

TEST_F(Blender, AChildWithWeightZeroComputesNothing)
{
    addChildren({0, 1});
    core::array<u8> buffer;
    buffer.set_used(64);
    blender->compile(&buffer);
    EXPECT_EQ(buffer.size(), 64u); // big enough: used as it is

    setWeights({1.f, 0.f});
    blender->computeAnimationValues(0);
    EXPECT_EQ(valueAt<quaternion>(buffer, 24), quaternion(0, 0, 0, 1));
    // Had idle computed, its rest rotation (0, 0, 0.6, 0.8) would be here instead of zero bytes.
    EXPECT_EQ(valueAt<quaternion>(buffer, 40), quaternion(0, 0, 0, 0));
}

TEST_F(Blender, CompilingABoundBlenderBindsTheScene)
{
    collada::CSceneNode* root = new (EMH_DEFAULT) collada::CSceneNode(*walk, nullptr);
    collada::CSceneNode* hipNode = new (EMH_DEFAULT) collada::CSceneNode(*walk, walk->getNode("hip"));
    root->addChild(hipNode);

    addChildren({0, 1});
    root->addAnimator(blender);
    blender->compile();
    setWeights({1.f, 1.f});
    blender->animateNode(root, 0);
    // Walk starts at the origin and idle holds X at 10, so equal weights meet at 5.
    EXPECT_EQ(hipNode->getPosition(), vector3df(5, 0, 0));

    root->removeAnimator(blender);
    hipNode->drop();
    root->drop();
}

TEST_F(Blender, WithoutChildrenNothingHappens)
{
    blender->compile();
    blender->applyAnimationValues(10);
    EXPECT_EQ(blender->getTargetCount(), 0);
    EXPECT_EQ(blender->getLength(), 0);
    EXPECT_EQ(blender->getAnimationTrack(0), nullptr);
    EXPECT_EQ(blender->getValueSlot(0), nullptr);
}

} // namespace
} // namespace sets_test
