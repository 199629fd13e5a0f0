/*
 * Turns the triangles of a mesh into STL, either as text or as fixed-size binary records.
 * writeMesh checks its arguments, wraps the file in a CCheckedWriteFile and hands the wrapper to
 * one of the two form writers; success is then read from the wrapper, not from what those writers
 * return. Both forms walk the triangles through forEachTriangle and take their normals from
 * facetNormal, so they hold the same facets in the same order.
 */
#include "CSTLMeshWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "MeshWriterSupport.h"

namespace vdr
{
namespace scene
{

namespace
{

// The name fills what the 7 bytes of "binary " leave of the 80-byte header: 7 + 73 = 80.
const u32 NAME_BYTES = 73;
// Twelve 4-byte floats (the normal and three corners) make 48 bytes; the 2-byte attribute word
// makes it 50.
const u32 FACET_BYTES = 50;

//! (C - A) x (B - A), made unit length unless it is zero; all in single
//! precision.
core::vector3df facetNormal(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c)
{
    // The operand order sets the direction: a = (0,0,0), b = (1,0,0), c = (0,1,0) gives (0,0,-1),
    // the reverse of (b - a) x (c - a).
    core::vector3df n = (c - a).crossProduct(b - a);
    const f32 lengthSQ = n.X * n.X + n.Y * n.Y + n.Z * n.Z;
    // A triangle without area keeps the normal (0,0,0), as there is no length to divide by.
    if (lengthSQ != 0.f) {
        const f32 scale = 1.f / std::sqrt(lengthSQ);
        n.X *= scale;
        n.Y *= scale;
        n.Z *= scale;
    }
    return n;
}

//! Calls f with the corners of every triangle the buffer can give: whole
//! triangles of its index list whose indices name vertices it holds.
template <class F>
void forEachTriangle(const IMeshBuffer* mb, F f)
{
    const u32 vertexCount = writer::vertexCountOf(mb);
    // Drops a trailing partial triangle: 8 indices give 8 / 3 * 3 = 6. Without an index list this
    // is 0, so the null pointer below is not read.
    const u32 indexCount = writer::indexCountOf(mb) / 3 * 3;
    const u16* indices = mb->getIndices();
    for (u32 t = 0; t < indexCount; t += 3)
        if (writer::isWholeTriangle(indices, t, vertexCount))
            f(mb->getPosition(indices[t]), mb->getPosition(indices[t + 1]), mb->getPosition(indices[t + 2]));
}

// Stores the lowest byte first by shifting, so the bytes do not depend on the host's byte order:
// 1.0f, bits 0x3f800000, becomes 00 00 80 3f.
void putFloat(u8* out, f32 value)
{
    u32 bits;
    std::memcpy(&bits, &value, 4);
    out[0] = static_cast<u8>(bits);
    out[1] = static_cast<u8>(bits >> 8);
    out[2] = static_cast<u8>(bits >> 16);
    out[3] = static_cast<u8>(bits >> 24);
}

void putVector(u8* out, const core::vector3df& v)
{
    putFloat(out, v.X);
    putFloat(out + 4, v.Y);
    putFloat(out + 8, v.Z);
}

void writeText(io::IWriteFile* file, const core::stringc& text)
{
    file->write(text.c_str(), text.size());
}

} // namespace

CSTLMeshWriter::CSTLMeshWriter(ISceneManager* smgr) : SceneManager(smgr)
{
    if (SceneManager)
        SceneManager->grab();
}

CSTLMeshWriter::~CSTLMeshWriter()
{
    if (SceneManager)
        SceneManager->drop();
}

EMESH_WRITER_TYPE CSTLMeshWriter::getType() const
{
    return EMWT_STL;
}

bool CSTLMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    if (!file)
        return false;
    if (!mesh) {
        os::Printer::log("No mesh to write", file->getFileName(), ELL_WARNING);
        return false;
    }
    os::Printer::log("Writing mesh", file->getFileName(), ELL_INFORMATION);
    writer::CCheckedWriteFile checked(file);
    // Only this bit is tested, so flags of 3 also select the binary form.
    if (flags & BINARY_FLAG)
        writeMeshBinary(&checked, mesh);
    else
        writeMeshASCII(&checked, mesh);
    return !checked.failed();
}

core::stringc CSTLMeshWriter::getMeshName(IMesh* mesh) const
{
    IMeshCache* cache = SceneManager ? SceneManager->getMeshCache() : nullptr;
    const c8* name = cache ? cache->getMeshFilename(mesh) : nullptr;
    return core::stringc(name ? name : "");
}

bool CSTLMeshWriter::writeMeshBinary(io::IWriteFile* file, IMesh* mesh)
{
    // The zero fill pads a name shorter than 73 bytes; a longer one is cut below, so the count
    // always starts at byte 80.
    u8 header[7 + NAME_BYTES + 4] = {};
    std::memcpy(header, "binary ", 7);
    const core::stringc name = getMeshName(mesh);
    std::memcpy(header + 7, name.c_str(), name.size() < NAME_BYTES ? name.size() : NAME_BYTES);

    // The count is of the records that follow, so it uses the same
    // triangles as the loop below.
    u32 facets = 0;
    // The count stands before the records, hence a first pass that only counts. Two facets give a
    // file of 84 + 2 * 50 = 184 bytes.
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        if (const IMeshBuffer* mb = mesh->getMeshBuffer(i))
            forEachTriangle(
                mb, [&facets](const core::vector3df&, const core::vector3df&, const core::vector3df&) { ++facets; });
    header[80] = static_cast<u8>(facets);
    header[81] = static_cast<u8>(facets >> 8);
    header[82] = static_cast<u8>(facets >> 16);
    header[83] = static_cast<u8>(facets >> 24);
    file->write(header, sizeof(header));

    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        const IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!mb)
            continue;
        forEachTriangle(mb, [file](const core::vector3df& a, const core::vector3df& b, const core::vector3df& c) {
            u8 record[FACET_BYTES] = {};
            putVector(record, facetNormal(a, b, c));
            putVector(record + 12, a);
            putVector(record + 24, b);
            putVector(record + 36, c);
            // The attribute word stays 0: opaque white.
            file->write(record, FACET_BYTES);
        });
    }
    return true;
}

bool CSTLMeshWriter::writeMeshASCII(io::IWriteFile* file, IMesh* mesh)
{
    const core::stringc name = getMeshName(mesh);
    writeText(file, core::stringc("solid ") + name + "\n\n");
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        const IMeshBuffer* mb = mesh->getMeshBuffer(i);
        if (!mb)
            continue;
        forEachTriangle(mb, [this, file](const core::vector3df& a, const core::vector3df& b, const core::vector3df& c) {
            writeFace(file, a, b, c);
        });
        // A blank line closes each buffer that is present, even one that gave no facets.
        writeText(file, "\n");
    }
    writeText(file, core::stringc("endsolid ") + name);
    return true;
}

void CSTLMeshWriter::writeFace(io::IWriteFile* file, const core::vector3df& a, const core::vector3df& b,
                               const core::vector3df& c)
{
    // The facet is built as one string and written with a single call.
    core::stringc facet("facet normal ");
    getVectorAsStringLine(facetNormal(a, b, c), facet);
    facet += "  outer loop\n";
    for (const core::vector3df* v : {&a, &b, &c}) {
        facet += "    vertex ";
        getVectorAsStringLine(*v, facet);
    }
    facet += "  endloop\n";
    facet += "endfacet\n";
    writeText(file, facet);
}

// Appends to s without clearing it, which lets writeFace put "facet normal " or "    vertex " in
// front.
void CSTLMeshWriter::getVectorAsStringLine(const core::vector3df& v, core::stringc& s)
{
    s += v.X;
    s += ' ';
    s += v.Y;
    s += ' ';
    s += v.Z;
    s += '\n';
}

} // namespace scene
} // namespace vdr
