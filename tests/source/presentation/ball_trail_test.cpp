// The ball trail: segments by spacing, reuse of the oldest, the alpha ramp
// and the camera-facing strips it draws.
#include <gtest/gtest.h>

#include <vector>

#include "ICameraSceneNode.h"
#include "presentation/ObjTraceManager.h"
#include "SceneNodeFixture.h"

using namespace vdr;
using core::vector3df;

namespace
{
//! Keeps the vertices of every triangle-list draw.
class DrawCapture : public video::CNullDriver
{
public:
    DrawCapture() : CNullDriver(nullptr, core::dimension2d<s32>(480, 320)) {}
    void drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                 u32 primitiveCount, video::E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                 video::E_INDEX_TYPE iType) override
    {
        (void)vertexStart;
        (void)vertexEnd;
        (void)vType;
        (void)pType;
        (void)iType;
        // Positions are read as tightly packed vector3df and indices as u16. Three indices per
        // primitive holds for triangle lists with 16-bit indices; pType and iType are not
        // consulted.
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(vertices);
        const auto* pos = static_cast<const vector3df*>(arrays->Position.Data);
        const auto* idx = static_cast<const u16*>(indices);
        std::vector<vector3df> draw;
        for (u32 i = 0; i < primitiveCount * 3; ++i)
            draw.push_back(pos[idx[i]]);
        draws.push_back(draw);
    }
    std::vector<std::vector<vector3df>> draws;
};

// Spacing 150, alpha stepping down from 255 by 16 a segment, never under 64. The caller owns one
// reference and gives it back with drop().
ObjTraceManager* makeTrail()
{
    return new ObjTraceManager(150, 255, 64, 16);
}

TEST(BallTrail, SegmentsStartBeyondTheSpacingFromThePreviousEnd)
{
    ObjTraceManager* t = makeTrail();
    t->PlayObjTrace(vector3df(0, 0, 0), 10);
    t->PlayObjTrace(vector3df(0, 0, 0), 10);
    EXPECT_EQ(t->GetCount(), 1);
    t->PlayObjTrace(vector3df(0, 0, 150), 10);
    EXPECT_EQ(t->GetCount(), 1) << "exactly the spacing only stretches";
    EXPECT_EQ(t->GetLast()->end, vector3df(0, 0, 150));
    // 151 lies only 1 from the stretched end at 150, yet it opens a segment: the distance is
    // counted from where the current segment began (0), and the new one takes over the old end as
    // its start.
    t->PlayObjTrace(vector3df(0, 0, 151), 10);
    EXPECT_EQ(t->GetCount(), 2);
    EXPECT_EQ(t->GetLast()->start, vector3df(0, 0, 150));
    EXPECT_EQ(t->GetLast()->end, vector3df(0, 0, 151));

    t->ResetTrail();
    EXPECT_EQ(t->GetFirst(), nullptr);
    t->PlayObjTrace(vector3df(5, 0, 5), 10);
    EXPECT_EQ(t->GetFirst()->start, vector3df(5, 0, 5));
    EXPECT_EQ(t->GetCount(), 1);
    t->drop();
}

TEST(BallTrail, TheFiftyFirstSegmentReusesTheOldestAndTheRampFollows)
{
    ObjTraceManager* t = makeTrail();
    // 51 calls, 200 apart, each begin a segment, one more than the pool of 50 holds. The count
    // keeps rising to 51 while the chain stays at 50, because pool segment 0 leaves the front and
    // comes back as the newest.
    for (int i = 0; i <= 50; ++i)
        t->PlayObjTrace(vector3df(0, 0, 200.0f * static_cast<float>(i)), 10);
    EXPECT_EQ(t->GetCount(), 51);
    EXPECT_EQ(t->GetLast(), t->GetPoolSegment(0));
    EXPECT_EQ(t->GetFirst(), t->GetPoolSegment(1));
    int chain = 0;
    for (const auto* s = t->GetFirst(); s; s = s->next)
        ++chain;
    EXPECT_EQ(chain, 50);
    EXPECT_EQ(t->GetLast()->start, vector3df(0, 0, 9800));

    // Newest segment 239, then 223, 207, ...; the floor 64 from the twelfth newest on.
    const u32 expected[] = {239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 64, 64};
    // Three vertices a segment, the newest in the last slots: n = 0 reads 149 to 147, n = 1 reads
    // 146 to 144. The twelfth newest would be 255 - 12 * 16 = 63, so the floor gives 64.
    for (int n = 0; n < 13; ++n)
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(t->GetVertexColor(149 - 3 * n - v).getAlpha(), expected[n]) << n;
    EXPECT_EQ(t->GetVertexColor(0).getAlpha(), 64u);
    EXPECT_EQ(t->GetVertexColor(0).getRed(), 77u);
    t->drop();
}

TEST(BallTrail, DrawsTwoCameraFacingTrianglesPerSegmentOldestFirst)
{
    DrawCapture* driver = new DrawCapture();
    scene::CSceneManager* smgr = new (EMH_DEFAULT) scene::CSceneManager(driver, nullptr, nullptr);
    scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 1000, 0));
    // render() is called directly, with no scene pass before it, so the camera's absolute position
    // is brought up to date by hand.
    camera->updateAbsolutePosition();
    smgr->setActiveCamera(camera);
    ObjTraceManager* t = makeTrail();
    smgr->getRootSceneNode()->addChild(t);
    t->render(nullptr);
    EXPECT_TRUE(driver->draws.empty()) << "nothing without a chain";

    t->PlayObjTrace(vector3df(0, 0, 0), 10);
    t->PlayObjTrace(vector3df(0, 0, 100), 10);
    // 200 is more than 150 from the first segment's start, so the chain is now 0 to 100 and 100 to
    // 200. Each draw holds one triangle of both segments, hence two draws of six vertices.
    t->PlayObjTrace(vector3df(0, 0, 200), 10);
    t->render(nullptr);
    ASSERT_EQ(driver->draws.size(), 2u);
    const std::vector<vector3df>& one = driver->draws[0];
    ASSERT_EQ(one.size(), 6u);
    // Oldest first: (end, end + w n, start) with n across the field, seen from above.
    EXPECT_EQ(one[0], vector3df(0, 0, 100));
    EXPECT_EQ(one[2], vector3df(0, 0, 0));
    EXPECT_EQ(one[3], vector3df(0, 0, 200));
    EXPECT_NEAR(std::fabs(one[1].X), 10.0f, 1e-4);
    EXPECT_NEAR(one[1].Y, 0.0f, 1e-4);
    const std::vector<vector3df>& other = driver->draws[1];
    EXPECT_EQ(other[0], vector3df(0, 0, 0));
    EXPECT_NEAR(other[1].X, one[1].X, 1e-4) << "the second strip lies on the same side";
    // Gives up the test's own reference only; the trail is still a child of the root node.
    t->drop();
    smgr->drop();
    driver->drop();
}
} // namespace
