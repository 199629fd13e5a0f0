/*
 * Draws a static mesh through an octree held in the mesh's own space. createTree copies the usable
 * buffers into chunks and builds one tree, whose type follows the first buffer's vertex type; the
 * mesh itself is not kept. On registration the node enters the passes its materials ask for, and
 * render then moves a copy of the camera's frustum into object space, lets the tree collect the
 * visible indices and draws the materials of the current pass. Materials, chunks and the tree's
 * results share one index, so they have to be filled and cleared together.
 */
#include "COctTreeSceneNode.h"

#include <cstdio>

#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "IMaterialRenderer.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MaterialPasses.h"
#include "os.h"
#include "vdrTimer.h"

namespace vdr
{
namespace scene
{

namespace
{

const s32 DEBUG_BOX = 0x01;
const s32 DEBUG_BUFFER_BOXES = 0x20;

//! Moves the frustum's planes, camera position and box into the space the
//! matrix leads to. Normals are not renormalised.
void transformFrustum(SViewFrustum& f, const core::matrix4& m)
{
    // The matrix moves normals as if they were points, so the image of the origin is subtracted to
    // take the translation out again. A plane with normal (0, 0, 1) and D = -5 holds the point (0,
    // 0, 5). Under a translation of -2 along z that point becomes (0, 0, 3), the normal comes back
    // as (0, 0, 1), and D becomes -3.
    core::vector3df origin(0, 0, 0);
    m.transformVect(origin);
    for (core::plane3df& plane : f.planes) {
        core::vector3df member = plane.Normal * -plane.D;
        m.transformVect(member);
        core::vector3df normal = plane.Normal;
        m.transformVect(normal);
        normal -= origin;
        plane.Normal = normal;
        plane.D = -member.dotProduct(normal);
    }
    m.transformVect(f.cameraPosition);

    // Needs the planes and the camera position already moved: the box is spanned by the camera and
    // the four corners where the far plane meets two side planes.
    f.boundingBox.reset(f.cameraPosition);
    const core::plane3df* p = f.planes;
    const s32 corners[4][2] = {{SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_LEFT_PLANE},
                               {SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_RIGHT_PLANE},
                               {SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_LEFT_PLANE},
                               {SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_RIGHT_PLANE}};
    for (const auto& c : corners) {
        core::vector3df point(0, 0, 0);
        p[SViewFrustum::VF_FAR_PLANE].getIntersectionWithPlanes(p[c[0]], p[c[1]], point);
        f.boundingBox.addInternalPoint(point);
    }
}

} // namespace

COctTreeSceneNode::COctTreeSceneNode(s32 id, s32 minimalPolysPerNode)
    : ISceneNode(id), StandardTree(nullptr), TwoCoordsTree(nullptr), TangentsTree(nullptr), TreeVertexType(-1),
      MinimalPolysPerNode(minimalPolysPerNode), RenderCallCount(0)
{}

COctTreeSceneNode::~COctTreeSceneNode()
{
    deleteTree();
}

// Fills the chunks and Materials from the buffers that match TreeVertexType, then builds the tree
// over them. The caller must have set TreeVertexType and emptied both arrays. Returns the node
// count and leaves the triangle count in polys, which has to start at 0.
template <class T>
u32 COctTreeSceneNode::buildTree(IMesh* mesh, core::array<typename OctTree<T>::SMeshChunk>& chunks, OctTree<T>*& tree,
                                 u32& polys)
{
    const u32 count = mesh->getMeshBufferCount();
    for (u32 i = 0; i < count; ++i) {
        const IMeshBuffer* b = mesh->getMeshBuffer(i);
        if (!b || b->getVertexCount() == 0 || b->getIndexCount() == 0)
            continue;
        // Each chunk's vertices are copied as the tree's record: a buffer of
        // another layout or with 32-bit indices cannot be read that way.
        if (b->getVertexType() != static_cast<video::E_VERTEX_TYPE>(TreeVertexType)) {
            os::Printer::log("OctTree: skipped a mesh buffer of another vertex type", ELL_WARNING);
            continue;
        }
        if (b->getIndexType() != video::EIT_16BIT) {
            os::Printer::log("OctTree: skipped a mesh buffer with 32-bit indices", ELL_WARNING);
            continue;
        }
        // Material and chunk are added as a pair, after the last reason to skip the buffer. If
        // buffer 1 of three is skipped, buffer 2 becomes entry 1 in both arrays, and drawTree can
        // go on using one index for both.
        Materials.push_back(b->getMaterial());
        chunks.push_back(typename OctTree<T>::SMeshChunk());
        typename OctTree<T>::SMeshChunk& chunk = chunks.getLast();
        chunk.MaterialIndex = static_cast<s32>(Materials.size()) - 1;

        const T* v = static_cast<const T*>(b->getVertices());
        chunk.Vertices.reallocate(b->getVertexCount());
        for (u32 j = 0; j < b->getVertexCount(); ++j)
            chunk.Vertices.push_back(v[j]);

        polys += b->getIndexCount();
        const u16* idx = b->getIndices();
        chunk.Indices.reallocate(b->getIndexCount());
        for (u32 j = 0; j < b->getIndexCount(); ++j)
            chunk.Indices.push_back(idx[j]);
    }
    tree = new OctTree<T>(chunks, MinimalPolysPerNode);
    // Up to here polys has summed indices: buffers of 300 and 6 indices give 306, hence 102
    // triangles.
    polys /= 3;
    return tree->getNodeTotal();
}

bool COctTreeSceneNode::createTree(IMesh* mesh)
{
    if (!mesh)
        return false;

    IMeshCache* cache = SceneManager ? SceneManager->getMeshCache() : nullptr;
    const c8* name = cache ? cache->getMeshFilename(static_cast<const IMesh*>(mesh)) : nullptr;
    MeshFileName = name ? name : "";

    // The old chunks and materials must go first, because buildTree appends to the arrays. A null
    // mesh has already returned above, so it leaves the present tree in place.
    deleteTree();
    const u32 start = os::Timer::getRealTime();
    MeshBox = mesh->getBoundingBox();

    u32 nodes = 0;
    u32 polys = 0;
    if (mesh->getMeshBufferCount() > 0 && mesh->getMeshBuffer(0)) {
        // The first buffer settles the layout for the whole tree, even when it is empty itself. A
        // type without a case below builds no tree, and the method still returns true; render then
        // meets null tree pointers and draws nothing.
        TreeVertexType = mesh->getMeshBuffer(0)->getVertexType();
        switch (TreeVertexType) {
        case video::EVT_STANDARD:
            nodes = buildTree(mesh, StandardChunks, StandardTree, polys);
            break;
        case video::EVT_2TCOORDS:
            nodes = buildTree(mesh, TwoCoordsChunks, TwoCoordsTree, polys);
            break;
        case video::EVT_TANGENTS:
            nodes = buildTree(mesh, TangentsChunks, TangentsTree, polys);
            break;
        default:
            break;
        }
    }

    c8 text[128];
    std::snprintf(text, sizeof(text), "Needed %ums to create OctTree SceneNode.(%u nodes, %u polys)",
                  os::Timer::getRealTime() - start, nodes, polys);
    os::Printer::log(text, ELL_INFORMATION);
    return true;
}

void COctTreeSceneNode::deleteTree()
{
    // Each tree is deleted before the chunks it was built from. TreeVertexType keeps its old
    // value, so after this call it is the null pointers that stop render from drawing.
    delete StandardTree;
    StandardTree = nullptr;
    StandardChunks.clear();
    delete TwoCoordsTree;
    TwoCoordsTree = nullptr;
    TwoCoordsChunks.clear();
    delete TangentsTree;
    TangentsTree = nullptr;
    TangentsChunks.clear();
    Materials.clear();
}

video::SMaterial& COctTreeSceneNode::getMaterial(u32 i)
{
    // The reference points into Materials, which the next createTree or deleteTree clears, so it
    // should not be kept across either.
    if (i < Materials.size())
        return Materials[i];
    return ISceneNode::getMaterial(i);
}

bool COctTreeSceneNode::isTransparent(const video::SMaterial& material) const
{
    return isTransparentMaterial(SceneManager, material);
}

void COctTreeSceneNode::OnRegisterSceneNode()
{
    if (!isVisible())
        return;
    // Starts the count of render calls anew for this registration; drawTree uses it to draw the
    // debug boxes once rather than in every pass.
    RenderCallCount = 0;

    registerForMaterialPasses(SceneManager, this, Materials.size(), [this](u32 i) { return &Materials[i]; });
    ISceneNode::OnRegisterSceneNode();
}

// Collects the visible indices for the frustum, which must be in object space, and draws the
// materials belonging to the current pass. The collection is repeated at each call, so the solid
// and the transparent pass each work from fresh results.
template <class T>
void COctTreeSceneNode::drawTree(OctTree<T>* tree, core::array<typename OctTree<T>::SMeshChunk>& chunks,
                                 const SViewFrustum& frustum, bool transparentPass)
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    tree->collectVisibleIndices(frustum);
    const typename OctTree<T>::SIndexResult* results = tree->getResults();
    for (u32 i = 0; i < Materials.size() && i < tree->getResultCount(); ++i) {
        if (results[i].UsedCount == 0)
            continue;
        if (isTransparent(Materials[i]) != transparentPass)
            continue;
        driver->setMaterial(Materials[i]);
        // The indices come from the tree but count from the start of the chunk's own vertex array,
        // which is why the chunks must live as long as the tree. UsedCount counts indices: 36 of
        // them make 12 triangles.
        driver->drawVertexPrimitiveList(chunks[i].Vertices.const_pointer(), results[i].Indices, 0,
                                        chunks[i].Vertices.size(), static_cast<u32>(results[i].UsedCount / 3),
                                        static_cast<video::E_VERTEX_TYPE>(TreeVertexType), EPT_TRIANGLES,
                                        video::EIT_16BIT);
    }

    // render raises the counter before it calls here, so 1 means the first pass since
    // registration. The boxes get a plain unlit material and use the world transform that render
    // has set.
    if (DebugDataVisible && !Materials.empty() && RenderCallCount == 1) {
        video::SMaterial m;
        m.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(m);
        if (DebugDataVisible & DEBUG_BUFFER_BOXES) {
            core::array<const core::aabbox3df*> boxes;
            tree->getBoundingBoxes(frustum.boundingBox, boxes);
            for (u32 b = 0; b < boxes.size(); ++b)
                driver->draw3DBox(*boxes[b], video::SColor(0xFFFFFFFF));
        }
        if (DebugDataVisible & DEBUG_BOX)
            driver->draw3DBox(MeshBox, video::SColor(0x00FF0000));
    }
}

void COctTreeSceneNode::render(void*)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    // -1 is the constructor's value and means that no vertex type has been taken from a mesh yet.
    if (TreeVertexType == -1 || !driver)
        return;
    ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!camera)
        return;

    const bool transparentPass = SceneManager->getSceneNodeRenderPass() == ESNRP_TRANSPARENT;
    ++RenderCallCount;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);

    // Works on a copy, since transformFrustum overwrites its argument and the camera's own frustum
    // must stay in world space. Moving one frustum into object space spares transforming the
    // tree's boxes and vertices for the visibility test.
    SViewFrustum frustum = *camera->getViewFrustum();
    core::matrix4 inverse = AbsoluteTransformation;
    if (!AbsoluteTransformation.hasIdentityFlag()) {
        core::matrix4 temp;
        if (AbsoluteTransformation.getInverse(temp))
            inverse = temp;
    }
    transformFrustum(frustum, inverse);

    switch (TreeVertexType) {
    case video::EVT_STANDARD:
        if (StandardTree)
            drawTree(StandardTree, StandardChunks, frustum, transparentPass);
        break;
    case video::EVT_2TCOORDS:
        if (TwoCoordsTree)
            drawTree(TwoCoordsTree, TwoCoordsChunks, frustum, transparentPass);
        break;
    case video::EVT_TANGENTS:
        if (TangentsTree)
            drawTree(TangentsTree, TangentsChunks, frustum, transparentPass);
        break;
    default:
        break;
    }
}

void COctTreeSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addInt("MinimalPolysPerNode", MinimalPolysPerNode);
    out->addString("Mesh", MeshFileName.c_str());
}

void COctTreeSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    // The old threshold has to be saved before it is overwritten, as the comparison below decides
    // on a rebuild. With the same mesh name, going from 256 to 128 rebuilds, while reading 256
    // again does not.
    const s32 oldMinimal = MinimalPolysPerNode;
    MinimalPolysPerNode = in->getAttributeAsInt("MinimalPolysPerNode");
    core::stringc name = in->getAttributeAsString("Mesh");
    if (name.size() == 0)
        name = MeshFileName;

    IAnimatedMesh* animated = SceneManager && name.size() ? SceneManager->getMesh(name.c_str()) : nullptr;
    IMesh* mesh = animated ? animated->getMesh(0, 255, -1, -1) : nullptr;
    // createTree records the file name and reads MinimalPolysPerNode, so the new threshold must
    // already be stored when it runs.
    if (mesh && (!(MeshFileName == name) || MinimalPolysPerNode != oldMinimal))
        createTree(mesh);

    ISceneNode::deserializeAttributes(in, options);
}

} // namespace scene
} // namespace vdr
