#include "CCameraSceneNode.h"

#include <cmath>

#include "IAttributes.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

namespace
{

const f32 DEFAULT_ASPECT = 4.0f / 3.0f;

//! The point where three planes meet: the line where the first two meet,
//! intersected with the third. False when there is no such point.
bool intersectPlanes(const core::plane3df& p1, const core::plane3df& p2, const core::plane3df& p3, core::vector3df& out)
{
    const core::vector3df& n1 = p1.Normal;
    const core::vector3df& n2 = p2.Normal;
    const f64 a = std::sqrt(f64(n1.X) * n1.X + f64(n1.Y) * n1.Y + f64(n1.Z) * n1.Z);
    const f64 c = std::sqrt(f64(n2.X) * n2.X + f64(n2.Y) * n2.Y + f64(n2.Z) * n2.Z);
    const f64 b = f64(n1.dotProduct(n2));
    const f64 det = a * c - b * b;
    if (std::fabs(det) < 1e-8)
        return false;

    const core::vector3df dir = n1.crossProduct(n2);
    const core::vector3df point =
        n1 * f32((c * -f64(p1.D) + b * f64(p2.D)) / det) + n2 * f32((a * -f64(p2.D) + b * f64(p1.D)) / det);

    const f32 t2 = p3.Normal.dotProduct(dir);
    if (t2 == 0.0f)
        return false;
    out = point - dir * ((p3.Normal.dotProduct(point) + p3.D) / t2);
    return true;
}

} // namespace

CCameraSceneNode::CCameraSceneNode(s32 id, const core::vector3df& position, const core::vector3df& lookat)
    : ICameraSceneNode(id, position), Target(lookat), UpVector(0.0f, 1.0f, 0.0f), Fovy(1.2566371f),
      Aspect(DEFAULT_ASPECT), ZNear(1.0f), ZFar(3000.0f), InputReceiverEnabled(true)
{
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal)
{
    IsOrthogonal = isOrthogonal;
    ViewArea.Matrices[SViewFrustum::VFM_PROJECTION] = projection;
}

const core::matrix4& CCameraSceneNode::getProjectionMatrix() const
{
    return ViewArea.Matrices[SViewFrustum::VFM_PROJECTION];
}

const core::matrix4& CCameraSceneNode::getViewMatrix() const
{
    return ViewArea.Matrices[SViewFrustum::VFM_VIEW];
}

bool CCameraSceneNode::OnEvent(const SEvent& event)
{
    if (!InputReceiverEnabled)
        return false;
    for (AnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
        if ((*it)->isEventReceiverEnabled() && (*it)->OnEvent(event))
            return true;
    return false;
}

void CCameraSceneNode::setTarget(const core::vector3df& pos)
{
    Target = pos;
}

const core::vector3df& CCameraSceneNode::getTarget() const
{
    return Target;
}

void CCameraSceneNode::setUpVector(const core::vector3df& pos)
{
    UpVector = pos;
}

const core::vector3df& CCameraSceneNode::getUpVector() const
{
    return UpVector;
}

f32 CCameraSceneNode::getNearValue() const
{
    return ZNear;
}

f32 CCameraSceneNode::getFarValue() const
{
    return ZFar;
}

f32 CCameraSceneNode::getAspectRatio() const
{
    return Aspect;
}

f32 CCameraSceneNode::getFOV() const
{
    return Fovy;
}

void CCameraSceneNode::setNearValue(f32 zn)
{
    ZNear = zn;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFarValue(f32 zf)
{
    ZFar = zf;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setAspectRatio(f32 aspect)
{
    Aspect = aspect;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setFOV(f32 fovy)
{
    Fovy = fovy;
    recalculateProjectionMatrix();
}

void CCameraSceneNode::setMAG(f32 mag)
{
    Fovy = mag;
    recalculateProjectionMatrix();
}

const SViewFrustum* CCameraSceneNode::getViewFrustum() const
{
    return &ViewArea;
}

void CCameraSceneNode::setInputReceiverEnabled(bool enabled)
{
    InputReceiverEnabled = enabled;
}

bool CCameraSceneNode::isInputReceiverEnabled() const
{
    return InputReceiverEnabled;
}

void CCameraSceneNode::recalculateProjectionMatrix()
{
    core::matrix4& proj = ViewArea.Matrices[SViewFrustum::VFM_PROJECTION];
    if (isOrthogonal())
        proj.buildProjectionMatrixOrthoLH(2.0f * Fovy * Aspect, 2.0f * Fovy, ZNear, ZFar);
    else
        proj.buildProjectionMatrixPerspectiveFovLH(Fovy, Aspect, ZNear, ZFar);

    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (driver)
        driver->Orientation3DProjectionTransform(proj.pointer(), driver->getOrientation3D());
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    const core::vector3df pos = getAbsolutePosition();

    // An up vector along the view direction gives no x axis: tilt it.
    core::vector3df dir = Target - pos;
    dir.normalize();
    core::vector3df up = UpVector;
    up.normalize();
    if (core::equals(std::fabs(dir.dotProduct(up)), 1.0f))
        up.X += 0.5f;

    // The x axis is z × up, the mirror of the usual left-handed look-at.
    const core::vector3df zaxis = dir;
    core::vector3df xaxis = zaxis.crossProduct(up);
    xaxis.normalize();
    const core::vector3df yaxis = xaxis.crossProduct(zaxis);

    core::matrix4& view = ViewArea.Matrices[SViewFrustum::VFM_VIEW];
    f32* m = view.pointer();
    m[0] = xaxis.X;
    m[4] = xaxis.Y;
    m[8] = xaxis.Z;
    m[1] = yaxis.X;
    m[5] = yaxis.Y;
    m[9] = yaxis.Z;
    m[2] = zaxis.X;
    m[6] = zaxis.Y;
    m[10] = zaxis.Z;
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = -xaxis.dotProduct(pos);
    m[13] = -yaxis.dotProduct(pos);
    m[14] = -zaxis.dotProduct(pos);
    m[15] = 1.0f;

    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (driver)
        driver->Orientation3DViewTransform(view.pointer(), driver->getOrientation3D());

    ViewArea.Matrices[SViewFrustum::VFM_VIEW_PROJECTION].setbyproduct_nocheck(getProjectionMatrix(), view);

    // A singular view keeps the copy.
    core::matrix4& inverse = ViewArea.Matrices[SViewFrustum::VFM_VIEW_INVERSE];
    inverse = view;
    if (!inverse.hasIdentityFlag())
        view.getInverse(inverse);

    recalculateViewArea();

    if (SceneManager && SceneManager->getActiveCamera() == this)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_CAMERA);

    ISceneNode::OnRegisterSceneNode();
}

void CCameraSceneNode::recalculateViewArea()
{
    ViewArea.cameraPosition = getAbsolutePosition();

    const core::matrix4& mat = ViewArea.Matrices[SViewFrustum::VFM_VIEW_PROJECTION];
    const f32* m = mat.pointer();
    core::plane3df* p = ViewArea.planes;
    p[SViewFrustum::VF_LEFT_PLANE].setPlane(core::vector3df(m[3] + m[0], m[7] + m[4], m[11] + m[8]), m[15] + m[12]);
    p[SViewFrustum::VF_RIGHT_PLANE].setPlane(core::vector3df(m[3] - m[0], m[7] - m[4], m[11] - m[8]), m[15] - m[12]);
    p[SViewFrustum::VF_BOTTOM_PLANE].setPlane(core::vector3df(m[3] + m[1], m[7] + m[5], m[11] + m[9]), m[15] + m[13]);
    p[SViewFrustum::VF_TOP_PLANE].setPlane(core::vector3df(m[3] - m[1], m[7] - m[5], m[11] - m[9]), m[15] - m[13]);
    p[SViewFrustum::VF_FAR_PLANE].setPlane(core::vector3df(m[3] - m[2], m[7] - m[6], m[11] - m[10]), m[15] - m[14]);
    p[SViewFrustum::VF_NEAR_PLANE].setPlane(core::vector3df(m[2], m[6], m[10]), m[14]);

    // Normals out of the volume, of unit length.
    for (int i = 0; i < SViewFrustum::VF_PLANE_COUNT; ++i) {
        const f32 len = -(1.0f / p[i].Normal.getLength());
        p[i].Normal *= len;
        p[i].D *= len;
    }

    // The camera position and the four far corners; a corner that does not
    // exist counts as the origin.
    ViewArea.boundingBox.reset(ViewArea.cameraPosition);
    const int sides[4][2] = {{SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_LEFT_PLANE},
                             {SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_RIGHT_PLANE},
                             {SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_LEFT_PLANE},
                             {SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_RIGHT_PLANE}};
    for (int i = 0; i < 4; ++i) {
        core::vector3df corner(0, 0, 0);
        if (!intersectPlanes(p[SViewFrustum::VF_FAR_PLANE], p[sides[i][0]], p[sides[i][1]], corner))
            corner.set(0, 0, 0);
        ViewArea.boundingBox.addInternalPoint(corner);
    }
}

void CCameraSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(video::ETS_PROJECTION, getProjectionMatrix());
    driver->setTransform(video::ETS_VIEW, getViewMatrix());
}

const core::aabbox3df& CCameraSceneNode::getBoundingBox() const
{
    return ViewArea.boundingBox;
}

void CCameraSceneNode::takeAspectRatioFromRenderTarget()
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (driver) {
        const core::dimension2d<s32>& size = driver->getCurrentRenderTargetSize();
        Aspect = static_cast<f32>(size.Width) / static_cast<f32>(size.Height);
    } else {
        Aspect = DEFAULT_ASPECT;
    }
}

void CCameraSceneNode::onChangedSceneManager()
{
    takeAspectRatioFromRenderTarget();
    recalculateProjectionMatrix();
    recalculateViewArea();
}

void CCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addVector3d("Target", Target);
    out->addVector3d("UpVector", UpVector);
    out->addFloat("Fovy", Fovy);
    out->addFloat("Aspect", Aspect);
    out->addFloat("ZNear", ZNear);
    out->addFloat("ZFar", ZFar);
}

void CCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    Target = in->getAttributeAsVector3d("Target");
    UpVector = in->getAttributeAsVector3d("UpVector");
    Fovy = in->getAttributeAsFloat("Fovy");
    // The aspect ratio belongs to the screen, not to the file.
    takeAspectRatioFromRenderTarget();
    ZNear = in->getAttributeAsFloat("ZNear");
    ZFar = in->getAttributeAsFloat("ZFar");
    recalculateProjectionMatrix();
    recalculateViewArea();
}

} // namespace scene
} // namespace vdr
