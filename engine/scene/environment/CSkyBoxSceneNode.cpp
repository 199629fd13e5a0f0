/*
 * Surrounds the active camera with six textured quads, or fills the render target with one texture
 * when the camera is orthographic. The constructor prepares vertices and materials in the face
 * order front, left, back, right, top, bottom, and the other methods depend on that order.
 * Registration enters the node six times, with the face number plus 1 as user data, and render
 * turns that value back into a face. The box is centred on the camera at draw time, so moving the
 * camera never brings it closer to a face.
 */
#include "CSkyBoxSceneNode.h"

#include <cmath>
#include <cstdint>

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CSkyBoxSceneNode::CSkyBoxSceneNode(video::ITexture* top, video::ITexture* bottom, video::ITexture* left,
                                   video::ITexture* right, video::ITexture* front, video::ITexture* back, s32 id)
    : ISceneNode(id), BoundingBox(0, 0, 0, 0, 0, 0)
{
    // The bounding box is a single point at the origin and says nothing about where the faces
    // appear, so culling by it could drop a visible sky.
    setAutomaticCulling(EAC_OFF);
    // One index list serves all the faces, because render passes the address of the face's first
    // vertex. As a fan, 0 to 3 give the triangles 0, 1, 2 and 0, 2, 3.
    for (u16 i = 0; i < 4; ++i)
        FaceIndices[i] = i;

    // Two thirds of a texel of the first texture's width keep the faces off
    // the texture edges.
    f32 onepixel = 0.0f;
    // The first texture present sets the inset for all six faces. A width of 512 gives 1 / 768,
    // about 0.0013, so coordinates run from about 0.0013 to 0.9987. Without any texture the inset
    // is 0 and they run from 0 to 1.
    for (video::ITexture* t : {front, left, back, right, top, bottom})
        if (t) {
            onepixel = 1.0f / (static_cast<f32>(t->getSize().Width) * 1.5f);
            break;
        }
    const f32 t = 1.0f - onepixel;
    const f32 o = 0.0f + onepixel;

    video::SMaterial mat;
    mat.setFlag(video::EMF_LIGHTING, false);
    // With depth test and depth writes off, faces only 10 units from the camera do not hide what
    // is drawn after them.
    mat.setFlag(video::EMF_ZBUFFER, false);
    mat.setFlag(video::EMF_ZWRITE_ENABLE, false);

    struct Corner
    {
        f32 x, y, z, u, v;
    };
    // Per face: its texture, its normal and its four corners.
    const struct
    {
        video::ITexture* texture;
        core::vector3df normal;
        Corner c[4];
    } faces[6] = {
        {front,
         {0, 0, 1},
         {{-10, -10, -10, t, 1 - t}, {10, -10, -10, o, 1 - t}, {10, 10, -10, o, 1 - o}, {-10, 10, -10, t, 1 - o}}},
        {left,
         {-1, 0, 0},
         {{10, -10, -10, t, 1 - t}, {10, -10, 10, o, 1 - t}, {10, 10, 10, o, 1 - o}, {10, 10, -10, t, 1 - o}}},
        {back,
         {0, 0, -1},
         {{10, -10, 10, t, 1 - t}, {-10, -10, 10, o, 1 - t}, {-10, 10, 10, o, 1 - o}, {10, 10, 10, t, 1 - o}}},
        {right,
         {1, 0, 0},
         {{-10, -10, 10, t, 1 - t}, {-10, -10, -10, o, 1 - t}, {-10, 10, -10, o, 1 - o}, {-10, 10, 10, t, 1 - o}}},
        {top,
         {0, -1, 0},
         {{10, 10, -10, t, 1 - t}, {10, 10, 10, o, 1 - t}, {-10, 10, 10, o, 1 - o}, {-10, 10, -10, t, 1 - o}}},
        {bottom,
         {0, 1, 0},
         {{10, -10, 10, o, 1 - o}, {10, -10, -10, t, 1 - o}, {-10, -10, -10, t, 1 - t}, {-10, -10, 10, o, 1 - t}}},
    };
    for (u32 f = 0; f < 6; ++f) {
        FaceMaterials[f] = mat;
        FaceMaterials[f].setTexture(0, faces[f].texture);
        if (video::ITexture* tex = faces[f].texture) {
            // Clamping keeps filtering at a face's border from blending in texels of the opposite
            // edge, which would show as seams. The mode is set on the texture itself, so it also
            // holds wherever else that texture is used.
            if (tex->getWrapU() != video::ETWM_CLAMP_TO_EDGE)
                tex->setWrapU(video::ETWM_CLAMP_TO_EDGE);
            if (tex->getWrapV() != video::ETWM_CLAMP_TO_EDGE)
                tex->setWrapV(video::ETWM_CLAMP_TO_EDGE);
        }
        for (u32 k = 0; k < 4; ++k) {
            const Corner& c = faces[f].c[k];
            FaceVertices[4 * f + k] = video::S3DVertex(core::vector3df(c.x, c.y, c.z), faces[f].normal,
                                                       video::SColor(255, 255, 255, 255), core::vector2df(c.u, c.v));
        }
    }
}

video::SMaterial& CSkyBoxSceneNode::getMaterial(u32 i)
{
    return i < 6 ? FaceMaterials[i] : ISceneNode::getMaterial(i);
}

void CSkyBoxSceneNode::OnRegisterSceneNode()
{
    // Counting from 1 keeps a null user data pointer from naming a face.
    if (isVisible() && SceneManager)
        for (uintptr_t face = 1; face <= 6; ++face)
            SceneManager->registerNodeForRendering(this, nullptr, reinterpret_cast<void*>(face), ESNRP_SKY_BOX);
    ISceneNode::OnRegisterSceneNode();
}

void CSkyBoxSceneNode::render(void* data)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return;

    if (camera->isOrthogonal()) {
        core::vector3df look = camera->getTarget() - camera->getAbsolutePosition();
        // A camera whose target equals its position has no direction to normalise; the test avoids
        // dividing by zero and leaves the vector at zero.
        if (look.getLengthSQ() != 0)
            look *= 1.0f / look.getLength();
        const f32 a = std::fabs(look.X), b = std::fabs(look.Y), c = std::fabs(look.Z);
        u32 face = 0;
        if (a >= b && a >= c)
            face = look.X > 0 ? 0 : 2;
        else if (b >= a && b >= c)
            face = look.Y > 0 ? 4 : 5;
        else if (c >= a && c >= b)
            face = look.Z > 0 ? 1 : 3;
        video::ITexture* tex = FaceMaterials[face].getTexture(0);
        if (!tex)
            return;
        const core::dimension2d<s32> target = driver->getCurrentRenderTargetSize();
        const core::dimension2d<s32> size = tex->getSize();
        driver->draw2DImage(tex, core::rect<s32>(-1, 0, target.Width - 1, target.Height),
                            core::rect<s32>(0, 0, size.Width, size.Height), nullptr, nullptr, false);
        return;
    }

    // Keeps the node's rotation and scale and replaces just its translation. The identity flag
    // copied along with the matrix is cleared, as it may no longer be true once the camera's
    // position is in.
    core::matrix4 world = AbsoluteTransformation;
    world.setTranslation(camera->getAbsolutePosition());
    world.setIdentityFlag(false);
    driver->setTransform(video::ETS_WORLD, world);

    // The range is checked before 1 is subtracted, as 0 would otherwise wrap to a huge index. User
    // data 3 selects face 2, whose vertices are 8 to 11.
    const uintptr_t face = reinterpret_cast<uintptr_t>(data);
    if (face < 1 || face > 6)
        return;
    const u32 f = static_cast<u32>(face - 1);
    if (!FaceMaterials[f].getTexture(0))
        return;
    driver->setMaterial(FaceMaterials[f]);
    driver->drawVertexPrimitiveList(&FaceVertices[4 * f], FaceIndices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLE_FAN,
                                    video::EIT_16BIT);
}

ISceneNode* CSkyBoxSceneNode::clone(ISceneNode*, ISceneManager*)
{
    // Built without textures, so its coordinates run from 0 to 1; the materials copied below then
    // bring in the textures, which both nodes share.
    CSkyBoxSceneNode* copy =
        new (EMH_DEFAULT) CSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, ID);
    copy->cloneMembers(this);
    for (u32 i = 0; i < 6; ++i)
        copy->FaceMaterials[i] = FaceMaterials[i];
    return copy;
}

} // namespace scene
} // namespace vdr
