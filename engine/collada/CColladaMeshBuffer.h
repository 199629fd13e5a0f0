#ifndef VDR_C_COLLADA_MESH_BUFFER_H_INCLUDED
#define VDR_C_COLLADA_MESH_BUFFER_H_INCLUDED

#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"
#include "SCollada.h"

namespace vdr
{
namespace scene
{

//! The mesh buffer of one primitive group of a scene-file geometry. It
//! copies nothing: its vertex arrays describe the group's streams where they
//! lie in the loaded image, and its indices are the group's own.
//!
//! The group is checked against the image first: the stream table entries,
//! each stream's data for every vertex of the mesh, the index list, the
//! vertex range and every index inside it. A group that fails describes no
//! vertices and no indices and names the reason in getError.
class CColladaMeshBuffer : public IMeshBuffer
{
public:
    //! The image is the loaded file both records lie in.
    CColladaMeshBuffer(collada::SMeshBuffer* record, collada::SMesh* mesh, const res::File& image);
    //! Releases the textures of the buffer's own material.
    ~CColladaMeshBuffer() override;

    //! Why the group was refused, or null.
    const c8* getError() const { return Error; }

    //! The arrays of a buffer before any stream is set: float positions and
    //! normals (stride 12), float coordinates (stride 8), byte colours
    //! (stride 4), no data.
    static void setDefaultArrays(video::S3DVertexComponentArrays& arrays);

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return PrimitiveType; }
    //! The buffer's own material, used only where a node draws read-only
    //! materials.
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    //! The S3DVertexComponentArrays.
    const void* getVertices() const override { return &Arrays; }
    void* getVertices() override { return &Arrays; }
    u32 getVertexCount() const override { return VertexCount; }
    u32 getVertexIndexStart() const override { return VertexStart; }
    u32 getVertexIndexEnd() const override { return VertexEnd; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices; }
    u16* getIndices() override { return Indices; }
    u32 getIndexCount() const override { return IndexCount; }
    //! The group's box; the file's data are never changed, so the box
    //! setters do nothing.
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { (void)box; }
    void recalculateBoundingBox() override {}

    // Vertex i of a float stream; a stream that is absent, not made of
    // floats or off float alignment answers a zero value. The caller keeps i
    // below the vertex count.
    const core::vector3df& getPosition(u32 i) const override;
    core::vector3df& getPosition(u32 i) override;
    const core::vector3df& getNormal(u32 i) const override;
    core::vector3df& getNormal(u32 i) override;
    //! The first coordinate set, whatever the layer.
    const core::vector2df& getTCoords(u32 i, u32 layer) const override;
    core::vector2df& getTCoords(u32 i, u32 layer) override;
    //! The first colour of vertex i as stored; opaque white without a byte
    //! colour stream.
    video::SColor getColor(u32 i) const;

    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override;
    void append(const IMeshBuffer* const other) override;

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHint_Vertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return MappingHint_Index; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return ChangedID_Vertex; }
    u32 getChangedID_Index() const override { return ChangedID_Index; }

    collada::SMeshBuffer* getRecord() const { return Record; }
    collada::SMesh* getMeshRecord() const { return Mesh; }

private:
    //! Describes the group's streams, range and indices; null when sound.
    const c8* describe(const res::File& image);
    //! Fills one of the vertex arrays from stream number stream (-1: none);
    //! null when sound. A stream whose type bit is in quantisedTypes takes
    //! its dequantisation record when the mesh has one.
    const c8* describeStream(const res::File& image, s32 stream, u32 components, u32 quantisedTypes,
                             video::S3DVertexComponentArrays::SComponent& out, f32* scale, f32* offset);

    video::SMaterial Material;
    video::S3DVertexComponentArrays Arrays;
    collada::SMeshBuffer* Record;
    collada::SMesh* Mesh;
    u32 ChangedID_Vertex;
    u32 ChangedID_Index;
    E_HARDWARE_MAPPING MappingHint_Vertex;
    E_HARDWARE_MAPPING MappingHint_Index;

    // What the records give, once checked.
    E_PRIMITIVE_TYPE PrimitiveType;
    u32 VertexCount;
    u32 VertexStart;
    u32 VertexEnd;
    u16* Indices;
    u32 IndexCount;
    core::aabbox3df BoundingBox;
    const c8* Error;

    //! The writable answer for a vertex a stream does not hold.
    core::vector3df ScratchVector;
    core::vector2df ScratchTCoords;
};

} // namespace scene
} // namespace vdr

#endif
