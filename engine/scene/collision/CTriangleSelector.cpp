/*
 * Flattens a mesh's indexed buffers into an array of plain triangles and hands them out placed in
 * the world. The copy is made once, at construction, while the node's transformation is read again
 * at every query, so a moving node is followed but later edits of the mesh are not. Box and line
 * queries end in the plain query. The node is held as a bare pointer without a grab, so it must
 * outlive the queries made here.
 */
#include "CTriangleSelector.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneNode.h"
#include "S3DVertexComponentArrays.h"

namespace vdr
{
namespace scene
{

namespace
{

// Reads the position of vertex i of a buffer, whatever its vertex layout.
class PositionReader
{
public:
    explicit PositionReader(const IMeshBuffer* buffer) : Buffer(buffer), Mode(GENERIC)
    {
        if (buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS)
            return;
        // Stays NONE unless one of the accessors below is filled, which a result of 0 reports.
        // Floats are tried before shorts, and Mode then names the one accessor that operator() may
        // read.
        Mode = NONE;
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
        if (!arrays)
            return;
        if (arrays->getPositionAccessor(Float) == 0)
            Mode = FLOAT;
        else if (arrays->getPositionAccessor(Short) == 0)
            Mode = SHORT;
    }

    bool usable() const { return Mode != NONE; }

    core::vector3df operator()(u32 i) const
    {
        switch (Mode) {
        case FLOAT:
            return Float.getValue(i);
        case SHORT:
            return Short.getValue(i);
        default:
            return Buffer->getPosition(i);
        }
    }

private:
    enum EMode
    {
        GENERIC,
        FLOAT,
        SHORT,
        NONE
    };
    const IMeshBuffer* Buffer;
    EMode Mode;
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> Float{};
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> Short{};
};

} // namespace

CTriangleSelector::CTriangleSelector(const ISceneNode* node) : SceneNode(node) {}

CTriangleSelector::CTriangleSelector(const core::aabbox3df& box, const ISceneNode* node) : SceneNode(node)
{
    (void)box;
}

CTriangleSelector::CTriangleSelector(const IMesh* mesh, const ISceneNode* node) : SceneNode(node)
{
    appendMeshTriangles(mesh, Triangles);
}

void CTriangleSelector::appendMeshTriangles(const IMesh* mesh, core::array<core::triangle3df>& out)
{
    if (!mesh)
        return;
    const u32 bufferCount = mesh->getMeshBufferCount();
    // Reserves room in one go for the most triangles this mesh can add: a buffer of 7 indices
    // counts as 2. Triples skipped later just leave spare room.
    u64 total = 0;
    for (u32 b = 0; b < bufferCount; ++b)
        total += mesh->getMeshBuffer(b)->getIndexCount() / 3;
    out.reallocate(out.size() + static_cast<u32>(total));

    for (u32 b = 0; b < bufferCount; ++b) {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const PositionReader position(buffer);
        const u16* indices = buffer->getIndices();
        if (!position.usable() || !indices)
            continue;
        const u32 vertexCount = buffer->getVertexCount();
        const u32 n = buffer->getIndexCount();
        for (u32 k = 0; k + 2 < n; k += 3) {
            const u16 i0 = indices[k], i1 = indices[k + 1], i2 = indices[k + 2];
            // The reader does not check its argument, so a bad index has to be caught before any
            // position is fetched.
            if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
                continue;
            out.push_back(core::triangle3df(position(i2), position(i1), position(i0)));
        }
    }
}

core::matrix4 CTriangleSelector::placement(const ISceneNode* node, const core::matrix4* transform)
{
    core::matrix4 m;
    if (transform)
        m = *transform;
    // Matrix products do not commute: the caller's transform has to stay the left factor and the
    // node's the right one.
    if (node)
        m = m * node->getAbsoluteTransformation();
    return m;
}

s32 CTriangleSelector::getTriangleCount() const
{
    return static_cast<s32>(Triangles.size());
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::matrix4* transform) const
{
    // The result is cut to the caller's array: with 12 triangles, an arraySize of 5 gives 5 and
    // one of -1 gives 0. outTriangleCount receives the number written, not the number available.
    s32 n = static_cast<s32>(Triangles.size());
    if (arraySize < n)
        n = arraySize < 0 ? 0 : arraySize;

    const core::matrix4 m = placement(SceneNode, transform);
    for (s32 i = 0; i < n; ++i) {
        const core::triangle3df& t = Triangles[static_cast<u32>(i)];
        m.transformVect(triangles[i].pointA, t.pointA);
        m.transformVect(triangles[i].pointB, t.pointB);
        m.transformVect(triangles[i].pointC, t.pointC);
    }
    outTriangleCount = n;
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::aabbox3df& box, const core::matrix4* transform) const
{
    (void)box;
    // This call is virtual, so in the box selector it reaches the override that rebuilds the
    // triangles first.
    getTriangles(triangles, arraySize, outTriangleCount, transform);
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::line3df& line, const core::matrix4* transform) const
{
    (void)line;
    getTriangles(triangles, arraySize, outTriangleCount, transform);
}

} // namespace scene
} // namespace vdr
