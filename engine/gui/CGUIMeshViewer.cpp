#include "CGUIMeshViewer.h"

#include "GUIWidgetHelpers.h"
#include "IAnimatedMesh.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace gui
{

CGUIMeshViewer::CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                               const core::rect<s32>& rectangle)
    : IGUIMeshViewer(environment, parent, id, rectangle), Mesh(nullptr)
{}

CGUIMeshViewer::~CGUIMeshViewer()
{
    dropReferences(Mesh);
}

bool CGUIMeshViewer::OnEvent(const SEvent& event)
{
    return IGUIElement::OnEvent(event);
}

void CGUIMeshViewer::setMesh(scene::IAnimatedMesh* mesh)
{
    holdReference(Mesh, mesh);
}

scene::IAnimatedMesh* CGUIMeshViewer::getMesh() const
{
    return Mesh;
}

void CGUIMeshViewer::setMaterial(const video::SMaterial& material)
{
    Material = material;
}

const video::SMaterial& CGUIMeshViewer::getMaterial() const
{
    return Material;
}

void CGUIMeshViewer::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment ? Environment->getSkin() : nullptr;
    video::IVideoDriver* driver = Environment ? Environment->getVideoDriver() : nullptr;
    const core::rect<s32>& a = AbsoluteRect;

    core::rect<s32> viewport(a.UpperLeftCorner.X + 1, a.UpperLeftCorner.Y + 1, a.LowerRightCorner.X - 1,
                             a.LowerRightCorner.Y - 1);
    viewport.clipAgainst(AbsoluteClippingRect);

    if (skin) {
        const s32 x1 = a.UpperLeftCorner.X, y1 = a.UpperLeftCorner.Y;
        const s32 x2 = a.LowerRightCorner.X, y2 = a.LowerRightCorner.Y;
        const video::SColor dark = skin->getColor(EGDC_3D_SHADOW);
        const video::SColor light = skin->getColor(EGDC_3D_HIGHLIGHT);
        skin->draw2DRectangle(this, dark, core::rect<s32>(x1, y1, x2, y1 + 1), &AbsoluteClippingRect);
        skin->draw2DRectangle(this, dark, core::rect<s32>(x1, y1, x1 + 1, y2), &AbsoluteClippingRect);
        skin->draw2DRectangle(this, light, core::rect<s32>(x2 - 1, y1, x2, y2), &AbsoluteClippingRect);
        skin->draw2DRectangle(this, light, core::rect<s32>(x1, y2 - 1, x2, y2), &AbsoluteClippingRect);
    }

    if (Mesh && driver) {
        const core::rect<s32> saved = driver->getViewPort();
        driver->setViewPort(viewport);
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
        driver->setMaterial(Material);

        const u32 frames = Mesh->getFrameCount();
        const u32 frame = frames ? (os::Timer::getTime() / 20) % frames : 0;
        if (scene::IMesh* m = Mesh->getMesh(static_cast<s32>(frame), 255, -1, -1)) {
            for (u32 i = 0; i < m->getMeshBufferCount(); ++i) {
                scene::IMeshBuffer* mb = m->getMeshBuffer(i);
                driver->drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(),
                                                mb->getVertexIndexEnd(), mb->getIndexCount() / 3, mb->getVertexType(),
                                                scene::EPT_TRIANGLES, mb->getIndexType());
            }
        }
        driver->setViewPort(saved);
    }

    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
