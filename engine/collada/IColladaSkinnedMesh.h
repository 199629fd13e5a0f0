#ifndef VDR_I_COLLADA_SKINNED_MESH_H_INCLUDED
#define VDR_I_COLLADA_SKINNED_MESH_H_INCLUDED

#include "IColladaMesh.h"
#include "S3DVertexComponentArrays.h"
#include "matrix4.h"

namespace vdr
{
namespace scene
{

//! A mesh that a skeleton deforms on the CPU. Two vertex descriptions:
//! the skin-buffer arrays say where the mesh's own skinned positions and
//! normals live (null in scratch mode, where the node lends a block at each
//! draw), and the vertex arrays are what the mesh's buffers hand the driver:
//! positions and normals wherever the current skinning output goes, every
//! other stream from the source data.
class IColladaSkinnedMesh : public IColladaMesh
{
public:
    explicit IColladaSkinnedMesh(const collada::CColladaDatabase& database);

    using IColladaMesh::getMeshBuffer;
    void setBoundingBox(const core::aabbox3df& box) override { (void)box; }

    //! Deforms the source vertices into the vertex arrays' position and
    //! normal streams.
    virtual void skin() = 0;
    virtual void setIsSkinningEnabled(bool enabled) { SkinningEnabled = enabled; }
    bool isSkinningEnabled() const { return SkinningEnabled; }

    //! True when the mesh keeps a skin buffer of its own (not scratch mode).
    bool hasSkinBuffer() const { return SkinBufferArrays.Position.Data != nullptr; }
    video::S3DVertexComponentArrays& getSkinBufferArrays() { return SkinBufferArrays; }
    const video::S3DVertexComponentArrays& getSkinBufferArrays() const { return SkinBufferArrays; }
    video::S3DVertexComponentArrays& getVertexArrays() { return VertexArrays; }
    const video::S3DVertexComponentArrays& getVertexArrays() const { return VertexArrays; }

    //! Points the vertex arrays' position and normal streams back at the
    //! skin-buffer arrays' (pointer and stride of each).
    void restoreSkinBufferStreams();

    //! out = a · b taken as 3×4 affine matrices: elements 3, 7 and 11 become
    //! 0 and element 15 becomes 1. The result is not flagged identity.
    static void multiplyAffine(core::matrix4& out, const core::matrix4& a, const core::matrix4& b);

protected:
    //! Whether the buffer step calls for skinning: step 0 when the vertex
    //! arrays point at the mesh's own block (not null), step 1 when they
    //! point elsewhere (a scratch block lent by the node).
    bool skinsAtStep(E_PREPARE_BUFFER_STEP step, const void* ownBlock) const;

    bool SkinningEnabled;
    video::S3DVertexComponentArrays SkinBufferArrays;
    video::S3DVertexComponentArrays VertexArrays;
};

} // namespace scene
} // namespace vdr

#endif
