#ifndef VDR_C_COLLADA_MORPHING_MESH_H_INCLUDED
#define VDR_C_COLLADA_MORPHING_MESH_H_INCLUDED

#include "CMeshBufferProxy.h"
#include "IColladaMesh.h"

namespace vdr
{
namespace collada
{

//! The mesh of a morph controller: a base mesh and target meshes of the
//! same vertices, blended by weights the animation drives. It keeps one
//! block of blended positions (and normals, when the base has float
//! normals), recomputed once per drawn frame, and offers the base mesh's
//! buffers through proxies that draw those blocks.
//!
//! Only the first buffer of each mesh is read: the buffers of one geometry
//! share one vertex set. A target whose first buffer holds fewer vertices
//! than the base, or no positions, contributes nothing to the blend.
class CColladaMorphingMesh : public scene::IColladaMesh
{
public:
    //! Builds the base and target meshes through the database and sets up
    //! the blended blocks and proxies. A controller that is not a morph, or
    //! a source that names neither a geometry nor a controller of the file,
    //! gives a mesh without buffers.
    CColladaMorphingMesh(const CColladaDatabase& database, SController* controller);
    ~CColladaMorphingMesh() override;

    //! The base mesh's buffer count.
    u32 getMeshBufferCount() const override { return Buffers.size(); }
    //! The proxy of base buffer nr; null past the last one.
    scene::IMeshBuffer* getMeshBuffer(u32 nr) const override;
    using IColladaMesh::getMeshBuffer;
    //! The base mesh's box, whatever the weights.
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df& box) override { (void)box; }

    E_TYPE getType() const override { return ET_MORPH; }
    //! Step EPBS_FRAME recomputes the blend; other steps do nothing.
    void onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step) override;

    //! Builds the base mesh from the morph's source (as a geometry, else as a
    //! controller) and one mesh per target; sizes the material table to the
    //! base's buffers. True when there is a base mesh.
    bool instanciateMesh();
    //! Sets up the blended blocks, the vertex arrays the proxies hand out and
    //! one proxy per base buffer.
    void prepareMorphBuffer();
    //! Recomputes the blended positions and normals from the weights.
    void morph();

    //! Entry 0 is the base mesh's weight (recomputed by every morph), entry
    //! t + 1 the weight of morph target t.
    core::array<f32>& getWeights() { return Weights; }
    //! The weight of morph target index, or null past the last target.
    f32* getTargetWeight(u32 index);

    //! Null without a base mesh.
    scene::IMesh* getBaseMesh() const { return BaseMesh; }
    SMorph* getMorphData() const { return MorphData; }
    bool isRelative() const { return Relative; }
    //! The vertex arrays the proxies draw.
    const video::S3DVertexComponentArrays& getVertexArrays() const { return VertexArrays; }

private:
    //! The mesh of target t of the source, or null.
    scene::IColladaMesh* buildTarget(u32 t);

    //! Describes the blended blocks: float positions and normals, stride 12.
    video::S3DVertexComponentArrays OwnArrays;
    //! The base's first-buffer arrays with positions (and float normals)
    //! pointed at the blended blocks.
    video::S3DVertexComponentArrays VertexArrays;
    core::array<CMeshBufferProxy*> Buffers;
    //! The base mesh first, then one entry per morph target (null for a
    //! target that could not be built); one reference held on each.
    core::array<scene::IMesh*> Meshes;
    core::array<f32> Weights;
    SMorph* MorphData;
    scene::IMesh* BaseMesh;
    bool Relative;

    //! Vertices of the base mesh's first buffer.
    u32 VertexCount;
    core::array<f32> PositionBlock;
    core::array<f32> NormalBlock;
};

} // namespace collada
} // namespace vdr

#endif
