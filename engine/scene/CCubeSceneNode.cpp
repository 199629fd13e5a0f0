/*
 * Builds a cube as a single twelve-vertex mesh buffer and submits it to the scene manager for
 * drawing. The constructor writes the 36 indices once, while setSize rewrites only the vertices
 * and the box, so a new size means storing Size and then calling setSize. Registration passes the
 * buffer's material and render draws that same buffer, and both count on buffer 0 being there from
 * construction on.
 */
#include "CCubeSceneNode.h"

#include "CMeshBuffer.h"
#include "IAttributes.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

namespace
{

// A vertex of the cube spanning 0 to 1 on each axis, before setSize centres and scales it.
struct CubeCorner
{
    f32 x, y, z;
    f32 nx, ny, nz;
    f32 u, v;
};

// Vertices 8 to 11 repeat corners of 6, 3, 4 and 1 with the texture
// coordinates of the top and bottom faces. The normals are left unnormalised.
const CubeCorner CUBE_CORNERS[12] = {
    {0, 0, 0, -1, -1, -1, 0, 1}, {1, 0, 0, 1, -1, -1, 1, 1}, {1, 1, 0, 1, 1, -1, 1, 0}, {0, 1, 0, -1, 1, -1, 0, 0},
    {1, 0, 1, 1, -1, 1, 0, 1},   {1, 1, 1, 1, 1, 1, 0, 0},   {0, 1, 1, -1, 1, 1, 1, 0}, {0, 0, 1, -1, -1, 1, 1, 1},
    {0, 1, 1, -1, 1, 1, 0, 1},   {0, 1, 0, -1, 1, -1, 1, 1}, {1, 0, 1, 1, -1, 1, 1, 0}, {1, 0, 0, 1, -1, -1, 0, 0},
};

// The first 24 indices draw the four sides from vertices 0 to 7. The last twelve draw the top (9,
// 5, 2, 8) and the bottom (0, 11, 10, 7), where the repeated corners supply other texture
// coordinates.
const u16 CUBE_INDICES[36] = {0, 2, 1, 0, 3, 2, 1, 5, 4, 1, 2, 5, 4, 6,  7,  4, 5,  6,
                              7, 3, 0, 7, 6, 3, 9, 5, 2, 9, 8, 5, 0, 11, 10, 0, 10, 7};

CMeshBuffer<video::S3DVertex>* cubeBuffer(const SMesh& mesh)
{
    // The cast holds because the constructor puts a buffer of exactly this type at index 0.
    return static_cast<CMeshBuffer<video::S3DVertex>*>(mesh.getMeshBuffer(0));
}

} // namespace

CCubeSceneNode::CCubeSceneNode(f32 size, s32 id, const core::vector3df& position, const core::vector3df& rotation,
                               const core::vector3df& scale)
    : IMeshSceneNode(id, position, core::quaternion(rotation), scale), Size(size)
{
    CMeshBuffer<video::S3DVertex>* buffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    Mesh.addMeshBuffer(buffer);
    buffer->Indices.set_used(36);
    for (u32 i = 0; i < 36; ++i)
        buffer->Indices[i] = CUBE_INDICES[i];
    buffer->drop();
    setSize();
}

void CCubeSceneNode::setSize()
{
    CMeshBuffer<video::S3DVertex>* buffer = cubeBuffer(Mesh);
    buffer->Vertices.reallocate(12);
    // Emptying the array makes a repeated call replace the vertices; appended ones would never be
    // reached by the fixed indices.
    buffer->Vertices.set_used(0);
    for (const CubeCorner& c : CUBE_CORNERS)
        buffer->Vertices.push_back(
            video::S3DVertex(c.x, c.y, c.z, c.nx, c.ny, c.nz, video::SColor(0xFFFFFFFF), c.u, c.v));

    // The origin lies inside the centred cube, so starting there does not enlarge the box: with
    // Size 10, corner values 0 and 1 become -5 and 5.
    buffer->BoundingBox.reset(0.0f, 0.0f, 0.0f);
    for (u32 i = 0; i < 12; ++i) {
        core::vector3df& p = buffer->Vertices[i].Position;
        p -= core::vector3df(0.5f, 0.5f, 0.5f);
        p *= Size;
        buffer->BoundingBox.addInternalPoint(p);
    }
}

void CCubeSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, &cubeBuffer(Mesh)->Material, nullptr, ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

void CCubeSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    IMeshBuffer* buffer = Mesh.getMeshBuffer(0);
    driver->setMaterial(buffer->getMaterial());
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->drawMeshBuffer(buffer);
}

const core::aabbox3df& CCubeSceneNode::getBoundingBox() const
{
    return Mesh.getMeshBuffer(0)->getBoundingBox();
}

video::SMaterial& CCubeSceneNode::getMaterial(u32)
{
    return Mesh.getMeshBuffer(0)->getMaterial();
}

void CCubeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addFloat("Size", Size);
}

void CCubeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    f32 size = in->getAttributeAsFloat("Size");
    // Also catches NaN, which no comparison would.
    if (!(size >= 0.0001f))
        size = 0.0001f;
    Size = size;
    setSize();
    ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CCubeSceneNode::clone()
{
    CCubeSceneNode* copy = new (EMH_DEFAULT) CCubeSceneNode(Size, ID, RelativeTranslation);
    copy->cloneMembers(this);
    // The copy builds its own mesh from Size, and the material lives in that mesh's buffer, so it
    // is carried over separately.
    copy->getMaterial(0) = getMaterial(0);
    return copy;
}

} // namespace scene
} // namespace vdr
