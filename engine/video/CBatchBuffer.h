#ifndef VDR_C_BATCH_BUFFER_H_INCLUDED
#define VDR_C_BATCH_BUFFER_H_INCLUDED

#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "S3DVertexComponentArrays.h"

namespace vdr
{
namespace scene
{

//! The video driver's dynamic batch: many small indexed draws that share a
//! material, collected into one interleaved vertex block in world space and
//! one 16-bit triangle index list, drawn as one mesh buffer.
//!
//! The vertex layout follows the vertex attribute mask (1 position, 2 normal,
//! 4 colour, 16 and 32 texture coordinates of layers 0 and 1): position
//! (3 floats), then each present component directly after the one before
//! (normal 3 floats, colour the bytes red, green, blue, alpha, texture
//! coordinates 2 floats each).
//!
//! The batch checks no room in the driver's appends: the driver draws the
//! batch before a draw that would not fit.
class CBatchBuffer : public IMeshBuffer
{
public:
    //! Vertex and index memory with the write positions.
    struct CBuffers
    {
        CBuffers();
        ~CBuffers();
        void freeVertices();
        void freeIndices();

        u8* VertexStart;
        u8* VertexWrite;
        u8* VertexEnd;
        u16* IndexStart;
        u16* IndexWrite;
        u16* IndexEnd;
        bool OwnsVertices;
        bool OwnsIndices;
    };

    //! Largest vertex: position, normal, colour and two texture layers.
    static const u32 MAX_VERTEX_SIZE = 44;
    //! Indices are 16-bit.
    static const u32 MAX_VERTICES = 65535;

    explicit CBatchBuffer(video::IVideoDriver* driver);
    //! A copy with owned memory holding exactly the source's vertices and
    //! indices, its layout recomputed from the material.
    explicit CBatchBuffer(const CBatchBuffer* other);
    ~CBatchBuffer() override;

    CBatchBuffer(const CBatchBuffer&) = delete;
    CBatchBuffer& operator=(const CBatchBuffer&) = delete;

    //! The vertex attribute mask the driver lays out vertices for: the
    //! material renderer's mask; under lighting the normal bit is added and,
    //! unless the diffuse colour is batchable, the colour bit removed.
    static u32 computeVertexAttributeMask(video::IVideoDriver* driver, const video::SMaterial& material);

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &Components; }
    void* getVertices() override { return &Components; }
    u32 getVertexCount() const override;
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Buffers.IndexStart; }
    u16* getIndices() override { return Buffers.IndexStart; }
    u32 getIndexCount() const override { return static_cast<u32>(Buffers.IndexWrite - Buffers.IndexStart); }
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }
    void recalculateBoundingBox() override;

    //! The interface hands out references: a component that is absent or not
    //! stored as floats yields a zeroed stand-in of this batch instead of
    //! null. getPositionAddress and its kin give the address or null.
    const core::vector3df& getPosition(u32 i) const override;
    core::vector3df& getPosition(u32 i) override;
    const core::vector3df& getNormal(u32 i) const override;
    core::vector3df& getNormal(u32 i) override;
    const core::vector2df& getTCoords(u32 i, u32 layer) const override;
    core::vector2df& getTCoords(u32 i, u32 layer) override;
    core::vector3df* getPositionAddress(u32 i) const;
    core::vector3df* getNormalAddress(u32 i) const;
    core::vector2df* getTCoordsAddress(u32 i, u32 layer) const;

    //! Appends component arrays (vertices designates an
    //! S3DVertexComponentArrays) and numIndices / 3 triangles; nothing when
    //! it does not fit.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override;
    //! Appends another mesh buffer's triangles and vertices; nothing when
    //! they do not fit.
    void append(const IMeshBuffer* const other) override;

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHint_Vertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return EHM_NEVER; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return ChangedID_Vertex; }
    u32 getChangedID_Index() const override { return 0; }

    //! Lays the vertices out for the mask.
    void commitMaterialChanges(u32 mask);
    //! Adopts the memory (owned or not); without memory, makes an owned block
    //! of the size unless the current one is borrowed and of that size.
    void setVertexBuffer(void* memory, u32 bytes, bool owns);
    //! The same for indices.
    void setIndexBuffer(void* memory, u32 bytes, bool owns);

    //! Appends the triangles of a list, strip or fan whose indices address
    //! the vertex range starting at vertexStart that is appended next; other
    //! primitive types append nothing. Returns the index count before.
    u32 append(const u16* indices, u32 vertexStart, u32 primitiveCount, E_PRIMITIVE_TYPE type);
    //! Appends vertices vertexStart to vertexEnd - 1, moved into world space
    //! by the driver's world and texture matrices. Returns the vertex count
    //! before.
    u32 append(const video::S3DVertexComponentArrays& arrays, u32 vertexStart, u32 vertexEnd);

    //! The box of vertices first to end - 1 (a zero box for an empty range).
    void getBoundingBox(u32 first, u32 end, core::aabbox3df& box) const;
    //! Rebuilds the vertices into an owned compact block: 16-bit or float
    //! positions, 16-bit or 8-bit normals, 16-bit texture coordinates. The
    //! float layout comes back with commitMaterialChanges or a memory call.
    void quantizeComponents(bool shortNormals, bool shortPositions);

    //! Empties the batch; memory, material and layout stay.
    void reset();

    u32 getVertexAttributeMask() const { return Mask; }
    u32 getVertexSize() const { return VertexSize; }
    //! Whole vertices the vertex memory holds at the current vertex size.
    u32 getVertexCapacity() const;
    u32 getFreeVertexBytes() const { return static_cast<u32>(Buffers.VertexEnd - Buffers.VertexWrite); }
    u32 getFreeIndexCount() const { return static_cast<u32>(Buffers.IndexEnd - Buffers.IndexWrite); }
    const CBuffers& getBuffers() const { return Buffers; }
    const video::S3DVertexComponentArrays& getComponents() const { return Components; }

private:
    void layout();
    void appendIndicesRebased(const u16* indices, u32 count, u32 base);
    // The streams of a vertex-range append, each written count vertices from
    // dst on, vertexStart being the first source vertex.
    void appendPositions(const video::S3DVertexComponentArrays& src, u32 vertexStart, u32 count, u8* dst,
                         const core::matrix4& world);
    void appendNormals(const video::S3DVertexComponentArrays& src, u32 vertexStart, u32 count, u8* dst,
                       const core::matrix4& world);
    void appendColors(const video::S3DVertexComponentArrays& src, u32 vertexStart, u32 count, u8* dst);
    void appendTexCoords(const video::S3DVertexComponentArrays& src, u32 layer, u32 vertexStart, u32 count, u8* dst);
    //! Room for the vertices and 16-bit triangle indices of a mesh-buffer append.
    bool fits(u32 vertexCount, u32 indexCount) const;

    video::IVideoDriver* Driver;
    video::SMaterial Material;
    video::S3DVertexComponentArrays Components;
    u32 Mask;
    core::aabbox3df BoundingBox;
    CBuffers Buffers;
    u32 ChangedID_Vertex;
    E_HARDWARE_MAPPING MappingHint_Vertex;
    u32 VertexSize;
    u32 NormalOffset;
    u32 ColorOffset;
    u32 TexCoordOffset[2];
    mutable core::vector3df StandIn3;
    mutable core::vector2df StandIn2;
};

} // namespace scene
} // namespace vdr

#endif
