/*
 * Writes a mesh as COLLADA text through the inherited Writer, strictly from front to back, with
 * each opened element closed in reverse order. Materials, effects and triangle lists refer to one
 * another by ids built from the mesh buffer's index. The vertices of all written buffers are
 * joined into shared arrays, and writeSource records where each buffer landed. writeTriangles then
 * adds those starts to the buffer's own indices, so the sources must come first. Each pass applies
 * the same buffer filter, which keeps counts, ids and ranges in agreement.
 */
#include "CColladaMeshWriter.h"

#include <cstring>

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

const wchar_t* const AUTHORING_TOOL = L"Vuvudodo Vavava / VDR Scene Editor";
const wchar_t* const DATE = L"2008-01-31T00:00:00Z";

//! The buffers a document holds: every buffer with vertex records.
bool isWritten(const IMeshBuffer* mb)
{
    // Each loop over the buffers relies on this one test. If one loop used another, the announced
    // counts or the material references would no longer fit the rest of the document.
    return mb && writer::hasVertexRecords(mb->getVertexType());
}

// Takes the index within the mesh, not a running number of written buffers: if buffer 1 is left
// out, the names are mat0 and mat2. The three writers that use the name must pass the same index.
core::stringw materialName(u32 bufferIndex)
{
    core::stringw name(L"mat");
    name += bufferIndex;
    return name;
}

//! Numbers joined by single blanks, each in the "%0.6f" form.
core::stringw numberLine(std::initializer_list<f32> values)
{
    core::stringw line;
    bool first = true;
    for (f32 v : values) {
        if (!first)
            line += L' ';
        line += v;
        first = false;
    }
    return line;
}

//! A colour attribute's text with its commas turned to blanks.
core::stringw colorText(const core::stringc& value)
{
    core::stringw text;
    // Going through unsigned char keeps bytes above 127 from turning into negative values, and so
    // into unrelated wide characters.
    for (u32 i = 0; i < value.size(); ++i)
        text += static_cast<wchar_t>(value[i] == ',' ? ' ' : static_cast<unsigned char>(value[i]));
    return text;
}

} // namespace

EMESH_WRITER_TYPE CColladaMeshWriter::getType() const
{
    return EMWT_COLLADA;
}

// Decides whether a buffer counts toward, fills and refers to the second coordinate array; those
// three steps must agree.
bool CColladaMeshWriter::hasSecondTextureCoordinates(video::E_VERTEX_TYPE type)
{
    return type == video::EVT_2TCOORDS;
}

void CColladaMeshWriter::open(const wchar_t* name, const wchar_t* a1, const wchar_t* v1, const wchar_t* a2,
                              const wchar_t* v2, const wchar_t* a3, const wchar_t* v3)
{
    Writer->writeElement(name, false, a1, v1, a2, v2, a3, v3);
    Writer->writeLineBreak();
}

void CColladaMeshWriter::close(const wchar_t* name)
{
    Writer->writeClosingTag(name);
    Writer->writeLineBreak();
}

// Does not use open, since its line break would become part of the element's text.
void CColladaMeshWriter::textElement(const wchar_t* name, const wchar_t* text)
{
    Writer->writeElement(name, false);
    Writer->writeText(text);
    close(name);
}

void CColladaMeshWriter::writeDocument(IMesh* mesh)
{
    // An XML declaration has to stand before all other content of a document.
    Writer->writeXMLHeader();
    open(L"COLLADA", L"xmlns", L"http://www.collada.org/2005/11/COLLADASchema", L"version", L"1.4.1");
    writeAsset();
    writeMaterials(mesh);
    writeEffects(mesh);
    writeGeometry(mesh);
    Writer->writeClosingTag(L"COLLADA");
}

void CColladaMeshWriter::writeAsset()
{
    open(L"asset");
    open(L"contributor");
    textElement(L"authoring_tool", AUTHORING_TOOL);
    close(L"contributor");
    textElement(L"created", DATE);
    textElement(L"modified", DATE);
    textElement(L"revision", L"1.0");
    close(L"asset");
}

void CColladaMeshWriter::writeMaterials(IMesh* mesh)
{
    open(L"library_materials");
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        if (!isWritten(mesh->getMeshBuffer(i)))
            continue;
        const core::stringw name = materialName(i);
        open(L"material", L"id", name.c_str(), L"name", name.c_str());
        // Must equal the id that writeEffects gives to the effect of the same buffer: "#mat0-fx"
        // here, "mat0-fx" there.
        const core::stringw url = core::stringw(L"#") + name + L"-fx";
        Writer->writeElement(L"instance_effect", true, L"url", url.c_str());
        Writer->writeLineBreak();
        close(L"material");
    }
    close(L"library_materials");
}

void CColladaMeshWriter::writeColorEntry(const wchar_t* element, const core::stringc& value)
{
    open(element);
    textElement(L"color", colorText(value).c_str());
    close(element);
}

void CColladaMeshWriter::writeEffects(IMesh* mesh)
{
    open(L"library_effects");
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!isWritten(mb))
            continue;
        const core::stringw name = materialName(i) + L"-fx";
        open(L"effect", L"id", name.c_str(), L"name", name.c_str());
        open(L"profile_COMMON");
        open(L"technique", L"sid", L"common");
        open(L"blinn");

        // Without a driver the blinn element stays empty, but the effect is still written, so the
        // material's reference to it resolves.
        io::IAttributes* attributes =
            VideoDriver ? VideoDriver->createAttributesFromMaterial(mb->getMaterial()) : nullptr;
        const s32 count = attributes ? attributes->getAttributeCount() : 0;
        for (s32 a = 0; a < count; ++a) {
            const c8* attrName = attributes->getAttributeName(a);
            // strcmp needs a valid string; the empty one matches none of the names below.
            if (!attrName)
                attrName = "";
            if (!std::strcmp(attrName, "Ambient"))
                writeColorEntry(L"ambient", attributes->getAttributeAsString(a));
            else if (!std::strcmp(attrName, "Diffuse"))
                writeColorEntry(L"diffuse", attributes->getAttributeAsString(a));
            else if (!std::strcmp(attrName, "Emissive"))
                writeColorEntry(L"emission", attributes->getAttributeAsString(a));
            else if (!std::strcmp(attrName, "Specular"))
                writeColorEntry(L"specular", attributes->getAttributeAsString(a));
            else if (!std::strcmp(attrName, "Shininess")) {
                open(L"shininess");
                textElement(L"float", core::stringw(attributes->getAttributeAsString(a).c_str()).c_str());
                close(L"shininess");
            }
        }
        // The attribute object was created for this buffer alone, so its reference is released
        // before the next one is made.
        if (attributes)
            attributes->drop();

        close(L"blinn");
        close(L"technique");
        close(L"profile_COMMON");
        close(L"effect");
    }
    close(L"library_effects");
}

void CColladaMeshWriter::writeGeometry(IMesh* mesh)
{
    open(L"library_geometries");
    open(L"geometry", L"id", L"mesh", L"name", L"mesh");
    open(L"mesh");

    const u32 bufferCount = mesh->getMeshBufferCount();
    // The totals are gathered in a pass of their own because each array states its element count
    // in the start tag, before any value is written.
    u32 total = 0;
    u32 secondTotal = 0;
    for (u32 i = 0; i < bufferCount; ++i) {
        const IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!isWritten(mb))
            continue;
        total += writer::vertexCountOf(mb);
        if (hasSecondTextureCoordinates(mb->getVertexType()))
            secondTotal += writer::vertexCountOf(mb);
    }

    core::array<SBufferArrayRanges> ranges;
    // There is one slot for each mesh buffer, including those left out, so that the mesh index can
    // be used directly. The slots of omitted buffers stay at -1.
    ranges.set_used(bufferCount);
    for (u32 i = 0; i < bufferCount; ++i)
        ranges[i] = SBufferArrayRanges();

    // These calls fill ranges as they write, so they have to run before the triangle lists that
    // read it.
    writeSource(mesh, ESK_POSITION, total, ranges);
    writeSource(mesh, ESK_TCOORD0, total, ranges);
    writeSource(mesh, ESK_NORMAL, total, ranges);
    // The second coordinate array exists only if some buffer has such vertices; writeTriangles
    // refers to it only for those buffers.
    if (secondTotal > 0)
        writeSource(mesh, ESK_TCOORD1, secondTotal, ranges);

    open(L"vertices", L"id", L"mesh-Vtx");
    Writer->writeElement(L"input", true, L"semantic", L"POSITION", L"source", L"#mesh-Pos");
    Writer->writeLineBreak();
    close(L"vertices");

    for (u32 i = 0; i < bufferCount; ++i) {
        const IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (isWritten(mb))
            writeTriangles(mb, i, ranges[i]);
    }

    close(L"mesh");
    close(L"geometry");
    close(L"library_geometries");
}

// The kind indexes Names, Starts and Lasts alike, so all three must follow the order of
// ESourceKind. The entries argument must equal the number of vertices the loop below writes, as it
// is announced before them.
void CColladaMeshWriter::writeSource(IMesh* mesh, ESourceKind kind, u32 entries,
                                     core::array<SBufferArrayRanges>& ranges)
{
    struct SSourceNames
    {
        const wchar_t* Id;
        const wchar_t* ArrayId;
        const wchar_t* AccessorSource;
        u32 Stride;
    };
    static const SSourceNames Names[] = {
        {L"mesh-Pos", L"mesh-Pos-array", L"#mesh-Pos-array", 3},
        {L"mesh-TexCoord0", L"mesh-TexCoord0-array", L"#mesh-TexCoord0-array", 2},
        {L"mesh-Normal", L"mesh-Normal-array", L"#mesh-Normal-array", 3},
        {L"mesh-TexCoord1", L"mesh-TexCoord1-array", L"#mesh-TexCoord1-array", 2},
    };
    const SSourceNames& names = Names[kind];

    open(L"source", L"id", names.Id);
    // Counts single numbers, not vertices: 7 positions with stride 3 give 21. The accessor further
    // down states the 7.
    const core::stringw valueCount(static_cast<unsigned int>(entries * names.Stride));
    open(L"float_array", L"id", names.ArrayId, L"count", valueCount.c_str());

    s32 next = 0;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        const IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!isWritten(mb))
            continue;
        // Skipped buffers take up no entries in this array and keep -1 as their start.
        if (kind == ESK_TCOORD1 && !hasSecondTextureCoordinates(mb->getVertexType()))
            continue;
        const u32 count = writer::vertexCountOf(mb);
        const s32 first = next;
        // Last is inclusive. Buffers of 4 and 3 vertices get 0 to 3 and 4 to 6. An empty buffer
        // gets a last one below its first, and next stays unchanged.
        const s32 last = first + static_cast<s32>(count) - 1;
        next = last + 1;
        // Each source fills its own pair of the buffer's range record.
        static s32 SBufferArrayRanges::*const Starts[] = {
            &SBufferArrayRanges::PosStartIndex, &SBufferArrayRanges::TCoord0StartIndex,
            &SBufferArrayRanges::NormalStartIndex, &SBufferArrayRanges::TCoord1StartIndex};
        static s32 SBufferArrayRanges::*const Lasts[] = {
            &SBufferArrayRanges::PosLastIndex, &SBufferArrayRanges::TCoord0LastIndex,
            &SBufferArrayRanges::NormalLastIndex, &SBufferArrayRanges::TCoord1LastIndex};
        ranges[i].*Starts[kind] = first;
        ranges[i].*Lasts[kind] = last;

        for (u32 v = 0; v < count; ++v) {
            const video::S3DVertex& vertex = writer::standardPart(mb, v);
            core::stringw line;
            switch (kind) {
            case ESK_POSITION:
                line = numberLine({vertex.Position.X, vertex.Position.Y, vertex.Position.Z});
                break;
            case ESK_TCOORD0:
                line = numberLine({vertex.TCoords.X, vertex.TCoords.Y});
                break;
            case ESK_NORMAL:
                line = numberLine({vertex.Normal.X, vertex.Normal.Y, vertex.Normal.Z});
                break;
            case ESK_TCOORD1: {
                // Reading the records as this type is valid because the check above has let
                // through only buffers that have second coordinates.
                const video::S3DVertex2TCoords& v2 = writer::recordsOf<video::S3DVertex2TCoords>(mb)[v];
                line = numberLine({v2.TCoords2.X, v2.TCoords2.Y});
                break;
            }
            }
            Writer->writeText(line.c_str());
            Writer->writeLineBreak();
        }
    }

    close(L"float_array");
    open(L"technique_common");
    const core::stringw entryCount(static_cast<unsigned int>(entries));
    const core::stringw stride(names.Stride);
    open(L"accessor", L"source", names.AccessorSource, L"count", entryCount.c_str(), L"stride", stride.c_str());
    const bool uv = names.Stride == 2;
    // With stride 2 the loop ends before the third name, so Z appears for positions and normals
    // only.
    const wchar_t* const components[] = {uv ? L"U" : L"X", uv ? L"V" : L"Y", L"Z"};
    for (u32 c = 0; c < names.Stride; ++c) {
        if (kind == ESK_POSITION)
            Writer->writeElement(L"param", true, L"name", components[c], L"type", L"float");
        else
            Writer->writeElement(L"param", true, L"name", components[c], L"type", L"float", L"flow", L"OUT");
        Writer->writeLineBreak();
    }
    close(L"accessor");
    close(L"technique_common");
    close(L"source");
}

void CColladaMeshWriter::writeTriangles(const IMeshBuffer* mb, u32 bufferIndex, const SBufferArrayRanges& range)
{
    const bool second = hasSecondTextureCoordinates(mb->getVertexType());
    const u32 vertexCount = writer::vertexCountOf(mb);
    // Rounds down to whole triangles, so 8 indices become 6 and the loops never read a partial
    // triple.
    const u32 indexCount = writer::indexCountOf(mb) / 3 * 3;
    const u16* indices = mb->getIndices();

    // A triangle naming a vertex the buffer lacks would point into another
    // buffer's entries: it is left out.
    u32 triangles = 0;
    // The count precedes the list in the document, so the triangles are tested twice; both loops
    // must use the same condition.
    for (u32 t = 0; t < indexCount; t += 3)
        if (writer::isWholeTriangle(indices, t, vertexCount))
            ++triangles;

    const core::stringw count(static_cast<unsigned int>(triangles));
    const core::stringw material = core::stringw(L"#") + materialName(bufferIndex);
    open(L"triangles", L"count", count.c_str(), L"material", material.c_str());
    // The inputs carry their offsets into each corner's numbers.
    Writer->writeElement(L"input", true, L"semantic", L"VERTEX", L"source", L"#mesh-Vtx", L"offset", L"0");
    Writer->writeLineBreak();
    Writer->writeElement(L"input", true, L"semantic", L"TEXCOORD", L"source", L"#mesh-TexCoord0", L"offset", L"1");
    Writer->writeLineBreak();
    Writer->writeElement(L"input", true, L"semantic", L"NORMAL", L"source", L"#mesh-Normal", L"offset", L"2");
    Writer->writeLineBreak();
    // This fourth input and the fourth number written for each corner below go together. With just
    // one of them, a reader would split the list at the wrong places.
    if (second) {
        Writer->writeElement(L"input", true, L"semantic", L"TEXCOORD", L"source", L"#mesh-TexCoord1", L"offset", L"3");
        Writer->writeLineBreak();
    }

    Writer->writeElement(L"p", false);
    for (u32 t = 0; t < indexCount; t += 3) {
        if (!writer::isWholeTriangle(indices, t, vertexCount))
            continue;
        core::stringw text;
        for (u32 k = 0; k < 3; ++k) {
            const s32 j = indices[t + k];
            // Buffer-local indices become indices into the shared arrays. If a plain buffer of 4
            // vertices precedes one with second coordinates, index 2 of the latter gives "6 6 6
            // 2": the first three arrays start at 4 for it, the second coordinates at 0.
            text += j + range.PosStartIndex;
            text += L' ';
            text += j + range.TCoord0StartIndex;
            text += L' ';
            text += j + range.NormalStartIndex;
            text += L' ';
            if (second) {
                text += j + range.TCoord1StartIndex;
                text += L' ';
            }
        }
        // The blank after each number also separates this triangle from the next, as no line break
        // is written between them.
        Writer->writeText(text.c_str());
    }
    close(L"p");
    close(L"triangles");
}

} // namespace scene
} // namespace vdr
