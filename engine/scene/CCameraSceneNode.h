#ifndef VDR_C_CAMERA_SCENE_NODE_H_INCLUDED
#define VDR_C_CAMERA_SCENE_NODE_H_INCLUDED

#include "ICameraSceneNode.h"

namespace vdr
{
namespace scene
{

//! The engine's camera. Its view matrix mirrors the X axis; both matrices
//! are adapted to the screen orientation by the video driver; the view,
//! view-projection and inverse-view matrices and the frustum are rebuilt at
//! every registration. An orthographic camera is sized by setMAG, which
//! shares its field with the field of view.
class CCameraSceneNode : public ICameraSceneNode
{
public:
    CCameraSceneNode(s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                     const core::vector3df& lookat = core::vector3df(0, 0, 100));

    void setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal = false) override;
    const core::matrix4& getProjectionMatrix() const override;
    const core::matrix4& getViewMatrix() const override;
    bool OnEvent(const SEvent& event) override;
    void setTarget(const core::vector3df& pos) override;
    const core::vector3df& getTarget() const override;
    void setUpVector(const core::vector3df& pos) override;
    const core::vector3df& getUpVector() const override;
    f32 getNearValue() const override;
    f32 getFarValue() const override;
    f32 getAspectRatio() const override;
    f32 getFOV() const override;
    void setNearValue(f32 zn) override;
    void setFarValue(f32 zf) override;
    void setAspectRatio(f32 aspect) override;
    void setFOV(f32 fovy) override;
    const SViewFrustum* getViewFrustum() const override;
    void setInputReceiverEnabled(bool enabled) override;
    bool isInputReceiverEnabled() const override;

    //! Rebuilds the view, view-projection and inverse-view matrices and the
    //! frustum; the active camera registers for the camera pass.
    void OnRegisterSceneNode() override;
    //! Hands the projection and the view matrix to the driver.
    void render(void* data) override;
    //! The frustum's box.
    const core::aabbox3df& getBoundingBox() const override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_CAMERA; }
    //! Takes the aspect ratio of the new manager's render target.
    void onChangedSceneManager() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The half height of an orthographic view volume.
    virtual void setMAG(f32 mag);
    virtual void recalculateProjectionMatrix();

protected:
    //! The frustum planes and box from the view-projection matrix.
    void recalculateViewArea();
    //! Width / height of the manager's render target, or 4:3 without one.
    void takeAspectRatioFromRenderTarget();

    core::vector3df Target;
    core::vector3df UpVector;
    //! Field of view in radians, or the magnification when orthographic.
    f32 Fovy;
    f32 Aspect;
    f32 ZNear;
    f32 ZFar;
    SViewFrustum ViewArea;
    bool InputReceiverEnabled;
};

} // namespace scene
} // namespace vdr

#endif
