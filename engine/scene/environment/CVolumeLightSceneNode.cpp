/*
 * Builds a shaft of light from crossing translucent sheets that rise from a rectangle in the
 * node's XZ plane and fade from the foot colour to the tail colour. All geometry comes from
 * constructLight, which refills the single buffer from the current settings. The constructor, the
 * setters and deserializeAttributes store their values first and then call it, while registering
 * and rendering only use the finished buffer.
 */
#include "CVolumeLightSceneNode.h"

#include <cmath>

#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CVolumeLightSceneNode::CVolumeLightSceneNode(s32 id, u32 subdivU, u32 subdivV, video::SColor foot, video::SColor tail,
                                             const core::vector3df& position, const core::vector3df& rotation,
                                             const core::vector3df& scale)
    : IVolumeLightSceneNode(id, position, core::quaternion(rotation), scale), Buffer(nullptr), LPDistance(8.0f),
      SubdivideU(subdivU), SubdivideV(subdivV), FootColour(foot), TailColour(tail),
      LightDimensions(core::vector3df(1.0f, 1.2f, 1.0f))
{
    Buffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    // The contents change only when the light is rebuilt, which suits a static hint; setDirty at
    // the end of constructLight announces the new data.
    Buffer->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
    constructLight();
}

CVolumeLightSceneNode::~CVolumeLightSceneNode()
{
    if (Buffer)
        Buffer->drop();
}

void CVolumeLightSceneNode::addToBuffer(const video::S3DVertex& v)
{
    const u32 count = Buffer->Vertices.size();
    // The search runs from the newest vertex back, since repeated corners usually belong to the
    // quad being built. An index is appended in either case, so Indices grows by one per call and
    // Vertices only for a new corner.
    for (u32 i = count; i-- > 0;) {
        const video::S3DVertex& o = Buffer->Vertices[i];
        if (o.Position.equals(v.Position) && o.Normal.equals(v.Normal) && o.Color == v.Color &&
            o.TCoords.X == v.TCoords.X && o.TCoords.Y == v.TCoords.Y) {
            Buffer->Indices.push_back(static_cast<u16>(i));
            return;
        }
    }
    Buffer->Indices.push_back(static_cast<u16>(count));
    Buffer->Vertices.push_back(v);
}

void CVolumeLightSceneNode::constructLight()
{
    // The cap applies to the build alone; the members keep the requested counts for the getters
    // and for serializing. With both at 256, the build emits 6 + 12 * (257 + 257) = 6174 indices,
    // and there can be no more vertices than that, so the u16 casts in addToBuffer hold.
    const u32 subU = SubdivideU < MAX_SUBDIVISIONS ? SubdivideU : MAX_SUBDIVISIONS;
    const u32 subV = SubdivideV < MAX_SUBDIVISIONS ? SubdivideV : MAX_SUBDIVISIONS;
    const f32 hx = LightDimensions.X / 2.0f;
    const f32 hz = LightDimensions.Z / 2.0f;
    const f32 h = LightDimensions.Y;
    const f32 ly = LPDistance * h;

    // Moves a foot point by the length h along the ray that reaches it from a point ly below the
    // foot's centre, so the shaft widens upwards, and less so the larger LPDistance is. With the
    // defaults h is 1.2 and ly is 9.6, and (0.5, 0, 0.5) ends near (0.562, 1.197, 0.562).
    auto end = [&](const core::vector3df& p) {
        core::vector3df d(p.X, ly, p.Z);
        if (d.getLength() != 0)
            d.normalize();
        return p + d * h;
    };
    // A half turn about the Y axis. As the foot is symmetric, the turned end of a point is also
    // the end of the turned point, which saves computing it again.
    auto mirror = [](const core::vector3df& q) { return core::vector3df(-q.X, q.Y, -q.Z); };
    const core::vector3df zero(0, 0, 0);
    auto footV = [&](const core::vector3df& p, f32 u, f32 v) {
        addToBuffer(video::S3DVertex(p, zero, FootColour, core::vector2df(u, v)));
    };
    auto tailV = [&](const core::vector3df& p, f32 u, f32 v) {
        addToBuffer(video::S3DVertex(p, zero, TailColour, core::vector2df(u, v)));
    };

    Buffer->Vertices.clear();
    Buffer->Indices.clear();
    const u32 reserve = 6 + 12 * (subU + subV);
    Buffer->Vertices.reallocate(reserve);
    Buffer->Indices.reallocate(reserve);

    // The foot rectangle as two triangles. Repeated corners are merged, leaving four vertices and
    // the indices 0, 1, 2, 2, 3, 0.
    footV({-hx, 0, hz}, 0, 1);
    footV({hx, 0, hz}, 1, 1);
    footV({hx, 0, -hz}, 1, 0);
    footV({hx, 0, -hz}, 1, 0);
    footV({-hx, 0, -hz}, 0, 0);
    footV({-hx, 0, hz}, 0, 1);

    f32 x = -hx;
    f32 u = 0;
    const f32 stepX = LightDimensions.X / static_cast<f32>(subU);
    const f32 stepU = 1.0f / static_cast<f32>(subU);
    for (u32 i = 0; i <= subU; ++i) {
        const core::vector3df a(x, 0, hz), b(x, 0, -hz), ea = end(a), eb = end(b);
        const core::vector3df a2(-x, 0, hz), b2(-x, 0, -hz);
        // Each pass adds a sheet at x and its half-turned twin at -x, facing the opposite way.
        // Over the whole loop each position therefore gets one sheet for either side.
        footV(a, u, 1);
        footV(b, u, 0);
        tailV(ea, u, 1);
        footV(b, u, 0);
        tailV(eb, u, 0);
        tailV(ea, u, 1);
        tailV(mirror(ea), u, 1);
        footV(b2, u, 1);
        footV(a2, u, 0);
        footV(a2, u, 0);
        tailV(mirror(eb), u, 0);
        tailV(mirror(ea), u, 1);
        // There is one more sheet than there are steps, so the last pass does not advance. A count
        // of 0 still builds the pass at -hx, and this test keeps stepX and stepU out of use.
        if (i < subU) {
            x += stepX;
            u += stepU;
        }
    }

    // The same construction across the other axis: these sheets span the foot's width in X, and v
    // advances instead of u.
    f32 z = -hz;
    f32 v = 0;
    const f32 stepZ = LightDimensions.Z / static_cast<f32>(subV);
    const f32 stepV = 1.0f / static_cast<f32>(subV);
    for (u32 j = 0; j <= subV; ++j) {
        const core::vector3df c(-hx, 0, z), d(hx, 0, z), ec = end(c), ed = end(d);
        const core::vector3df c2(hx, 0, -z), d2(-hx, 0, -z);
        footV(c, 0, v);
        footV(d, 1, v);
        tailV(ed, 1, v);
        tailV(ed, 1, v);
        tailV(ec, 0, v);
        footV(c, 0, v);
        footV(c2, 0, v);
        footV(d2, 1, v);
        tailV(mirror(ed), 1, v);
        tailV(mirror(ed), 1, v);
        tailV(mirror(ec), 0, v);
        footV(c2, 0, v);
        if (j < subV) {
            z += stepZ;
            v += stepV;
        }
    }

    Buffer->recalculateBoundingBox();
    video::SMaterial& m = Buffer->Material;
    // Type, parameter and both flags are set again on every rebuild, so changes made to them
    // through getMaterial last only until then; textures are left as they are.
    m.setMaterialType(video::EMT_ONETEXTURE_BLEND);
    m.setParam1(66566.0f);
    // The normals are zero vectors, so the sheets have to show their vertex colours without
    // lighting.
    m.setFlag(video::EMF_LIGHTING, false);
    // Without depth writes, overlapping sheets blend with each other instead of hiding those
    // behind.
    m.setFlag(video::EMF_ZWRITE_ENABLE, false);
    Buffer->setDirty(EBT_VERTEX_AND_INDEX);
}

void CVolumeLightSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, &Buffer->Material, nullptr, ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void CVolumeLightSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!Buffer || !driver)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(Buffer->Material);
    driver->drawMeshBuffer(Buffer);
}

void CVolumeLightSceneNode::setSubDivideU(u32 inU)
{
    // Each setter rebuilds the whole buffer, so changing several settings repeats the work;
    // deserializeAttributes stores them all and rebuilds once.
    SubdivideU = inU;
    constructLight();
}

void CVolumeLightSceneNode::setSubDivideV(u32 inV)
{
    SubdivideV = inV;
    constructLight();
}

void CVolumeLightSceneNode::setFootColour(video::SColor inColour)
{
    FootColour = inColour;
    constructLight();
}

void CVolumeLightSceneNode::setTailColour(video::SColor inColour)
{
    TailColour = inColour;
    constructLight();
}

void CVolumeLightSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("lpDistance", LPDistance);
    out->addInt("subDivideU", static_cast<s32>(SubdivideU));
    out->addInt("subDivideV", static_cast<s32>(SubdivideV));
    out->addColor("footColour", FootColour);
    out->addColor("tailColour", TailColour);
    out->addVector3d("lightDimension", LightDimensions);
}

void CVolumeLightSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    const f32 distance = in->getAttributeAsFloat("lpDistance");
    // Not below 8 (and a distance that is not a number reads as 8 too).
    LPDistance = distance >= 8.0f ? distance : 8.0f;
    // A negative number wraps to a huge unsigned one, which constructLight then caps: -1 is stored
    // as 4294967295 and built as 256.
    SubdivideU = static_cast<u32>(in->getAttributeAsInt("subDivideU"));
    if (SubdivideU == 0)
        SubdivideU = 1;
    SubdivideV = static_cast<u32>(in->getAttributeAsInt("subDivideV"));
    if (SubdivideV == 0)
        SubdivideV = 1;
    FootColour = in->getAttributeAsColor("footColour");
    TailColour = in->getAttributeAsColor("tailColour");
    LightDimensions = in->getAttributeAsVector3d("lightDimension");
    constructLight();
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CVolumeLightSceneNode::clone()
{
    CVolumeLightSceneNode* copy = new (EMH_DEFAULT) CVolumeLightSceneNode(
        ID, SubdivideU, SubdivideV, FootColour, TailColour, RelativeTranslation, core::vector3df(0, 0, 0));
    copy->cloneMembers(this);
    // This has to follow construction, because the copy's own constructLight has already set up a
    // material that is replaced here.
    copy->Buffer->Material = Buffer->Material;
    return copy;
}

} // namespace scene
} // namespace vdr
