/*
 * Turns the nested chunks of a B3D file into a skinned mesh. The whole file is read into Data; Pos
 * is the one read cursor, and the chunk stack tells where each open chunk ends. Nodes become
 * joints, and vertices go into a file-wide table from which triangle chunks copy them into mesh
 * buffers, leaving links that bone weights and computed normals follow later. Data must therefore
 * come before its users: textures, brushes, vertices, triangles, weights. A reader that fails
 * returns false, which travels up to createMesh, where the half-built mesh is dropped.
 */
#include "CB3DMeshFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MeshLoaderPath.h"
#include "os.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace scene
{

namespace
{

//! Deeper node trees than this are refused: each level costs stack here and
//! in the mesh's matrix passes.
const u32 MAX_NODE_DEPTH = 256;

// Maps 0..1 to a byte. Only the low eight bits are kept: 1.0 gives 255, while 2.0 gives 510 and so
// 254.
u32 channel(f32 value)
{
    return core::sat_cast<u32>(value * 255.0f) & 0xff;
}

// The file's order is red, green, blue, alpha, but SColor takes alpha first.
video::SColor colorOf(f32 red, f32 green, f32 blue, f32 alpha)
{
    return video::SColor(channel(alpha), channel(red), channel(green), channel(blue));
}

} // namespace

CB3DMeshFileLoader::CB3DMeshFileLoader(ISceneManager* smgr)
    : B3dSceneManager(smgr), B3dMesh(nullptr), B3dFile(nullptr), Pos(0), B3dNormalsInFile(false),
      B3dWarnExtraTextures(true), NodeDepth(0)
{}

bool CB3DMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".b3d") != nullptr;
}

// Loads one file from start to end and hands the mesh's first reference to the caller, or returns
// null. The per-file state is emptied on success and failure alike, so the same loader can take
// the next file.
IAnimatedMesh* CB3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // Borrowed for this call: the readers need it for the file name in messages and texture paths.
    B3dFile = file;
    B3dMesh = new (EMH_DEFAULT) CSkinnedMesh();
    B3dWarnExtraTextures = true;

    bool ok = Data.read(file);
    Pos = 0;
    ok = ok && load();
    clearTables();
    Data.release();
    B3dFile = nullptr;

    CSkinnedMesh* mesh = B3dMesh;
    B3dMesh = nullptr;
    if (!ok) {
        // Releases the reference from new, and with it the joints and buffers made before the
        // failure.
        mesh->drop();
        return nullptr;
    }
    // Runs only once all chunks are in, because it works on the complete set of joints, keys and
    // weights.
    mesh->finalize();
    return mesh;
}

// NodeDepth is reset here too, since a node that fails returns without counting itself down again.
void CB3DMeshFileLoader::clearTables()
{
    B3dChunkStack.clear();
    B3dBaseVertices.clear();
    B3dVertexLinks.clear();
    B3dBufferLinks.clear();
    B3dMaterials.clear();
    B3dTextures.clear();
    NodeDepth = 0;
}

// The checked read the others fall back on. A failed read moves the cursor to the end of the data,
// so any later read of at least one byte fails as well.
bool CB3DMeshFileLoader::readBytes(void* out, u32 count)
{
    // Comparing with the bytes left, rather than adding count to Pos, keeps a huge count from
    // wrapping around. It relies on Pos not being past the end.
    if (count > Data.size() - Pos) {
        os::Printer::log("B3dMeshLoader: unexpected end of file", B3dFile->getFileName(), ELL_ERROR);
        Pos = Data.size();
        return false;
    }
    std::memcpy(out, Data.data() + Pos, count);
    Pos += count;
    return true;
}

// Reads four little-endian bytes whatever the byte order of the machine. On failure out is left
// untouched.
bool CB3DMeshFileLoader::readInt(s32& out)
{
    if (Pos > Data.size() || Data.size() - Pos < 4) {
        u8 b[4];
        return readBytes(b, 4); // logs the end of the file
    }
    out = static_cast<s32>(core::le32(Data.data() + Pos));
    Pos += 4;
    return true;
}

// The size is worked out in 64 bits so that a large count cannot wrap. When the data runs out
// midway, the values before the cut have been written already, so callers must go by the result.
bool CB3DMeshFileLoader::readFloats(f32* out, u32 count)
{
    // All of them at once when they are there; otherwise one by one up to
    // the end of the file.
    if (Pos <= Data.size() && u64(count) * 4 <= Data.size() - Pos) {
        const u8* in = Data.data() + Pos;
        for (u32 i = 0; i < count; ++i)
            out[i] = core::lef32(in + 4 * i);
        Pos += 4 * count;
        return true;
    }
    for (u32 i = 0; i < count; ++i) {
        u8 b[4];
        if (!readBytes(b, 4))
            return false;
        out[i] = core::lef32(b);
    }
    return true;
}

// Takes the bytes up to a zero and steps over it: "ab" moves the cursor by three. Text without a
// zero ends with the data and still counts as read.
bool CB3DMeshFileLoader::readString(core::stringc& out)
{
    out = "";
    const u32 start = Pos;
    while (Pos < Data.size() && Data[Pos] != 0)
        ++Pos;
    out = core::stringc(reinterpret_cast<const c8*>(Data.data()) + start, Pos - start);
    if (Pos < Data.size())
        ++Pos; // the terminating zero
    return true;
}

// Opens a chunk: four tag bytes, then a length that leaves out these eight header bytes. The
// stored Length includes them, so Start + Length is the chunk's end. A chunk at 12 with 20 bytes
// of content gets Length 28 and ends at 40.
bool CB3DMeshFileLoader::readChunkHeader()
{
    const u32 start = Pos;
    B3dOpenChunk chunk;
    u8 header[8];
    if (!readBytes(header, 8))
        return false;
    std::memcpy(chunk.Tag, header, 4);
    const s32 contentLength = static_cast<s32>(core::le32(header + 4));
    // Summed in 64 bits, because a length near the top of the 32-bit range would overflow here.
    const s64 end = s64(start) + 8 + s64(contentLength);
    s64 limit = s64(Data.size());
    // A child has to end within its parent, and the outermost chunk within the file. As each
    // parent was checked the same way, every open chunk lies inside the data.
    if (!B3dChunkStack.empty()) {
        const B3dOpenChunk& parent = B3dChunkStack.getLast();
        limit = s64(parent.Start) + s64(parent.Length);
    }
    if (contentLength < 0 || end > limit) {
        os::Printer::log("B3dMeshLoader: chunk reaches past its parent or the file", B3dFile->getFileName(), ELL_ERROR);
        return false;
    }
    chunk.Length = contentLength + 8;
    chunk.Start = static_cast<s32>(start);
    B3dChunkStack.push_back(chunk);
    return true;
}

// Needs an open chunk. Each reader loops on this, so an empty chunk runs no round, and a record
// that runs past the chunk's end stops the loop as well.
bool CB3DMeshFileLoader::insideChunk() const
{
    const B3dOpenChunk& chunk = B3dChunkStack.getLast();
    return s64(chunk.Start) + s64(chunk.Length) > s64(Pos);
}

void CB3DMeshFileLoader::skipChunk(const c8* message)
{
    os::Printer::log(message, ELL_INFORMATION);
    const B3dOpenChunk& chunk = B3dChunkStack.getLast();
    // Jumps to the chunk's end wherever the cursor stands. This has to come before popChunk, which
    // takes away the entry the end is worked out from.
    Pos = static_cast<u32>(chunk.Start + chunk.Length);
    popChunk();
}

// Accepts -1 for no brush, or a brush already read. A brush chunk placed after the mesh that uses
// it therefore fails the load.
bool CB3DMeshFileLoader::checkBrush(s32 id)
{
    if (id == -1 || (id >= 0 && static_cast<u32>(id) < B3dMaterials.size()))
        return true;
    os::Printer::log("B3dMeshLoader: brush id out of range", B3dFile->getFileName(), ELL_ERROR);
    return false;
}

// Checks the signature, opens the outermost chunk and hands each chunk in it to its reader.
// Unknown chunks are skipped by their length, so extra data does not stop a file from loading.
bool CB3DMeshFileLoader::load()
{
    B3dChunkStack.clear();
    B3dNormalsInFile = false;

    if (Data.size() < 8 || std::memcmp(Data.data(), "BB3D", 4) != 0) {
        os::Printer::log("File is not a b3d file. Loading failed (No header found)", B3dFile->getFileName(), ELL_ERROR);
        return false;
    }
    // The stack is empty here, so this chunk is measured against the file size.
    if (!readChunkHeader())
        return false;
    s32 version;
    // The number is read to bring the cursor to the first inner chunk; no version is refused.
    if (!readInt(version))
        return false;

    while (insideChunk()) {
        if (!readChunkHeader())
            return false;
        const c8* tag = B3dChunkStack.getLast().Tag;
        bool ok = true;
        if (std::memcmp(tag, "TEXS", 4) == 0)
            ok = readChunkTEXS();
        else if (std::memcmp(tag, "BRUS", 4) == 0)
            ok = readChunkBRUS();
        else if (std::memcmp(tag, "NODE", 4) == 0)
            ok = readChunkNODE(nullptr);
        else
            skipChunk("Unknown chunk found in mesh base - skipping");
        if (!ok)
            return false;
    }
    // Also removes the outermost chunk, which the loop leaves open on the stack.
    clearTables();
    return true;
}

// Makes a joint from the node's name and transformation, then reads its inner chunks, calling
// itself for child nodes. A null parent makes a root joint.
bool CB3DMeshFileLoader::readChunkNODE(ISkinnedMesh::SJoint* inJoint)
{
    // 256 nested nodes pass and the 257th is refused. The count goes down again only when a node
    // has been read completely.
    if (++NodeDepth > MAX_NODE_DEPTH) {
        os::Printer::log("B3dMeshLoader: nodes nested too deep", B3dFile->getFileName(), ELL_ERROR);
        return false;
    }
    core::stringc name;
    f32 position[3], scale[3], rotation[4];
    if (!readString(name) || !readFloats(position, 3) || !readFloats(scale, 3) || !readFloats(rotation, 4))
        return false;

    ISkinnedMesh::SJoint* joint = B3dMesh->createJoint(inJoint);
    joint->Name = name;
    joint->AnimatedPosition.set(position[0], position[1], position[2]);
    joint->AnimatedScale.set(scale[0], scale[1], scale[2]);
    // The file stores w first, while the quaternion takes x, y, z, w.
    joint->AnimatedRotation.set(rotation[1], rotation[2], rotation[3], rotation[0]);

    core::matrix4 translation;
    translation.setTranslation(joint->AnimatedPosition);
    core::matrix4 rotationMatrix(core::matrix4::EM4CONST_NOTHING);
    joint->AnimatedRotation.getMatrixTransposed(rotationMatrix);
    core::matrix4 scaleMatrix;
    scaleMatrix.setScale(joint->AnimatedScale);
    // Scale acts on a point first, then rotation, then translation.
    joint->LocalMatrix = translation * rotationMatrix * scaleMatrix;
    // Needed right away: vertex chunks inside this node are transformed with it, and child nodes
    // multiply their own matrix onto it. The parent's is ready because its reader set it before
    // going into its children.
    joint->GlobalMatrix = inJoint ? inJoint->GlobalMatrix * joint->LocalMatrix : joint->LocalMatrix;

    while (insideChunk()) {
        if (!readChunkHeader())
            return false;
        // Points into the chunk stack, which the readers below push to and pop from, so it must
        // not be used after one of them has run.
        const c8* tag = B3dChunkStack.getLast().Tag;
        bool ok = true;
        if (std::memcmp(tag, "NODE", 4) == 0)
            ok = readChunkNODE(joint);
        else if (std::memcmp(tag, "MESH", 4) == 0)
            ok = readChunkMESH(joint);
        else if (std::memcmp(tag, "BONE", 4) == 0)
            ok = readChunkBONE(joint);
        else if (std::memcmp(tag, "KEYS", 4) == 0)
            ok = readChunkKEYS(joint);
        else if (std::memcmp(tag, "ANIM", 4) == 0)
            ok = readChunkANIM();
        else
            skipChunk("Unknown chunk found in node chunk - skipping");
        if (!ok)
            return false;
    }
    --NodeDepth;
    popChunk();
    return true;
}

// Reads the vertices and triangles of one node. Every triangle chunk gets a mesh buffer of its
// own, starting with the mesh's brush, which the triangle chunk's own brush may replace.
bool CB3DMeshFileLoader::readChunkMESH(ISkinnedMesh::SJoint* inJoint)
{
    s32 brushID;
    if (!readInt(brushID) || !checkBrush(brushID))
        return false;
    // Belongs to one mesh: normals found in an earlier mesh must not keep this one from getting
    // computed ones.
    B3dNormalsInFile = false;
    // Triangle ids count from the mesh's own first vertex. With 100 vertices in the table already,
    // id 5 means entry 105.
    const s32 vertexStart = static_cast<s32>(B3dBaseVertices.size());

    while (insideChunk()) {
        if (!readChunkHeader())
            return false;
        const c8* tag = B3dChunkStack.getLast().Tag;
        if (std::memcmp(tag, "VRTS", 4) == 0) {
            if (!readChunkVRTS(inJoint))
                return false;
        } else if (std::memcmp(tag, "TRIS", 4) == 0) {
            SSkinMeshBuffer* buffer = B3dMesh->createBuffer();
            if (brushID != -1) {
                // Textures are loaded into the brush before its material is copied, so that the
                // copy carries them.
                loadTextures(B3dMaterials[static_cast<u32>(brushID)]);
                buffer->Material = B3dMaterials[static_cast<u32>(brushID)].Material;
            }
            const u32 bufferIndex = B3dMesh->getMeshBufferCount() - 1;
            if (!readChunkTRIS(buffer, bufferIndex, vertexStart))
                return false;
            // Has to follow its triangle chunk directly, because it uses the source range that
            // readChunkTRIS has just left behind.
            if (!B3dNormalsInFile)
                computeNormals(buffer, bufferIndex, vertexStart);
        } else {
            skipChunk("Unknown chunk found in mesh - skipping");
        }
    }
    popChunk();
    return true;
}

namespace
{

//! Each vertex's normal: the sum of its faces' unit normals, made unit.
template <class TVertex>
void accumulateNormals(TVertex* vertices, u32 vertexCount, const u16* indices, u32 indexCount)
{
    // One or two indices left over at the end form no triangle and are passed over.
    for (u32 i = 0; i + 2 < indexCount; i += 3) {
        TVertex& a = vertices[indices[i]];
        TVertex& b = vertices[indices[i + 1]];
        TVertex& c = vertices[indices[i + 2]];
        // The order sets the side the normal points to: a = (0,0,0), b = (1,0,0), c = (0,1,0) give
        // (0,0,-1).
        core::vector3df n = (c.Position - a.Position).crossProduct(b.Position - a.Position);
        const f32 lengthSq = n.getLengthSQ();
        // A triangle without area has a zero cross product. Skipping the division keeps NaN out of
        // the sums, and the face adds nothing.
        if (lengthSq != 0.f)
            n /= std::sqrt(lengthSq);
        a.Normal += n;
        b.Normal += n;
        c.Normal += n;
    }
    for (u32 i = 0; i < vertexCount; ++i) {
        core::vector3df& n = vertices[i].Normal;
        // A vertex with no usable face keeps its zero normal.
        if (n.getLengthSQ() != 0.f)
            n.normalize();
    }
}

} // namespace

// Computes the normals in the buffer's active vertex array and writes them back to the file table.
// A later triangle chunk that copies the same vertex then starts from this normal and adds its own
// faces to it.
void CB3DMeshFileLoader::computeNormals(SSkinMeshBuffer* buffer, u32 bufferIndex, s32 vertexStart)
{
    const u32 vertexCount = buffer->getVertexCount();
    const u16* indices = buffer->Indices.const_pointer();
    const u32 indexCount = buffer->Indices.size();
    if (buffer->VertexType == video::EVT_2TCOORDS)
        accumulateNormals(buffer->Vertices_2TCoords.pointer(), vertexCount, indices, indexCount);
    else if (buffer->VertexType == video::EVT_TANGENTS)
        accumulateNormals(buffer->Vertices_Tangents.pointer(), vertexCount, indices, indexCount);
    else
        accumulateNormals(buffer->Vertices_Standard.pointer(), vertexCount, indices, indexCount);
    // Back into the file's vertex table through the links (buffer vertex i
    // is not file vertex vertexStart + i once triangles share or skip
    // vertices), over the file vertices the buffer was copied from.
    const u32 first = std::max(static_cast<u32>(vertexStart), B3dSourceFirst);
    // Checking the buffer id leaves out vertices in the range that belong to other buffers. After
    // a chunk without triangles the range is empty and nothing is copied.
    for (u32 k = first; k < B3dSourceEnd; ++k) {
        if (B3dBufferLinks[k] == static_cast<s32>(bufferIndex) && B3dVertexLinks[k] >= 0)
            B3dBaseVertices[k].Normal = buffer->getVertex(static_cast<u32>(B3dVertexLinks[k]))->Normal;
    }
}

// Appends the chunk's vertices to the file table, already moved by the node's global matrix. Flag
// 1 says that normals are stored and flag 2 that colours are.
bool CB3DMeshFileLoader::readChunkVRTS(ISkinnedMesh::SJoint* inJoint)
{
    s32 flags, setCount, setSize;
    if (!readInt(flags) || !readInt(setCount) || !readInt(setSize))
        return false;
    // These limits are the size of the sets array below, which the loops fill without a further
    // check.
    if (setCount > 2 || setSize > 3 || setCount < 0 || setSize < 0) {
        os::Printer::log("tex_coord_sets or tex_coord_set_size too big", B3dFile->getFileName(), ELL_ERROR);
        return false;
    }
    // Four-byte values per vertex. Flags 3 with one set of two coordinates give 3 + 3 + 4 + 2 =
    // 12, or 48 bytes. The position alone makes it at least 3, so the division below is never by
    // zero.
    const u32 words = 3 + ((flags & 1) ? 3 : 0) + ((flags & 2) ? 4 : 0) + u32(setCount * setSize);
    // An upper estimate: the chunk length still includes the header and the three counts.
    const u32 room = B3dBaseVertices.size() + u32(B3dChunkStack.getLast().Length / 4) / words + 1;
    // The three tables run in parallel, one entry per file vertex, and must grow together.
    B3dBaseVertices.reallocate(room);
    B3dVertexLinks.reallocate(room);
    B3dBufferLinks.reallocate(room);

    // The colour of vertices without one, worked out once.
    const video::SColor white = colorOf(1.f, 1.f, 1.f, 1.f);
    while (insideChunk()) {
        f32 position[3];
        f32 normal[3] = {0.f, 0.f, 0.f};
        f32 color[4] = {1.f, 1.f, 1.f, 1.f};
        f32 sets[2][3] = {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
        if (flags & 1)
            B3dNormalsInFile = true;
        if (Pos <= Data.size() && u64(words) * 4 <= Data.size() - Pos) {
            // The whole record is there: its fields straight from the bytes.
            const u8* in = Data.data() + Pos;
            for (u32 k = 0; k < 3; ++k, in += 4)
                position[k] = core::lef32(in);
            if (flags & 1)
                for (u32 k = 0; k < 3; ++k, in += 4)
                    normal[k] = core::lef32(in);
            if (flags & 2)
                for (u32 k = 0; k < 4; ++k, in += 4)
                    color[k] = core::lef32(in);
            if (setCount == 1 && setSize == 2) {
                // The usual single pair of texture coordinates.
                sets[0][0] = core::lef32(in);
                sets[0][1] = core::lef32(in + 4);
            } else {
                for (s32 s = 0; s < setCount; ++s)
                    for (s32 k = 0; k < setSize; ++k, in += 4)
                        sets[s][k] = core::lef32(in);
            }
            // Moves by the full record, as the branch for a single pair does not advance its own
            // pointer.
            Pos += 4 * words;
        } else {
            // Fewer bytes remain than one record needs, so the checked reads run up to the cut and
            // report it.
            if (!readFloats(position, 3))
                return false;
            if ((flags & 1) && !readFloats(normal, 3))
                return false;
            if ((flags & 2) && !readFloats(color, 4))
                return false;
            for (s32 s = 0; s < setCount; ++s)
                if (!readFloats(sets[s], u32(setSize)))
                    return false;
        }

        // Sets of one value give no usable pair and leave zero; of three values the third is
        // dropped.
        const core::vector2df tcoords =
            setCount >= 1 && setSize >= 2 ? core::vector2df(sets[0][0], sets[0][1]) : core::vector2df(0.f, 0.f);
        const core::vector2df tcoords2 =
            setCount >= 2 && setSize >= 2 ? core::vector2df(sets[1][0], sets[1][1]) : core::vector2df(0.f, 0.f);

        core::vector3df pos(position[0], position[1], position[2]);
        core::vector3df norm(normal[0], normal[1], normal[2]);
        // Positions take the whole matrix, while normals are directions and are only turned, not
        // moved.
        inJoint->GlobalMatrix.transformVect(pos);
        inJoint->GlobalMatrix.rotateVect(norm);

        B3dBaseVertices.push_back(video::S3DVertex2TCoords(
            pos, norm, (flags & 2) ? colorOf(color[0], color[1], color[2], color[3]) : white, tcoords, tcoords2));
        // -1 marks a vertex that no buffer has copied yet; readChunkTRIS fills in both links.
        B3dVertexLinks.push_back(-1);
        B3dBufferLinks.push_back(-1);
    }
    popChunk();
    return true;
}

// Copies the file vertices that the triangles name into the buffer, each one once, and adds
// indices to the copies. The links it records are what addWeight and computeNormals rely on.
bool CB3DMeshFileLoader::readChunkTRIS(SSkinMeshBuffer* meshBuffer, u32 meshBufferID, s32 vertices_Start)
{
    s32 triangleBrushID;
    if (!readInt(triangleBrushID) || !checkBrush(triangleBrushID))
        return false;
    SB3dMaterial* brush = nullptr;
    if (triangleBrushID != -1) {
        brush = &B3dMaterials[static_cast<u32>(triangleBrushID)];
        loadTextures(*brush);
        // Replaces the material the mesh's brush gave. With id -1 that material stays.
        meshBuffer->Material = brush->Material;
    }
    // Room for every id of the chunk as an index, and as a new vertex.
    const u32 ids = u32(B3dChunkStack.getLast().Length / 4) + 1;
    // Room made once for the worst case, in which every id names a new vertex, spares repeated
    // growing in the loop.
    meshBuffer->Indices.reallocate(meshBuffer->Indices.size() + ids);
    const u32 vertexRoom = meshBuffer->getVertexCount() + ids;
    if (meshBuffer->VertexType == video::EVT_STANDARD)
        meshBuffer->Vertices_Standard.reallocate(vertexRoom);
    else if (meshBuffer->VertexType == video::EVT_2TCOORDS)
        meshBuffer->Vertices_2TCoords.reallocate(vertexRoom);

    // What the brush does to every vertex, worked out once.
    const bool brushAlpha = brush != nullptr;
    // Without a brush of its own the chunk leaves vertex alpha and texture coordinates as they
    // were read.
    const u32 alpha = brush ? static_cast<u32>(core::sat_cast<s32>(brush->Alpha * 255.0f)) & 0xff : 255;
    const SB3dTexture* scaled =
        brush && brush->Textures[0] != -1 ? &B3dTextures[static_cast<u32>(brush->Textures[0])] : nullptr;

    u32 vertexCount = meshBuffer->getVertexCount();
    u32 firstSource = ~0u;
    u32 endSource = 0;
    const u32 fileVertices = B3dVertexLinks.size();
    // These raw pointers stay valid because the link tables do not grow while triangles are read.
    s32* vertexLinks = B3dVertexLinks.pointer();
    s32* bufferLinks = B3dBufferLinks.pointer();
    const s32 bufferID = static_cast<s32>(meshBufferID);
    bool showVertexWarning = false;
    while (insideChunk()) {
        s32 ids[3];
        if (Pos <= Data.size() && Data.size() - Pos >= 12) {
            for (u32 k = 0; k < 3; ++k)
                ids[k] = static_cast<s32>(core::le32(Data.data() + Pos + 4 * k));
            Pos += 12;
        } else {
            for (s32& id : ids)
                if (!readInt(id))
                    return false;
        }
        for (s32& id : ids) {
            // The sum is made in 64 bits, so extreme ids in the file cannot overflow before the
            // range check.
            const s64 index = s64(id) + s64(vertices_Start);
            if (index < 0 || index >= s64(fileVertices)) {
                os::Printer::log("Illegal vertex index found", B3dFile->getFileName(), ELL_ERROR);
                return false;
            }
            // From here on the id is an index into the file table, which the index loop below
            // depends on.
            id = static_cast<s32>(index);
            const u32 v = static_cast<u32>(index);
            // Already copied: a link to this buffer is simply used again. A link to another buffer
            // is dropped and the vertex copied anew, so weights and written-back normals reach
            // just the newer copy.
            if (vertexLinks[v] != -1) {
                if (bufferLinks[v] == bufferID)
                    continue;
                vertexLinks[v] = -1;
                bufferLinks[v] = -1;
                showVertexWarning = true;
            }
            // Indices have 16 bits, so 65535 is the last vertex they can name.
            if (vertexCount >= 65536) {
                os::Printer::log("B3dMeshLoader: more vertices in one buffer than 16-bit indices reach",
                                 B3dFile->getFileName(), ELL_ERROR);
                return false;
            }
            // The vertex is finished before it is added: the brush's alpha
            // and texture scale apply to the buffer's copy only.
            video::S3DVertex2TCoords vertex = B3dBaseVertices[v];
            // Only a fully opaque vertex takes the brush's alpha; one with its own transparency
            // keeps it.
            if (brushAlpha && vertex.Color.getAlpha() == 255)
                vertex.Color.setAlpha(alpha);
            // Only the first texture's scale is used, and only on the first set: a scale of 2
            // turns U 0.5 into 1.
            if (scaled) {
                vertex.TCoords.X *= scaled->ScaleU;
                vertex.TCoords.Y *= scaled->ScaleV;
            }
            // The buffer starts with the plain vertex type and changes over at the first vertex
            // with a second set other than zero. The new array needs its room made again.
            if (meshBuffer->VertexType == video::EVT_STANDARD &&
                (vertex.TCoords2.X != 0.f || vertex.TCoords2.Y != 0.f)) {
                meshBuffer->MoveTo_2TCoords();
                meshBuffer->Vertices_2TCoords.reallocate(vertexRoom);
            }
            if (meshBuffer->VertexType == video::EVT_2TCOORDS)
                meshBuffer->Vertices_2TCoords.push_back(vertex);
            else
                meshBuffer->Vertices_Standard.push_back(vertex);
            // The vertex was just added at the old count, so that count is its index.
            vertexLinks[v] = static_cast<s32>(vertexCount++);
            bufferLinks[v] = bufferID;
            firstSource = std::min(firstSource, v);
            endSource = std::max(endSource, v + 1);
        }
        // Runs after all three ids are resolved, so each one has a link into this buffer.
        for (s32 id : ids)
            meshBuffer->Indices.push_back(static_cast<u16>(vertexLinks[static_cast<u32>(id)]));
    }
    // Left for computeNormals, which then walks this range instead of the whole table. Without
    // triangles the start lies above the end.
    B3dSourceFirst = firstSource;
    B3dSourceEnd = endSource;
    popChunk();
    if (showVertexWarning)
        os::Printer::log("B3dMeshLoader: Warning, different meshbuffers linking to the same vertex, this will cause "
                         "problems with animated meshes",
                         ELL_INFORMATION);
    return true;
}

// Adds one weight to the joint, translating a file vertex into buffer and vertex number through
// the links. The id counts from the first vertex of the file, with no offset for the mesh.
bool CB3DMeshFileLoader::addWeight(ISkinnedMesh::SJoint* joint, s32 globalVertexID, f32 strength)
{
    if (globalVertexID < 0 || static_cast<u32>(globalVertexID) >= B3dVertexLinks.size()) {
        os::Printer::log("B3dMeshLoader: bone weight on a vertex outside the file's vertices", B3dFile->getFileName(),
                         ELL_ERROR);
        return false;
    }
    ISkinnedMesh::SWeight weight;
    weight.Strength = strength;
    weight.StaticPosition.set(0.f, 0.f, 0.f);
    weight.StaticNormal.set(0.f, 0.f, 0.f);
    const u32 v = static_cast<u32>(globalVertexID);
    if (B3dVertexLinks[v] == -1) {
        os::Printer::log("B3dMeshLoader: Weight has bad vertex id (no link to meshbuffer index found)",
                         ELL_INFORMATION);
        weight.VertexId = 0;
        weight.BufferId = 0;
    } else {
        weight.VertexId = static_cast<u32>(B3dVertexLinks[v]);
        weight.BufferId = static_cast<u16>(B3dBufferLinks[v]);
    }
    joint->Weights.push_back(weight);
    return true;
}

bool CB3DMeshFileLoader::readChunkBONE(ISkinnedMesh::SJoint* inJoint)
{
    const B3dOpenChunk& chunk = B3dChunkStack.getLast();
    // Length includes the eight header bytes, so a bone without weights stops here and stays a
    // plain joint.
    if (chunk.Length > 8) {
        // The weights lying whole inside the chunk (which lies inside the
        // file) straight from the bytes, with room made for them first; a
        // cut one at its end takes the checked reads.
        const u32 whole = static_cast<u32>((s64(chunk.Start) + s64(chunk.Length) - s64(Pos)) / 8);
        inJoint->Weights.reallocate(inJoint->Weights.size() + whole);
        const u8* in = Data.data() + Pos;
        for (u32 i = 0; i < whole; ++i, in += 8)
            if (!addWeight(inJoint, static_cast<s32>(core::le32(in)), core::lef32(in + 4)))
                return false;
        Pos += 8 * whole;
        while (insideChunk()) {
            s32 globalVertexID;
            f32 strength;
            if (!readInt(globalVertexID) || !readFloats(&strength, 1) || !addWeight(inJoint, globalVertexID, strength))
                return false;
        }
    }
    popChunk();
    return true;
}

// Reads animation keys. Flag 1 stands for positions, 2 for scales and 4 for rotations; each kind
// goes into its own list under the same frame number.
bool CB3DMeshFileLoader::readChunkKEYS(ISkinnedMesh::SJoint* inJoint)
{
    s32 flags;
    if (!readInt(flags))
        return false;
    // Room for the keys the rest of the chunk holds.
    const B3dOpenChunk& chunk = B3dChunkStack.getLast();
    const s64 left = s64(chunk.Start) + s64(chunk.Length) - s64(Pos);
    // With all three flags a key takes 4 + 12 + 12 + 16 = 44 bytes. The frame number alone makes
    // it at least 4, so it can be divided by.
    const s64 keySize = 4 + ((flags & 1) ? 12 : 0) + ((flags & 2) ? 12 : 0) + ((flags & 4) ? 16 : 0);
    // The smaller of the chunk's rest and the file's rest, so the reserved room stays within what
    // the data can hold.
    const s64 fit = std::min<s64>(left, s64(Data.size()) - s64(Pos));
    if (inJoint && fit > 0) {
        const u32 keys = static_cast<u32>(fit / keySize);
        if (flags & 1)
            inJoint->PositionKeys.reallocate(inJoint->PositionKeys.size() + keys);
        if (flags & 2)
            inJoint->ScaleKeys.reallocate(inJoint->ScaleKeys.size() + keys);
        if (flags & 4)
            inJoint->RotationKeys.reallocate(inJoint->RotationKeys.size() + keys);
    }

    while (insideChunk()) {
        s32 frame;
        f32 position[3], scale[3], rotation[4];
        if (Pos <= Data.size() && keySize <= s64(Data.size() - Pos)) {
            // The whole key is there: read in place.
            const u8* in = Data.data() + Pos;
            frame = static_cast<s32>(core::le32(in));
            in += 4;
            // Moves the shared pointer on with every value, so the calls must keep the file's
            // order: position, scale, rotation.
            const auto take = [&in](f32* out, u32 count) {
                for (u32 k = 0; k < count; ++k, in += 4)
                    out[k] = core::lef32(in);
            };
            if (flags & 1)
                take(position, 3);
            if (flags & 2)
                take(scale, 3);
            if (flags & 4)
                take(rotation, 4);
            Pos += static_cast<u32>(keySize);
        } else if (!readInt(frame) || ((flags & 1) && !readFloats(position, 3)) ||
                   ((flags & 2) && !readFloats(scale, 3)) || ((flags & 4) && !readFloats(rotation, 4))) {
            return false;
        }
        // Into the tables made room for above, without the mesh's create
        // calls (a default key written and then overwritten).
        const f32 at = static_cast<f32>(frame);
        // Only arrays whose flag is set have been filled, so each list is guarded by the same flag
        // as its read.
        if (flags & 1)
            inJoint->PositionKeys.push_back(
                ISkinnedMesh::SPositionKey{at, core::vector3df(position[0], position[1], position[2])});
        if (flags & 2)
            inJoint->ScaleKeys.push_back(ISkinnedMesh::SScaleKey{at, core::vector3df(scale[0], scale[1], scale[2])});
        // As with the node's own rotation, w comes first in the file and last in the constructor.
        if (flags & 4)
            inJoint->RotationKeys.push_back(
                ISkinnedMesh::SRotationKey{at, core::quaternion(rotation[1], rotation[2], rotation[3], rotation[0])});
    }
    popChunk();
    return true;
}

// Steps over the three values without passing them to the mesh, but a file that ends among them
// still fails.
bool CB3DMeshFileLoader::readChunkANIM()
{
    s32 flags, frames;
    f32 fps;
    if (!readInt(flags) || !readInt(frames) || !readFloats(&fps, 1))
        return false;
    popChunk();
    return true;
}

// Brushes name a texture by its position in this table, so entries are kept in file order,
// including those with an empty name.
bool CB3DMeshFileLoader::readChunkTEXS()
{
    while (insideChunk()) {
        SB3dTexture texture;
        core::stringc name;
        if (!readString(name))
            return false;
        // The stored name is turned into a path relative to the model, so textures are looked for
        // beside it.
        texture.FileName = textureBesideModel(B3dFile->getFileName(), name);
        f32 values[5];
        if (!readInt(texture.Flags) || !readInt(texture.Blend) || !readFloats(values, 5))
            return false;
        texture.PositionU = values[0];
        texture.PositionV = values[1];
        texture.ScaleU = values[2];
        texture.ScaleV = values[3];
        texture.Rotation = values[4];
        B3dTextures.push_back(texture);
    }
    popChunk();
    return true;
}

// Turns each brush into a finished material except for its textures, which loadTextures adds when
// a mesh uses the brush. The texture count at the start holds for every brush in the chunk.
bool CB3DMeshFileLoader::readChunkBRUS()
{
    s32 count;
    if (!readInt(count))
        return false;
    const u32 n = static_cast<u32>(count);
    // A brush keeps four ids at most. With a count of 6, four are kept and two are read and
    // dropped, so that the cursor lands on the next brush.
    const u32 kept = n > 4 ? 4 : n;
    const u32 extra = n > 4 ? n - 4 : 0;

    while (insideChunk()) {
        core::stringc name;
        if (!readString(name))
            return false;
        SB3dMaterial brush;
        f32 values[5];
        if (!readFloats(values, 5) || !readInt(brush.Blend) || !readInt(brush.EffectFlags))
            return false;
        brush.Red = values[0];
        brush.Green = values[1];
        brush.Blue = values[2];
        brush.Alpha = values[3];
        brush.Shininess = values[4];

        // The ids must fit what is left of the chunk before they are read.
        const B3dOpenChunk& chunk = B3dChunkStack.getLast();
        // A count of -1 has become 4294967295 by now; multiplied in 64 bits it stays huge and is
        // refused here instead of driving the loops below.
        if (u64(n) * 4 > u64(s64(chunk.Start) + chunk.Length - Pos)) {
            os::Printer::log("B3dMeshLoader: brush texture count larger than its chunk", B3dFile->getFileName(),
                             ELL_ERROR);
            return false;
        }
        for (u32 i = 0; i < kept; ++i) {
            s32 id;
            if (!readInt(id))
                return false;
            // Ids of textures not read so far become -1. The cast makes negative ids too large to
            // pass, so the later table lookups need to test only for -1.
            brush.Textures[i] = static_cast<u32>(id) < B3dTextures.size() ? id : -1;
        }
        for (u32 i = 0; i < extra; ++i) {
            s32 id;
            if (!readInt(id))
                return false;
            // Warns once per file; createMesh sets the flag again.
            if (B3dWarnExtraTextures && id != -1) {
                os::Printer::log("Too many textures used in one material", B3dFile->getFileName(), ELL_WARNING);
                B3dWarnExtraTextures = false;
            }
        }

        // A first texture with this flag changes places with the second, which matters because the
        // material type below depends on their order.
        if (brush.Textures[0] != -1 && (B3dTextures[u32(brush.Textures[0])].Flags & 0x10000)) {
            const s32 t = brush.Textures[0];
            brush.Textures[0] = brush.Textures[1];
            brush.Textures[1] = t;
        }
        // Closes gaps so that used slots come first, in their old order: -1, 5, -1, 7 becomes 5,
        // 7, -1, -1. With fewer than two kept ids it does nothing.
        for (s32 i = s32(kept) - 1; i > 0; --i)
            for (s32 j = i - 1; j < s32(kept) - 1; ++j)
                if (brush.Textures[j] == -1 && brush.Textures[j + 1] != -1) {
                    brush.Textures[j] = brush.Textures[j + 1];
                    brush.Textures[j + 1] = -1;
                }

        video::SMaterial& m = brush.Material;
        const SB3dTexture* first = brush.Textures[0] != -1 ? &B3dTextures[u32(brush.Textures[0])] : nullptr;
        const SB3dTexture* second = brush.Textures[1] != -1 ? &B3dTextures[u32(brush.Textures[1])] : nullptr;
        // The first matching case wins, so the order is a ranking: a second texture comes before
        // the first one's flags, and those before the brush's alpha. Two textures with alpha 0.5
        // give vertex alpha, not a light map.
        if (second && brush.Alpha != 1.f) {
            m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
            // Blended surfaces do not write depth, so that what is drawn behind them later is not
            // cut away.
            m.setFlag(video::EMF_ZWRITE_ENABLE, false);
        } else if (second) {
            m.setMaterialType(second->Blend == 5 ? video::EMT_LIGHTMAP_M2 : video::EMT_LIGHTMAP);
            m.setFlag(video::EMF_LIGHTING, false);
        } else if (first && (first->Flags & 0x2)) {
            m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
            m.setFlag(video::EMF_ZWRITE_ENABLE, false);
        } else if (first && (first->Flags & 0x4)) {
            // Alpha testing drops whole pixels instead of blending, so depth writing stays on.
            m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        } else if (first && (first->Flags & 0xC0)) {
            m.setMaterialType(video::EMT_SPHERE_MAP);
        } else if (brush.Alpha != 1.f) {
            m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
            m.setFlag(video::EMF_ZWRITE_ENABLE, false);
        } else {
            m.setMaterialType(video::EMT_SOLID);
        }

        const video::SColor diffuse = colorOf(brush.Red, brush.Green, brush.Blue, brush.Alpha);
        m.setDiffuseColor(diffuse);
        // Effect 1 shows the brush unlit, with white ambient; otherwise ambient follows the
        // diffuse colour.
        if (brush.EffectFlags & 1) {
            m.setAmbientColor(video::SColor(0xFFFFFFFF));
            m.setFlag(video::EMF_LIGHTING, false);
        } else {
            m.setAmbientColor(diffuse);
        }
        // Effect 4 gives flat shading, and effect 16 makes both sides of the faces visible.
        if (brush.EffectFlags & 4)
            m.setFlag(video::EMF_GOURAUD_SHADING, false);
        if (brush.EffectFlags & 16)
            m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        m.setShininess(brush.Shininess);
        // The position in this table is the id that mesh and triangle chunks use, so every brush
        // read must be added.
        B3dMaterials.push_back(brush);
    }
    popChunk();
    return true;
}

// Fills the brush's own material with its textures, so each later user of the brush copies them.
// Without a scene manager or driver it does nothing, and the mesh loads untextured.
void CB3DMeshFileLoader::loadTextures(SB3dMaterial& material) const
{
    video::IVideoDriver* driver = B3dSceneManager ? B3dSceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    // Both options belong to the driver and affect other loading too, so their values are saved
    // here and put back at the end.
    const bool always32 = driver->getOption(video::EDO_ALWAYS_32_BIT_TEXTURES);
    driver->setOption(video::EDO_ALWAYS_32_BIT_TEXTURES, true);
    const bool mipMaps = driver->getOption(video::EDO_CREATE_MIP_MAPS);

    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
        if (material.Textures[i] == -1)
            continue;
        const SB3dTexture& texture = B3dTextures[static_cast<u32>(material.Textures[i])];
        // A slot that already holds a texture is left alone, so calling this again for the same
        // brush does not load it twice.
        if (texture.FileName.empty() || material.Material.getTexture(i))
            continue;
        // Has to be set before getTexture, because mip maps are decided when the texture is
        // created.
        driver->setOption(video::EDO_CREATE_MIP_MAPS, (texture.Flags & 0x8) != 0);
        video::ITexture* loaded = driver->getTexture(texture.FileName.c_str());
        material.Material.setTexture(i, loaded);
        if (!loaded)
            continue;
        // Flags 0x10 and 0x20 clamp U and V. The wrap mode is set on the texture itself, so
        // everything that shares the texture sees it.
        if ((texture.Flags & 0x10) && loaded->getWrapU() != video::ETWM_CLAMP_TO_EDGE)
            loaded->setWrapU(video::ETWM_CLAMP_TO_EDGE);
        if ((texture.Flags & 0x20) && loaded->getWrapV() != video::ETWM_CLAMP_TO_EDGE)
            loaded->setWrapV(video::ETWM_CLAMP_TO_EDGE);
    }
    // No path leaves the function between saving and this point, so the options are put back even
    // when a texture fails to load.
    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);
    driver->setOption(video::EDO_ALWAYS_32_BIT_TEXTURES, always32);
}

} // namespace scene
} // namespace vdr
