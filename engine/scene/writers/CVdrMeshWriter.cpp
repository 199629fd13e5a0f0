/*
 * Writes a mesh as an XML document through the Writer that the base class sets up, so these
 * methods work only while a writeMesh call is in progress. writeDocument opens the root element,
 * writes the overall box and then goes through the buffers, each of which becomes a box, a
 * material, a vertex list and an index list. The methods share the position in the XML stream, so
 * their call order is the order of the document, and each element opened with false has to be
 * closed by its own writeClosingTag.
 */
#include "CVdrMeshWriter.h"

#include <cstdio>

#include "IAttributes.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "IXMLWriter.h"
#include "MeshWriterSupport.h"

namespace vdr
{
namespace scene
{

namespace
{

const wchar_t* const NAMESPACE = L"http://vdr.qbx/VDRMESH_09_2007";

//! A vertex colour with the blanks around it: " aarrggbb ".
core::stringw colorText(video::SColor color)
{
    // The text takes 10 characters and a terminator, which fits the 16 bytes. Opaque red,
    // 0xffff0000, becomes " ffff0000 ".
    c8 tmp[16];
    std::snprintf(tmp, sizeof(tmp), " %08x ", color.color);
    return core::stringw(tmp);
}

//! A float in the "%0.6f" form.
core::stringw floatText(f32 value)
{
    core::stringw text;
    text += value;
    return text;
}

} // namespace

EMESH_WRITER_TYPE CVdrMeshWriter::getType() const
{
    return EMWT_VDR_MESH;
}

void CVdrMeshWriter::writeDocument(IMesh* mesh)
{
    Writer->writeXMLHeader();
    Writer->writeElement(L"mesh", false, L"xmlns", NAMESPACE, L"version", L"1.0");
    Writer->writeLineBreak();

    const u32 count = mesh->getMeshBufferCount();
    core::stringw comment(L" This file contains a static mesh in the Vuvudodo Vavava format with ");
    comment += count;
    comment += L" materials.";
    Writer->writeComment(comment.c_str());
    Writer->writeLineBreak();

    writeBoundingBox(mesh->getBoundingBox());
    Writer->writeLineBreak();

    for (u32 i = 0; i < count; ++i) {
        // A null buffer leaves no element behind.
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(i)) {
            writeMeshBuffer(buffer);
            Writer->writeLineBreak();
        }
    }
    Writer->writeClosingTag(L"mesh");
}

void CVdrMeshWriter::writeBoundingBox(const core::aabbox3df& box)
{
    // Passing true makes an element without content, so no closing tag follows. The temporary
    // strings live until the call ends, which keeps their c_str() pointers valid for it.
    Writer->writeElement(L"boundingBox", true, L"minEdge", getVectorAsStringLine(box.MinEdge).c_str(), L"maxEdge",
                         getVectorAsStringLine(box.MaxEdge).c_str());
}

void CVdrMeshWriter::writeMeshBuffer(const IMeshBuffer* buffer)
{
    Writer->writeElement(L"buffer", false);
    Writer->writeLineBreak();
    writeBoundingBox(buffer->getBoundingBox());
    Writer->writeLineBreak();
    writeMaterial(buffer->getMaterial());
    writeVertices(buffer);
    writeIndices(buffer);
    Writer->writeClosingTag(L"buffer");
}

void CVdrMeshWriter::writeMaterial(const video::SMaterial& material)
{
    // Without a driver, or when it gives no attributes, the buffer simply has no material element.
    // The attributes returned belong to this method, hence the drop after writing.
    io::IAttributes* attributes = VideoDriver ? VideoDriver->createAttributesFromMaterial(material) : nullptr;
    if (!attributes)
        return;
    attributes->write(Writer, false, L"material");
    attributes->drop();
}

void CVdrMeshWriter::writeVertices(const IMeshBuffer* buffer)
{
    const video::E_VERTEX_TYPE type = buffer->getVertexType();
    const bool records = writer::hasVertexRecords(type);
    // Layouts without records get no name and no vertex lines, as the
    // table's closing entry gives them; the count stays the buffer's.
    const c8* typeName = records ? video::sBuiltInVertexTypeNames[type] : "";
    // For record layouts the count is 0 when there is no vertex data, so the loop below never
    // reads through a null pointer.
    const u32 count = records ? writer::vertexCountOf(buffer) : buffer->getVertexCount();
    const core::stringw countText(static_cast<unsigned int>(count));
    Writer->writeElement(L"vertices", false, L"type", core::stringw(typeName).c_str(), L"vertexCount",
                         countText.c_str());
    Writer->writeLineBreak();

    if (records) {
        for (u32 i = 0; i < count; ++i) {
            const video::S3DVertex& v = writer::standardPart(buffer, i);
            // One vertex a line: position, normal, colour, texture coordinates, then the extras of
            // its layout. No blanks are added around the colour because colorText brings its own;
            // adding some would double them.
            core::stringw line = getVectorAsStringLine(v.Position);
            line += L' ';
            line += getVectorAsStringLine(v.Normal);
            line += colorText(v.Color);
            line += getVectorAsStringLine(v.TCoords);
            // The cast to a larger record has to agree with the buffer's type, as the record size
            // also sets the step from one vertex to the next.
            if (type == video::EVT_2TCOORDS) {
                line += L' ';
                line += getVectorAsStringLine(writer::recordsOf<video::S3DVertex2TCoords>(buffer)[i].TCoords2);
            } else if (type == video::EVT_TANGENTS) {
                const video::S3DVertexTangents& t = writer::recordsOf<video::S3DVertexTangents>(buffer)[i];
                line += L' ';
                line += getVectorAsStringLine(t.Tangent);
                line += L' ';
                line += getVectorAsStringLine(t.Binormal);
            }
            Writer->writeText(line.c_str());
            Writer->writeLineBreak();
        }
    }
    Writer->writeClosingTag(L"vertices");
    Writer->writeLineBreak();
}

void CVdrMeshWriter::writeIndices(const IMeshBuffer* buffer)
{
    const u32 count = writer::indexCountOf(buffer);
    const core::stringw countText(static_cast<unsigned int>(count));
    Writer->writeElement(L"indices", false, L"indexCount", countText.c_str());
    Writer->writeLineBreak();

    // 25 indices a line; a last line that is not full ends in a blank.
    const u16* indices = buffer->getIndices();
    core::stringw text;
    bool brokeLast = false;
    for (u32 p = 0; p < count; ++p) {
        text += static_cast<unsigned int>(indices[p]);
        // True for the 25th, 50th and so on. With 30 indices, p = 24 ends the first line without a
        // trailing blank and the other 5 are written after the loop; with exactly 25 nothing is
        // left over and the block after the loop is skipped.
        brokeLast = p % 25 == 24;
        if (brokeLast) {
            Writer->writeText(text.c_str());
            Writer->writeLineBreak();
            text = L"";
        } else {
            text += L' ';
        }
    }
    if (!brokeLast) {
        // No text at all for an empty list, so its closing tag is indented.
        if (count)
            Writer->writeText(text.c_str());
        Writer->writeLineBreak();
    }
    Writer->writeClosingTag(L"indices");
    Writer->writeLineBreak();
}

core::stringw CVdrMeshWriter::getVectorAsStringLine(const core::vector3df& v)
{
    core::stringw text = floatText(v.X);
    text += L' ';
    text += floatText(v.Y);
    text += L' ';
    text += floatText(v.Z);
    return text;
}

core::stringw CVdrMeshWriter::getVectorAsStringLine(const core::vector2df& v)
{
    core::stringw text = floatText(v.X);
    text += L' ';
    text += floatText(v.Y);
    return text;
}

} // namespace scene
} // namespace vdr
