/*
 * Draws a generated sphere mesh as a scene node. The constructor builds the mesh from the radius
 * and the two counts, and deserializeAttributes replaces it when these change, so the mesh and the
 * three fields must be kept in step. OnRegisterSceneNode passes a pointer along with the node, and
 * render draws when it receives one.
 */
#include "CSphereSceneNode.h"

#include "CGeometryCreator.h"
#include "IAttributes.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CSphereSceneNode::CSphereSceneNode(f32 radius, u32 polyCountX, u32 polyCountY, ISceneNode*, ISceneManager*, s32 id,
                                   const core::vector3df& position, const core::vector3df& rotation,
                                   const core::vector3df& scale)
    : IMeshSceneNode(id, position, core::quaternion(rotation), scale), Mesh(nullptr),
      Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f), Radius(radius), PolyCountX(polyCountX), PolyCountY(polyCountY)
{
    Mesh = CGeometryCreator::createSphereMesh(radius, polyCountX, polyCountY);
}

CSphereSceneNode::~CSphereSceneNode()
{
    if (Mesh)
        Mesh->drop();
}

void CSphereSceneNode::OnRegisterSceneNode()
{
    // The address is what matters, since render just tests it for null. It is static because the
    // pointer is used after this call has returned.
    static int userValue = 1;
    if (isVisible() && SceneManager && Mesh)
        SceneManager->registerNodeForRendering(this, &Mesh->getMeshBuffer(0)->getMaterial(), &userValue,
                                               ESNRP_AUTOMATIC);
    // Runs for an invisible sphere too, so the base's part does not depend on this node being
    // drawn.
    ISceneNode::OnRegisterSceneNode();
}

void CSphereSceneNode::render(void* data)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || !Mesh)
        return;
    // The world transformation is set even when no data came and nothing is drawn.
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    if (!data)
        return;
    IMeshBuffer* buffer = Mesh->getMeshBuffer(0);
    driver->setMaterial(buffer->getMaterial());
    driver->drawMeshBuffer(buffer);
}

const core::aabbox3df& CSphereSceneNode::getBoundingBox() const
{
    // The unit box stands in when there is no mesh to ask.
    return Mesh ? Mesh->getBoundingBox() : Box;
}

video::SMaterial& CSphereSceneNode::getMaterial(u32 i)
{
    // The reference leads into the mesh itself, so a change shows at the next draw but is lost
    // when the mesh is replaced.
    if (i == 0 && Mesh)
        return Mesh->getMeshBuffer(0)->getMaterial();
    return ISceneNode::getMaterial(i);
}

void CSphereSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Radius", Radius);
    out->addInt("PolyCountX", static_cast<s32>(PolyCountX));
    out->addInt("PolyCountY", static_cast<s32>(PolyCountY));
}

void CSphereSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    // Saved before the fields are overwritten, to tell below whether the mesh still fits.
    const f32 oldRadius = Radius;
    const u32 oldX = PolyCountX, oldY = PolyCountY;

    Radius = in->getAttributeAsFloat("Radius");
    PolyCountX = static_cast<u32>(in->getAttributeAsInt("PolyCountX"));
    PolyCountY = static_cast<u32>(in->getAttributeAsInt("PolyCountY"));
    const u32 polyCount = static_cast<u32>(in->getAttributeAsInt("PolyCount"));
    // A single "PolyCount" serves both directions, but just when both separate counts are zero: 0,
    // 0 and 16 give 16 by 16.
    if (PolyCountX == 0 && PolyCountY == 0)
        PolyCountX = PolyCountY = polyCount;
    // Also catches NaN, which no comparison would.
    if (!(Radius >= 0.0001f))
        Radius = 0.0001f;

    // The tolerance keeps a radius that changed by mere rounding from forcing a rebuild.
    if (oldRadius > Radius + 0.000001f || oldRadius < Radius - 0.000001f || oldX != PolyCountX || oldY != PolyCountY) {
        if (Mesh)
            Mesh->drop();
        Mesh = CGeometryCreator::createSphereMesh(Radius, PolyCountX, PolyCountY);
    }
    // Comes after the rebuild, so that anything the base sets through getMaterial lands in the new
    // mesh.
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CSphereSceneNode::clone(ISceneNode* newParent, ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;

    CSphereSceneNode* copy = new (EMH_DEFAULT)
        CSphereSceneNode(Radius, PolyCountX, PolyCountY, newParent, newManager, ID, RelativeTranslation);
    copy->cloneMembers(this);
    // The copy built its own mesh, so the material has to be carried over separately.
    copy->getMaterial(0) = getMaterial(0);
    if (newParent) {
        newParent->addChild(copy);
        // The parent now holds the copy, so the reference from new is given up; without a parent
        // it passes to the caller.
        copy->drop();
    }
    return copy;
}

} // namespace scene
} // namespace vdr
