#ifndef VDR_S_COLLADA_GEOMETRY_H_INCLUDED
#define VDR_S_COLLADA_GEOMETRY_H_INCLUDED

// The geometry and controller records of a ".bdae" scene-file image: meshes
// with their vertex streams and buffers, skins, morphs and modular skins.
// Included by SCollada.h.

#include <cstddef>

#include "ResFile.h"

namespace vdr
{
namespace collada
{

struct SInstanceController;

//! Component types of a vertex stream.
enum E_VERTEX_COMPONENT_TYPE
{
    EVCT_BYTE = 0,
    EVCT_UNSIGNED_BYTE = 1,
    EVCT_SHORT = 2,
    EVCT_FLOAT = 6
};

//! One stream of a separate-layout mesh: Count values of the component type,
//! tightly packed.
struct SVertexStream
{
    res::u32le Type;
    res::u32le Count;
    res::Rel32<void> Values;
};

//! How a quantised stream is read back: value times scale plus offset.
struct SDequantisation
{
    res::f32le Scale[3];
    res::f32le Offset[3];
};

//! The vertex data of an interleaved mesh; the per-stream tables are indexed
//! by stream number.
struct SInterleavedVertexData
{
    res::u32le Stride;
    res::u32le Unused;
    res::Rel32<res::u32le> Offsets;
    res::u32le Unused2;
    res::Rel32<res::u32le> Types;
    res::u32le Unused3;
    res::Rel32<res::Rel32<SDequantisation>> Dequantisation;
    res::Rel32<u8> Vertices;
};

struct SMeshBuffer
{
    enum
    {
        TRIANGLES = 0,
        TRIANGLE_STRIP = 1,
        LINES = 2,
        LINE_STRIP = 3,
        LINE_LOOP = 4
    };

    res::u32le Primitive;
    u8 Unused[8];
    //! Stream numbers, -1 for none.
    s8 PositionStream;
    s8 NormalStream;
    u8 Unused2[2];
    s8 TexCoord0Stream;
    u8 Unused3[2];
    s8 TexCoord1Stream;
    u8 Unused4[2];
    s8 ColorStream;
    u8 Unused5;
    res::u32le IndexCount;
    res::Rel32<res::u16le> Indices;
    res::s16le FirstVertex;
    //! The buffer's vertex range ends one past it.
    res::s16le LastVertex;
    //! Minimum X, Y, Z, maximum X, Y, Z.
    res::f32le BoundingBox[6];
};

struct SMesh
{
    //! Layout 0: VertexData points to SVertexStream records; otherwise to an
    //! SInterleavedVertexData.
    bool isInterleaved() const { return Layout.get() != 0; }
    SVertexStream* getStreams() const { return static_cast<SVertexStream*>(VertexData.get()); }
    SInterleavedVertexData* getInterleaved() const { return static_cast<SInterleavedVertexData*>(VertexData.get()); }

    res::u32le Layout;
    //! Used with the interleaved layout.
    res::u32le VertexCount;
    res::Rel32<void> VertexData;
    res::vector<SMeshBuffer> Buffers;
    res::f32le BoundingBox[6];
};

struct SGeometry
{
    res::String Id;
    res::u32le Unused;
    //! Not zero: an instance naming this geometry builds nothing.
    res::u32le NoBuild;
    res::Rel32<SMesh> Mesh;
};

//! 16 floats in the engine's matrix element order.
struct SMatrixRecord
{
    res::f32le M[16];
};

//! A joint index and a weight-value index.
struct SJointWeight
{
    res::u16le Joint;
    res::u16le Weight;
};

//! Minimum X, Y, Z and maximum X, Y, Z in joint space.
struct SJointBox
{
    res::f32le Box[6];
};

struct SSkin
{
    //! "#" + the skinned geometry's or another controller's identifier.
    res::String Source;
    res::f32le BindShapeMatrix[16];
    //! Scope identifiers of the joint nodes.
    res::vector<res::String> Joints;
    res::vector<SMatrixRecord> InverseBindMatrices;
    res::vector<res::f32le> Weights;
    //! One count per vertex.
    res::vector<u8> WeightCounts;
    res::vector<SJointWeight> JointWeights;
    res::vector<SJointBox> JointBoxes;
};

struct SMorph
{
    res::String Source;
    //! 0 normalised, otherwise relative.
    res::u32le Method;
    u8 Unused[8];
    //! Geometry indices in the file, then links to the geometries.
    res::vector<res::Rel32<SGeometry>> Targets;
    res::u32le WeightCount;
    //! One initial weight per target.
    res::Rel32<res::f32le> Weights;
};

struct SModularSkin
{
    res::u32le ModuleCount;
    res::Rel32<SInstanceController> Modules;
};

struct SController
{
    enum
    {
        SKIN = 0,
        MORPH = 1,
        MODULAR_SKIN = 2
    };

    SSkin* getSkin() const { return Type.get() == SKIN ? static_cast<SSkin*>(Data.get()) : nullptr; }
    SMorph* getMorph() const { return Type.get() == MORPH ? static_cast<SMorph*>(Data.get()) : nullptr; }
    SModularSkin* getModularSkin() const
    {
        return Type.get() == MODULAR_SKIN ? static_cast<SModularSkin*>(Data.get()) : nullptr;
    }

    res::u32le Type;
    //! Also the identifier of the mesh built from it.
    res::String Id;
    res::Rel32<void> Data;
};

VDR_RECORD_LAYOUT(SVertexStream, 12);
VDR_RECORD_LAYOUT(SDequantisation, 24);
VDR_RECORD_LAYOUT(SInterleavedVertexData, 32);
VDR_FIELD_AT(SInterleavedVertexData, Offsets, 8);
VDR_FIELD_AT(SInterleavedVertexData, Types, 16);
VDR_FIELD_AT(SInterleavedVertexData, Dequantisation, 24);
VDR_FIELD_AT(SInterleavedVertexData, Vertices, 28);
VDR_RECORD_LAYOUT(SMeshBuffer, 60);
VDR_FIELD_AT(SMeshBuffer, PositionStream, 12);
VDR_FIELD_AT(SMeshBuffer, NormalStream, 13);
VDR_FIELD_AT(SMeshBuffer, TexCoord0Stream, 16);
VDR_FIELD_AT(SMeshBuffer, TexCoord1Stream, 19);
VDR_FIELD_AT(SMeshBuffer, ColorStream, 22);
VDR_FIELD_AT(SMeshBuffer, IndexCount, 24);
VDR_FIELD_AT(SMeshBuffer, Indices, 28);
VDR_FIELD_AT(SMeshBuffer, FirstVertex, 32);
VDR_FIELD_AT(SMeshBuffer, LastVertex, 34);
VDR_FIELD_AT(SMeshBuffer, BoundingBox, 36);
VDR_RECORD_LAYOUT(SMesh, 44);
VDR_FIELD_AT(SMesh, VertexData, 8);
VDR_FIELD_AT(SMesh, Buffers, 12);
VDR_FIELD_AT(SMesh, BoundingBox, 20);
VDR_RECORD_LAYOUT(SGeometry, 16);
VDR_FIELD_AT(SGeometry, NoBuild, 8);
VDR_FIELD_AT(SGeometry, Mesh, 12);
VDR_RECORD_LAYOUT(SJointWeight, 4);
VDR_RECORD_LAYOUT(SJointBox, 24);
VDR_RECORD_LAYOUT(SSkin, 116);
VDR_FIELD_AT(SSkin, BindShapeMatrix, 4);
VDR_FIELD_AT(SSkin, Joints, 68);
VDR_FIELD_AT(SSkin, InverseBindMatrices, 76);
VDR_FIELD_AT(SSkin, Weights, 84);
VDR_FIELD_AT(SSkin, WeightCounts, 92);
VDR_FIELD_AT(SSkin, JointWeights, 100);
VDR_FIELD_AT(SSkin, JointBoxes, 108);
VDR_RECORD_LAYOUT(SMorph, 32);
VDR_FIELD_AT(SMorph, Method, 4);
VDR_FIELD_AT(SMorph, Targets, 16);
VDR_FIELD_AT(SMorph, WeightCount, 24);
VDR_FIELD_AT(SMorph, Weights, 28);
VDR_RECORD_LAYOUT(SModularSkin, 8);
VDR_RECORD_LAYOUT(SController, 12);
VDR_FIELD_AT(SController, Id, 4);
VDR_FIELD_AT(SController, Data, 8);

} // namespace collada
} // namespace vdr

#endif
