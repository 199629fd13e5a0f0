// The demo scene of the scene suites on the GL driver: a camera looking down
// +Z at a few coloured squares, one of them behind the camera so that the
// box culling drops it. Drawn for real under Xvfb and over the recording GL.
#ifndef QBX_TESTS_SCENE_DEMO_SCENE_H_INCLUDED
#define QBX_TESTS_SCENE_DEMO_SCENE_H_INCLUDED

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "S3DVertex.h"

namespace demo_scene
{

using namespace vdr;

//! A square of the given colour in the node's XY plane, half-size Half,
//! registered for the solid pass with its own material.
class SquareNode : public scene::ISceneNode
{
public:
    SquareNode(s32 id, const core::vector3df& position, video::SColor colour, f32 half = 3.f)
        : ISceneNode(id, position), Box(-half, -half, -0.1f, half, half, 0.1f)
    {
        Material.setFlag(video::EMF_LIGHTING, false);
        Material.setFlag(video::EMF_BACK_FACE_CULLING, false);
        const f32 h = half;
        const core::vector3df corners[4] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
        for (int i = 0; i < 4; ++i)
            Vertices[i] = video::S3DVertex(corners[i].X, corners[i].Y, 0, 0, 0, -1, colour,
                                           (i == 1 || i == 2) ? 1.f : 0.f, i >= 2 ? 1.f : 0.f);
    }

    void OnRegisterSceneNode() override
    {
        if (isVisible() && SceneManager)
            Registered = SceneManager->registerNodeForRendering(this, &Material, nullptr, scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }

    void render(void*) override
    {
        ++Renders;
        video::IVideoDriver* driver = SceneManager->getVideoDriver();
        driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
        driver->setMaterial(Material);
        static const u16 indices[6] = {0, 1, 2, 0, 2, 3};
        driver->drawVertexPrimitiveList(Vertices, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                        video::EIT_16BIT);
    }

    const core::aabbox3df& getBoundingBox() const override { return Box; }
    u32 getMaterialCount() const override { return 1; }
    video::SMaterial& getMaterial(u32) override { return Material; }

    video::SMaterial Material;
    video::S3DVertex Vertices[4];
    core::aabbox3df Box;
    bool Registered = false;
    int Renders = 0;
};

//! Adds a square under the root (owned by it).
inline SquareNode* addSquare(scene::ISceneManager* smgr, s32 id, const core::vector3df& position, video::SColor colour)
{
    SquareNode* node = new (EMH_DEFAULT) SquareNode(id, position, colour);
    smgr->getRootSceneNode()->addChild(node);
    node->drop();
    return node;
}

//! The camera of the demo: 50 units before the origin, looking at it.
inline scene::ICameraSceneNode* addDemoCamera(scene::ISceneManager* smgr)
{
    return smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
}

//! Where the world point lands on a viewport of the size, through the camera's
//! matrices: GL window coordinates (y up) in pixels, or false when behind the
//! camera.
inline bool project(const scene::ICameraSceneNode* camera, const core::vector3df& p, int width, int height, f32& x,
                    f32& y)
{
    const f32 in[4] = {p.X, p.Y, p.Z, 1.f};
    f32 eye[4], clip[4];
    const f32* v = camera->getViewMatrix().pointer();
    const f32* pr = camera->getProjectionMatrix().pointer();
    for (int i = 0; i < 4; ++i)
        eye[i] = v[i] * in[0] + v[4 + i] * in[1] + v[8 + i] * in[2] + v[12 + i] * in[3];
    for (int i = 0; i < 4; ++i)
        clip[i] = pr[i] * eye[0] + pr[4 + i] * eye[1] + pr[8 + i] * eye[2] + pr[12 + i] * eye[3];
    if (clip[3] <= 0)
        return false;
    x = (clip[0] / clip[3] + 1.f) * 0.5f * static_cast<f32>(width);
    y = (clip[1] / clip[3] + 1.f) * 0.5f * static_cast<f32>(height);
    return true;
}

//! The same, the pixel it lands in.
inline bool project(const scene::ICameraSceneNode* camera, const core::vector3df& p, int width, int height, int& x,
                    int& y)
{
    f32 fx = 0, fy = 0;
    if (!project(camera, p, width, height, fx, fy))
        return false;
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
    return true;
}

} // namespace demo_scene

#endif
