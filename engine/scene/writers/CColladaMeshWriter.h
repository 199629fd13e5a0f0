#ifndef VDR_C_COLLADA_MESH_WRITER_H_INCLUDED
#define VDR_C_COLLADA_MESH_WRITER_H_INCLUDED

#include "CXMLMeshWriter.h"
#include "S3DVertex.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

class IMeshBuffer;

//! Writes one mesh as a COLLADA 1.4.1 document: an asset block, a material
//! and an effect per mesh buffer, and one geometry with shared position,
//! texture-coordinate and normal arrays and a triangle list per buffer.
//! Buffers without vertex records (component arrays) are left out.
class CColladaMeshWriter : public CXMLMeshWriter
{
public:
    using CXMLMeshWriter::CXMLMeshWriter;

    EMESH_WRITER_TYPE getType() const override;

    static bool hasSecondTextureCoordinates(video::E_VERTEX_TYPE type);

private:
    //! Where a buffer's vertices lie in the shared arrays: first and last
    //! entry in the position, normal, first and second texture-coordinate
    //! arrays; -1 where a buffer has no entries.
    struct SBufferArrayRanges
    {
        s32 PosStartIndex = -1;
        s32 PosLastIndex = -1;
        s32 NormalStartIndex = -1;
        s32 NormalLastIndex = -1;
        s32 TCoord0StartIndex = -1;
        s32 TCoord0LastIndex = -1;
        s32 TCoord1StartIndex = -1;
        s32 TCoord1LastIndex = -1;
    };

    //! What a source array holds of each vertex.
    enum ESourceKind
    {
        ESK_POSITION,
        ESK_TCOORD0,
        ESK_NORMAL,
        ESK_TCOORD1
    };

    void writeDocument(IMesh* mesh) override;
    void writeAsset();
    void writeMaterials(IMesh* mesh);
    void writeEffects(IMesh* mesh);
    void writeColorEntry(const wchar_t* element, const core::stringc& value);
    void writeGeometry(IMesh* mesh);
    void writeSource(IMesh* mesh, ESourceKind kind, u32 entries, core::array<SBufferArrayRanges>& ranges);
    void writeTriangles(const IMeshBuffer* mb, u32 bufferIndex, const SBufferArrayRanges& range);
    //! open: the start tag and a line break.
    void open(const wchar_t* name, const wchar_t* a1 = nullptr, const wchar_t* v1 = nullptr,
              const wchar_t* a2 = nullptr, const wchar_t* v2 = nullptr, const wchar_t* a3 = nullptr,
              const wchar_t* v3 = nullptr);
    //! close: the end tag and a line break.
    void close(const wchar_t* name);
    //! An element holding one text, then a line break.
    void textElement(const wchar_t* name, const wchar_t* text);
};

} // namespace scene
} // namespace vdr

#endif
