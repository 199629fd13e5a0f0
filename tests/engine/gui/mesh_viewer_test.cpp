// The mesh viewer: its frame lines, the animation frame it asks of the
// engine clock, and its hold on the mesh.
#include <gtest/gtest.h>

#include "CGUIMeshViewer.h"
#include "GuiWidgetTest.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"

using namespace guitest;

namespace
{

//! An animated mesh of empty frames that notes which frame it was asked for.
struct NotingMesh : public scene::SAnimatedMesh
{
    explicit NotingMesh(u32 frames)
    {
        for (u32 i = 0; i < frames; ++i) {
            scene::SMesh* m = new (EMH_DEFAULT) scene::SMesh();
            addMesh(m);
            // addMesh() takes its own reference, so the frame is now owned by the animated mesh
            // alone.
            m->drop();
        }
    }
    scene::IMesh* getMesh(s32 frame, s32 detail, s32 start, s32 end) override
    {
        // Notes all four arguments before handing on, so a test sees exactly what the viewer asked
        // for.
        Asked.push_back({frame, detail, start, end});
        return SAnimatedMesh::getMesh(frame, detail, start, end);
    }
    std::vector<std::vector<s32>> Asked;
};

using MeshViewerTest = WidgetTest;

TEST_F(MeshViewerTest, ShowsTheFrameOfTheEngineClockAt50FramesASecond)
{
    IGUIMeshViewer* v = env->addMeshViewer(R(10, 10, 110, 90), parent, 1, L"view");
    EXPECT_STREQ(v->getText(), L"view");
    NotingMesh* mesh = new (EMH_DEFAULT) NotingMesh(10);
    v->setMesh(mesh);

    // At 20 ms a frame, 1000 is frame 50, which wraps to 0 among ten frames; 1090 is frame 54 and
    // wraps to 4.
    clock.set(1000);
    env->drawAll();
    clock.set(1090);
    env->drawAll();
    EXPECT_EQ(mesh->Asked, (std::vector<std::vector<s32>>{{0, 255, -1, -1}, {4, 255, -1, -1}}));

    // With no frames there is nothing to wrap by, so the viewer must ask for frame 0 instead of
    // dividing by a frame count of zero.
    NotingMesh* still = new (EMH_DEFAULT) NotingMesh(0);
    v->setMesh(still);
    EXPECT_EQ(mesh->getReferenceCount(), 1) << "the old mesh is let go";
    clock.set(1234);
    env->drawAll();
    EXPECT_EQ(still->Asked, (std::vector<std::vector<s32>>{{0, 255, -1, -1}}));

    // The new mesh must be grabbed before the old one is dropped, since both are the same object
    // here. The count of 2 is the test and the viewer.
    v->setMesh(still);
    EXPECT_EQ(still->getReferenceCount(), 2) << "setting the held mesh again keeps it";
    v->setMesh(nullptr);
    EXPECT_EQ(still->getReferenceCount(), 1);
    still->drop();
    mesh->drop();
}

TEST_F(MeshViewerTest, FrameIsDarkAboveAndLeftLightBelowAndRight)
{
    IGUIMeshViewer* v = env->addMeshViewer(R(10, 10, 110, 90), parent);
    forget();
    env->drawAll();
    const video::SColor dark = skin->getColor(EGDC_3D_SHADOW), light = skin->getColor(EGDC_3D_HIGHLIGHT);
    std::vector<std::pair<R, u32>> got;
    for (const SkinCall& c : skin->of("rect"))
        if (c.element == v)
            got.push_back({c.rect, c.color.color});
    // One-pixel strips in drawing order. The light ones come later, so they win the shared corner
    // pixels at the top right and bottom left.
    EXPECT_EQ(got, (std::vector<std::pair<R, u32>>{{R(10, 10, 110, 11), dark.color},
                                                   {R(10, 10, 11, 90), dark.color},
                                                   {R(109, 10, 110, 90), light.color},
                                                   {R(10, 89, 110, 90), light.color}}));
}

} // namespace
