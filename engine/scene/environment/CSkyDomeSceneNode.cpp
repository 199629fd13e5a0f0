/*
 * Builds a dome of vertex columns around the vertical axis once, in the constructor, and draws it
 * centred on the active camera before which no depth is written. The sizes are limited first,
 * since the vertex loop, the reserved space and the 16-bit indices all depend on them.
 * Registration hands over the mesh buffer's material for the sky-box pass, and render sets the
 * transform and draws the buffer. The node owns one reference to that buffer and drops it when
 * destroyed.
 */
#include "CSkyDomeSceneNode.h"

#include <cmath>

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CSkyDomeSceneNode::CSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                     f64 spherePercentage, s32 id)
    : ISceneNode(id), Buffer(nullptr)
{
    // The buffer's box is just a point, so culling must not judge the dome by it.
    setAutomaticCulling(EAC_OFF);
    Buffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    Buffer->Material.setFlag(video::EMF_LIGHTING, false);
    Buffer->Material.setFlag(video::EMF_ZBUFFER, false);
    Buffer->Material.setFlag(video::EMF_ZWRITE_ENABLE, false);
    Buffer->Material.setTexture(0, texture);
    Buffer->BoundingBox = core::aabbox3df(0, 0, 0, 0, 0, 0);

    // At least one step each way, and no more vertices than 16-bit indices
    // reach: (h + 1)(v + 1) <= 65536.
    u32 h = horiRes < 1 ? 1 : horiRes;
    u32 v = vertRes < 1 ? 1 : vertRes;
    if (h > 32767)
        h = 32767;
    // With h = 16 this gives 65536 / 17 - 1 = 3854, hence 17 * 3855 = 65535 vertices. The limit of
    // 32767 on h leaves room for v = 1, so v never falls to 0 and the divisions below stay valid.
    const u32 maxV = 65536 / (h + 1) - 1;
    if (v > maxV)
        v = maxV;

    const f64 azimuthStep = 6.283185307179586 / h;
    f64 s = std::fabs(spherePercentage);
    // Written as a negated comparison so that NaN also ends up as 2.0.
    if (!(s <= 2.0))
        s = 2.0;
    // The sweep starts at the zenith: 1.0 ends at the horizon, 2.0 at the point straight below.
    // For 2.0 and v = 8 a step is 22.5 degrees.
    const f64 elevationStep = ((s * 3.141592653589793) * 0.5) / v;

    Buffer->Vertices.reallocate((h + 1) * (v + 1));
    // A column takes 3 indices for its top triangle and 6 for each of the other v - 1 rows,
    // together 6 v - 3. With h = 16 and v = 8 that is 16 * 45 = 720.
    Buffer->Indices.reallocate(h * (6 * v - 3));

    const f32 tcV = static_cast<f32>(texturePercentage) / static_cast<f32>(v);
    f64 azimuth = 0;
    // Runs to h inclusive: the last column repeats the first one's place but has the texture
    // coordinate 1 instead of 0, so the texture closes without running backwards.
    for (u32 k = 0; k <= h; ++k) {
        const f32 tcU = static_cast<f32>(k) / static_cast<f32>(h);
        f64 sinA = 0, cosA = 1;
        if (k > 0) {
            azimuth += azimuthStep;
            sinA = std::sin(azimuth);
            cosA = std::cos(azimuth);
        }
        f64 elevation = 1.5707963267948966;
        f64 cosE = 6.123233995736766e-17, sinE = 1;
        for (u32 j = 0; j <= v; ++j) {
            Buffer->Vertices.push_back(video::S3DVertex(core::vector3df(static_cast<f32>((cosE * 1000) * sinA),
                                                                        static_cast<f32>(sinE * 1000 + 50),
                                                                        static_cast<f32>((cosE * 1000) * cosA)),
                                                        core::vector3df(0, 0, 0), video::SColor(255, 255, 255, 255),
                                                        core::vector2df(tcU, static_cast<f32>(j) * tcV)));
            if (j != v) {
                elevation -= elevationStep;
                sinE = std::sin(elevation);
                cosE = std::cos(elevation);
            }
        }
    }

    // Columns k and k + 1 are joined. At the zenith their top vertices coincide, so the first row
    // needs one triangle instead of two. With v = 2, column 0 gives 4, 1, 0, then 5, 2, 1 and 4,
    // 5, 1.
    for (u32 k = 0; k < h; ++k) {
        const u32 b = (v + 1) * k;
        Buffer->Indices.push_back(static_cast<u16>(v + 2 + b));
        Buffer->Indices.push_back(static_cast<u16>(1 + b));
        Buffer->Indices.push_back(static_cast<u16>(b));
        for (u32 j = 1; j < v; ++j) {
            Buffer->Indices.push_back(static_cast<u16>(v + 2 + b + j));
            Buffer->Indices.push_back(static_cast<u16>(1 + b + j));
            Buffer->Indices.push_back(static_cast<u16>(b + j));
            Buffer->Indices.push_back(static_cast<u16>(v + 1 + b + j));
            Buffer->Indices.push_back(static_cast<u16>(v + 2 + b + j));
            Buffer->Indices.push_back(static_cast<u16>(b + j));
        }
    }
}

CSkyDomeSceneNode::~CSkyDomeSceneNode()
{
    if (Buffer)
        Buffer->drop();
}

void CSkyDomeSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, &Buffer->Material, nullptr, ESNRP_SKY_BOX);
    ISceneNode::OnRegisterSceneNode();
}

void CSkyDomeSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = SceneManager ? SceneManager->getActiveCamera() : nullptr;
    if (!driver || !camera || camera->isOrthogonal())
        return;
    core::matrix4 world = AbsoluteTransformation;
    // Centres the dome on the camera while keeping the node's rotation and scale; the copied
    // identity flag may no longer hold after that.
    world.setTranslation(camera->getAbsolutePosition());
    world.setIdentityFlag(false);
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(Buffer->Material);
    driver->drawMeshBuffer(Buffer);
}

} // namespace scene
} // namespace vdr
