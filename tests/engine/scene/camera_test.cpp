/*
 * Checks the camera node by calling it directly: its default values, the view and projection
 * matrices, the frustum planes and box, attribute round trips and the path of an event to its
 * animators. Tests on a loose camera run without a scene manager and drop the camera themselves.
 * Those on the fixture attach a camera to a manager over the recording driver, whose 320 by 480
 * screen and orientation then shape the matrices. The view matrix is rebuilt by
 * OnRegisterSceneNode, so the tests of axes and frustum call it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CAttributes.h"
#include "CCameraSceneNode.h"
#include "SceneTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using scene_test::CallLog;
using scene_test::RecordingDriver;
using scene_test::TestAnimator;

namespace
{

using CameraFixture = scene_test::SceneFixture;

// The caller owns the reference that new creates and must drop it, either at the end of the test
// or right after addChild, when the parent holds its own.
CCameraSceneNode* looseCamera(const core::vector3df& pos = core::vector3df(0, 0, 0),
                              const core::vector3df& target = core::vector3df(0, 0, 100))
{
    return new (EMH_DEFAULT) CCameraSceneNode(-1, pos, target);
}

// The camera's axes lie across the matrix, with the translation in elements 12 to 14, so the x
// axis is read from 0, 4 and 8, not from 0, 1 and 2.
void expectAxes(const core::matrix4& m, const core::vector3df& x, const core::vector3df& y, const core::vector3df& z)
{
    EXPECT_TRUE(core::vector3df(m[0], m[4], m[8]).equals(x, 1e-6f)) << m[0] << " " << m[4] << " " << m[8];
    EXPECT_TRUE(core::vector3df(m[1], m[5], m[9]).equals(y, 1e-6f)) << m[1] << " " << m[5] << " " << m[9];
    EXPECT_TRUE(core::vector3df(m[2], m[6], m[10]).equals(z, 1e-6f)) << m[2] << " " << m[6] << " " << m[10];
}

} // namespace

TEST(Camera, DefaultsAndTheMirroredViewMatrix)
{
    CCameraSceneNode* cam = looseCamera();
    EXPECT_EQ(cam->getFOV(), 1.2566371f);
    EXPECT_EQ(cam->getAspectRatio(), 1.3333334f);
    EXPECT_EQ(cam->getNearValue(), 1.0f);
    EXPECT_EQ(cam->getFarValue(), 3000.0f);
    EXPECT_EQ(cam->getUpVector(), core::vector3df(0, 1, 0));
    EXPECT_EQ(cam->getType(), ESNT_CAMERA);
    EXPECT_TRUE(cam->isInputReceiverEnabled());
    EXPECT_FALSE(cam->isOrthogonal());
    EXPECT_EQ(cam->getTargetNode(), nullptr);

    cam->OnRegisterSceneNode();
    const core::matrix4& view = cam->getViewMatrix();
    // Looking along z = (0, 0, 1) with up (0, 1, 0), x = z × up = (-1, 0, 0) and y = x × z = (0,
    // 1, 0). The reversed product would give x = (1, 0, 0), an unmirrored view.
    expectAxes(view, core::vector3df(-1, 0, 0), core::vector3df(0, 1, 0), core::vector3df(0, 0, 1));
    EXPECT_EQ(view[12], 0.0f);
    EXPECT_EQ(view[13], 0.0f);
    EXPECT_EQ(view[14], 0.0f);
    EXPECT_FALSE(view.hasIdentityFlag());
    cam->drop();
}

TEST(Camera, AnUpVectorAlongTheViewIsTiltedForTheMatrixOnly)
{
    CCameraSceneNode* cam = looseCamera(core::vector3df(0, 0, 0), core::vector3df(0, 50, 0));
    // Here z equals the up vector, so their cross product is zero and gives no x axis until up is
    // tilted.
    cam->OnRegisterSceneNode();
    // z = (0, 1, 0) and up (0.5, 1, 0): x = z × up = (0, 0, -0.5), normalised.
    expectAxes(cam->getViewMatrix(), core::vector3df(0, 0, -1), core::vector3df(1, 0, 0), core::vector3df(0, 1, 0));
    EXPECT_EQ(cam->getUpVector(), core::vector3df(0, 1, 0));
    cam->drop();
}

TEST(Camera, PerspectiveAndOrthographicProjections)
{
    CCameraSceneNode* cam = looseCamera();
    cam->setAspectRatio(1.5f);
    const core::matrix4& p = cam->getProjectionMatrix();
    // With the field of view at 1.2566371, element 5 is 1 / tan(0.62831855) = 1.3763819 and
    // element 0 is that divided by the aspect ratio 1.5. Elements 10 and 14 are far / (far - near)
    // and -near * far / (far - near) for 1 and 3000.
    EXPECT_FLOAT_EQ(p[5], 1.3763819f);
    EXPECT_FLOAT_EQ(p[0], 0.9175879f);
    EXPECT_FLOAT_EQ(p[10], 3000.0f / 2999.0f);
    EXPECT_FLOAT_EQ(p[14], -3000.0f / 2999.0f);
    EXPECT_EQ(p[11], 1.0f);
    EXPECT_EQ(p[15], 0.0f);

    core::matrix4 given;
    given[3] = 7.0f;
    cam->setProjectionMatrix(given, true);
    EXPECT_TRUE(cam->isOrthogonal());
    EXPECT_EQ(cam->getProjectionMatrix()[3], 7.0f);
    // setMAG builds a new matrix in place of the given one: 1 / 100 in element 5, that over the
    // aspect ratio 1.5 in element 0, and 1 / (3000 - 1) in element 10.
    cam->setMAG(100.0f);
    EXPECT_FLOAT_EQ(cam->getProjectionMatrix()[5], 0.01f);
    EXPECT_FLOAT_EQ(cam->getProjectionMatrix()[0], 0.01f / 1.5f);
    EXPECT_FLOAT_EQ(cam->getProjectionMatrix()[10], 1.0f / 2999.0f);
    EXPECT_EQ(cam->getProjectionMatrix()[15], 1.0f);
    cam->drop();
}

TEST(Camera, FrustumPlanesAndBoxEncloseTheViewVolume)
{
    CCameraSceneNode* cam = looseCamera(core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    cam->setAspectRatio(1.5f);
    cam->OnRegisterSceneNode();
    const SViewFrustum* f = cam->getViewFrustum();

    // tan(0.62831855) is about 0.7265, so the far plane reaches about 2180 up and 3269 sideways.
    const f32 halfH = 3000.0f * std::tan(1.2566371f / 2);
    const f32 halfW = halfH * 1.5f;
    EXPECT_NEAR(f->boundingBox.MinEdge.X, -halfW, 0.5f);
    EXPECT_NEAR(f->boundingBox.MaxEdge.X, halfW, 0.5f);
    EXPECT_NEAR(f->boundingBox.MinEdge.Y, -halfH, 0.5f);
    EXPECT_NEAR(f->boundingBox.MaxEdge.Y, halfH, 0.5f);
    EXPECT_EQ(f->boundingBox.MinEdge.Z, 0.0f);
    EXPECT_NEAR(f->boundingBox.MaxEdge.Z, 3000.0f, 0.5f);

    struct Case
    {
        core::vector3df point;
        int outsidePlane; // -1: inside every plane
    };
    // At depth 10 the volume reaches about 10.9 sideways and 7.3 up, so a point 100 off the axis
    // is outside one side plane and inside the others.
    const Case cases[] = {{core::vector3df(0, 0, 10), -1},
                          {core::vector3df(0, 0, 0.5f), SViewFrustum::VF_NEAR_PLANE},
                          {core::vector3df(0, 0, 3500), SViewFrustum::VF_FAR_PLANE},
                          // The mirrored x axis puts the left plane on the +x side.
                          {core::vector3df(100, 0, 10), SViewFrustum::VF_LEFT_PLANE},
                          {core::vector3df(-100, 0, 10), SViewFrustum::VF_RIGHT_PLANE},
                          {core::vector3df(0, -100, 10), SViewFrustum::VF_BOTTOM_PLANE},
                          {core::vector3df(0, 100, 10), SViewFrustum::VF_TOP_PLANE}};
    for (const Case& c : cases) {
        for (int i = 0; i < SViewFrustum::VF_PLANE_COUNT; ++i) {
            const f32 d = f->planes[i].getDistanceTo(c.point);
            // Plane normals point out of the volume, so a positive distance is outside. With -1 no
            // index matches, and the point must be inside or on each plane.
            if (i == c.outsidePlane)
                EXPECT_GT(d, 0.0f) << "plane " << i;
            else
                EXPECT_LE(d, 0.0f) << "plane " << i << " point " << c.point.X << "," << c.point.Y << "," << c.point.Z;
        }
        EXPECT_NEAR(f->planes[0].Normal.getLength(), 1.0f, 1e-6f);
    }

    // The inverse view undoes the view.
    const core::matrix4 product = f->Matrices[SViewFrustum::VFM_VIEW_INVERSE] * cam->getViewMatrix();
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f);
    cam->drop();
}

TEST_F(CameraFixture, JoiningAManagerTakesTheRenderTargetAspectAndOrientation)
{
    driver->Orientation = video::EOO_90;
    CCameraSceneNode* cam = looseCamera(core::vector3df(1, 2, 3), core::vector3df(1, 2, 30));
    const core::matrix4 before = cam->getProjectionMatrix();
    smgr->getRootSceneNode()->addChild(cam);
    cam->drop();
    EXPECT_FLOAT_EQ(cam->getAspectRatio(), 320.0f / 480.0f);

    // The projection went through the driver's widening for the turned
    // screen: recomputed by hand, it differs from the unadapted one.
    core::matrix4 expected;
    expected.buildProjectionMatrixPerspectiveFovLH(1.2566371f, 320.0f / 480.0f, 1.0f, 3000.0f);
    driver->Orientation3DProjectionTransform(expected.pointer(), video::EOO_90);
    EXPECT_EQ(cam->getProjectionMatrix(), expected);
    // Element 5 of the plain projection depends on the field of view alone, so the new aspect
    // ratio cannot explain this difference; the widening does.
    EXPECT_NE(before[5], expected[5]);

    // The view, too, is turned by the driver.
    cam->OnRegisterSceneNode();
    // Copied by value, because the registration below rebuilds the camera's view matrix.
    const core::matrix4 turned = cam->getViewMatrix();
    driver->Orientation = video::EOO_0;
    cam->OnRegisterSceneNode();
    core::matrix4 plain = cam->getViewMatrix();
    driver->Orientation3DViewTransform(plain.pointer(), video::EOO_90);
    EXPECT_EQ(turned, plain);
}

TEST_F(CameraFixture, RenderHandsProjectionThenView)
{
    ICameraSceneNode* cam = smgr->addCameraSceneNode();
    log.clear();
    cam->render(nullptr);
    const std::vector<scene_test::Call> calls = log.of(scene_test::CALL_TRANSFORM);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].a, video::ETS_PROJECTION);
    EXPECT_EQ(calls[1].a, video::ETS_VIEW);
    EXPECT_EQ(driver->getTransform(video::ETS_VIEW), cam->getViewMatrix());

    // Without a manager there is no driver to hand them to.
    CCameraSceneNode* loose = looseCamera();
    log.clear();
    loose->render(nullptr);
    EXPECT_TRUE(log.calls.empty());
    loose->drop();
}

TEST_F(CameraFixture, AttributesRoundTripExceptTheAspectRatio)
{
    CCameraSceneNode* cam = looseCamera(core::vector3df(0, 0, 0), core::vector3df(5, 6, 7));
    cam->setFOV(0.5f);
    cam->setNearValue(2.0f);
    cam->setFarValue(500.0f);
    cam->setAspectRatio(2.5f);
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    cam->serializeAttributes(attr);
    // The ratio is written, yet the reading camera below ignores the 2.5 and takes its ratio from
    // the 320 by 480 screen.
    EXPECT_EQ(attr->getAttributeAsFloat("Aspect"), 2.5f);
    EXPECT_STREQ(attr->getAttributeName(attr->getAttributeCount() - 1), "ZFar");
    cam->drop();

    ICameraSceneNode* other = smgr->addCameraSceneNode();
    other->deserializeAttributes(attr);
    EXPECT_EQ(other->getTarget(), core::vector3df(5, 6, 7));
    EXPECT_EQ(other->getFOV(), 0.5f);
    EXPECT_EQ(other->getNearValue(), 2.0f);
    EXPECT_EQ(other->getFarValue(), 500.0f);
    EXPECT_FLOAT_EQ(other->getAspectRatio(), 320.0f / 480.0f);
    attr->drop();

    // Without a manager the aspect ratio falls back to 4:3.
    CCameraSceneNode* loose = looseCamera();
    io::CAttributes* a2 = new (EMH_DEFAULT) io::CAttributes();
    a2->addFloat("Aspect", 9.0f);
    loose->deserializeAttributes(a2);
    EXPECT_EQ(loose->getAspectRatio(), 1.3333334f);
    a2->drop();
    loose->drop();
}

TEST(Camera, EventsGoToReceivingAnimatorsUntilOneAbsorbs)
{
    CCameraSceneNode* cam = looseCamera();
    TestAnimator* deaf = new (EMH_DEFAULT) TestAnimator();
    TestAnimator* first = new (EMH_DEFAULT) TestAnimator();
    TestAnimator* second = new (EMH_DEFAULT) TestAnimator();
    first->ReceivesEvents = true;
    second->ReceivesEvents = true;
    cam->addAnimator(deaf);
    cam->addAnimator(first);
    cam->addAnimator(second);

    const SEvent e{};
    // No animator absorbs, so the result is false and both receivers are reached. The deaf one
    // reports through isEventReceiverEnabled that it takes no events, and its OnEvent is not
    // called.
    EXPECT_FALSE(cam->OnEvent(e));
    EXPECT_EQ(deaf->Events, 0);
    EXPECT_EQ(first->Events, 1);
    EXPECT_EQ(second->Events, 1);

    first->Absorbs = true;
    // The first absorbs, which ends the walk: its count goes to 2 and the second stays at 1.
    EXPECT_TRUE(cam->OnEvent(e));
    EXPECT_EQ(first->Events, 2);
    EXPECT_EQ(second->Events, 1);

    cam->setInputReceiverEnabled(false);
    EXPECT_FALSE(cam->OnEvent(e));
    EXPECT_EQ(first->Events, 2);

    deaf->drop();
    first->drop();
    second->drop();
    cam->drop();
}
