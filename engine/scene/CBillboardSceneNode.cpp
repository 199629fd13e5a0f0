#include "CBillboardSceneNode.h"

#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CBillboardSceneNode::CBillboardSceneNode(s32 id, const core::vector3df& position, const core::dimension2d<f32>& size,
                                         video::SColor colorTop, video::SColor colorBottom)
    : IBillboardSceneNode(id, position), Indices{0, 1, 2, 0, 2, 3}
{
    for (video::S3DVertex& v : Vertices)
        v = video::S3DVertex(0, 0, 0, 0, 0, 0, video::SColor(0), 0, 0);
    Vertices[0].TCoords.set(1.0f, 0.0f);
    Vertices[1].TCoords.set(1.0f, 1.0f);
    Vertices[2].TCoords.set(0.0f, 1.0f);
    Vertices[3].TCoords.set(0.0f, 0.0f);
    setColor(colorTop, colorBottom);
    setSize(size);
}

void CBillboardSceneNode::setSize(const core::dimension2d<f32>& size)
{
    Size = size;
    if (Size.Width == 0.0f)
        Size.Width = 1.0f;
    if (Size.Height == 0.0f)
        Size.Height = 1.0f;
    const f32 a = (size.Width + size.Height) / 6.0f;
    Box = core::aabbox3df(-a, -a, -a, a, a, a);
}

void CBillboardSceneNode::setColor(const video::SColor& color)
{
    for (video::S3DVertex& v : Vertices)
        v.Color = color;
}

void CBillboardSceneNode::setColor(const video::SColor& topColor, const video::SColor& bottomColor)
{
    Vertices[0].Color = bottomColor;
    Vertices[1].Color = topColor;
    Vertices[2].Color = topColor;
    Vertices[3].Color = bottomColor;
}

void CBillboardSceneNode::getColor(video::SColor& topColor, video::SColor& bottomColor) const
{
    topColor = Vertices[1].Color;
    bottomColor = Vertices[0].Color;
}

video::SMaterial& CBillboardSceneNode::getMaterial(u32)
{
    return Material;
}

void CBillboardSceneNode::OnRegisterSceneNode()
{
    static int userValue = 1;
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, &Material, &userValue, ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

void CBillboardSceneNode::render(void* data)
{
    if (!SceneManager)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!driver || !camera)
        return;

    const core::vector3df pos = getAbsolutePosition();
    const core::vector3df campos = camera->getAbsolutePosition();
    const core::vector3df up = camera->getUpVector();

    core::vector3df view = camera->getTarget() - campos;
    view.normalize();

    core::vector3df horizontal = view.crossProduct(up);
    if (horizontal.getLength() == 0.0f)
        horizontal.set(up.Y, up.X, up.Z);
    horizontal.normalize();
    horizontal *= 0.5f * Size.Width;

    core::vector3df vertical = view.crossProduct(horizontal);
    vertical.normalize();
    vertical *= 0.5f * Size.Height;

    // Each offset is formed at the node's position and taken back from it,
    // so that it carries the same rounding as the corner it makes.
    const core::vector3df offsets[4] = {
        (pos + horizontal + vertical) - pos,
        (pos + horizontal - vertical) - pos,
        (pos - horizontal - vertical) - pos,
        (pos - horizontal + vertical) - pos,
    };

    const core::quaternion& r = getRotation();
    const core::vector3df q(r.X, r.Y, r.Z);
    const core::vector3df normal = -view;
    for (u32 i = 0; i < 4; ++i) {
        const core::vector3df& o = offsets[i];
        const core::vector3df turned = o + o.crossProduct(q) * (2.0f * r.W) + q.crossProduct(q.crossProduct(o)) * 2.0f;
        Vertices[i].Position = pos + turned;
        Vertices[i].Normal = normal;
    }

    if (!data)
        return;

    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(Material);
    driver->drawVertexPrimitiveList(Vertices, Indices, 0, 4, 2, video::EVT_STANDARD, EPT_TRIANGLES, video::EIT_16BIT);
}

void CBillboardSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Width", Size.Width);
    out->addFloat("Height", Size.Height);
    out->addColor("Shade_Top", Vertices[1].Color);
    out->addColor("Shade_Down", Vertices[0].Color);
}

void CBillboardSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    Size.Width = in->getAttributeAsFloat("Width");
    Size.Height = in->getAttributeAsFloat("Height");
    Vertices[1].Color = in->getAttributeAsColor("Shade_Top");
    Vertices[0].Color = in->getAttributeAsColor("Shade_Down");
    setSize(Size);
}

ISceneNode* CBillboardSceneNode::clone()
{
    CBillboardSceneNode* copy = new (EMH_DEFAULT) CBillboardSceneNode(ID, RelativeTranslation, Size);
    copy->cloneMembers(this);
    copy->Material = Material;
    return copy;
}

} // namespace scene
} // namespace vdr
