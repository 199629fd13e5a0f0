// The Ogre loader's binary reading: header, chunks and the records they fill.

#include "COgreMeshFileLoader.h"

#include "IFileSystem.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// Chunk ids as readChunkData delivers them, after the reader has put their bytes in order. The
// 16-bit type matches the stored field.
enum : u16
{
    COGRE_HEADER = 0x1000,
    COGRE_MESH = 0x3000,
    COGRE_SUBMESH = 0x4000,
    COGRE_SUBMESH_OPERATION = 0x4010,
    COGRE_SUBMESH_BONE_ASSIGNMENT = 0x4100,
    COGRE_SUBMESH_TEXTURE_ALIAS = 0x4200,
    COGRE_GEOMETRY = 0x5000,
    COGRE_GEOMETRY_VERTEX_DECLARATION = 0x5100,
    COGRE_GEOMETRY_VERTEX_ELEMENT = 0x5110,
    COGRE_GEOMETRY_VERTEX_BUFFER = 0x5200,
    COGRE_GEOMETRY_VERTEX_BUFFER_DATA = 0x5210,
    COGRE_MESH_SKELETON_LINK = 0x6000,
    COGRE_MESH_BONE_ASSIGNMENT = 0x7000,
    COGRE_MESH_LOD = 0x8000,
    COGRE_MESH_BOUNDS = 0x9000,
    COGRE_MESH_SUBMESH_NAME_TABLE = 0xA000,
    COGRE_MESH_EDGE_LISTS = 0xB000
};

// Two bytes of id and four of length. The stored length includes these six.
const u32 CHUNK_HEADER = 6;

} // namespace

// Either pointer may be null. Those that are not are referenced until the destructor.
COgreMeshFileLoader::COgreMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver)
    : FileSystem(fs), Driver(driver)
{
    if (FileSystem)
        FileSystem->grab();
    if (Driver)
        Driver->grab();
}

COgreMeshFileLoader::~COgreMeshFileLoader()
{
    clearMeshes();
    if (FileSystem)
        FileSystem->drop();
    if (Driver)
        Driver->drop();
    if (BuildMesh)
        BuildMesh->drop();
}

bool COgreMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".mesh");
}

// The header is read through a local reader, so a file turned away there leaves the mesh records
// of the previous load in place. After that the member reader, BuildMesh and the records work
// together until the chunks are consumed.
IAnimatedMesh* COgreMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    loader::SByteReader in(file);
    // A file that stops before its header's line end, or right after it
    // (a mesh file holds at least its mesh chunk), is cut short.
    const auto cutShort = [file]() {
        os::Printer::log("Ogre mesh file cut short", file->getFileName(), ELL_ERROR);
        return nullptr;
    };
    u8 marker[2];
    if (!in.bytes(marker, 2))
        return cutShort();
    // The marker is the id 0x1000: bytes 00 10 mean low byte first, 10 00 high byte first.
    // Anything else is taken as another format and gives null without a log line.
    if (marker[0] == 0x00 && marker[1] == 0x10)
        SwapBytes = false;
    else if (marker[0] == 0x10 && marker[1] == 0x00)
        SwapBytes = true;
    else
        return nullptr;
    // Has to be set before the first number of several bytes is read; the marker itself was read
    // as plain bytes.
    in.BigEndian = SwapBytes;
    core::stringc version;
    if (!in.text(version, '\n'))
        return cutShort();
    VersionText = version;
    if (!(VersionText == "[MeshSerializer_v1.30]") && !(VersionText == "[MeshSerializer_v1.40]"))
        return nullptr;
    if (in.atEnd())
        return cutShort();

    clearMeshes();
    if (BuildMesh)
        BuildMesh->drop();
    BuildMesh = new (EMH_DEFAULT) SMesh();
    // The member reader carries on right after the version line, where the first chunk starts.
    In = std::move(in);
    // The folder and the materials must be ready before readChunk, which composes each mesh as
    // soon as it is read and looks both up on the way.
    setCurrentlyLoadingPath(file);
    loadMaterials(file);

    const bool ok = readChunk();
    // Lets go of the file's content, on success and on failure alike.
    In = loader::SByteReader();
    if (!ok) {
        os::Printer::log("Damaged Ogre mesh file", file->getFileName(), ELL_ERROR);
        // Also discards buffers composed before the damage was met, so no partial mesh gets out.
        BuildMesh->drop();
        BuildMesh = nullptr;
        clearMeshes();
        return nullptr;
    }
    loader::recalculateBoxes(BuildMesh);
    SMesh* mesh = BuildMesh;
    // Cleared so that neither the next load nor the destructor drops the mesh that is handed out.
    BuildMesh = nullptr;
    return loader::wrapMesh(mesh, EAMT_3DS);
}

bool COgreMeshFileLoader::readChunkData(ChunkData& data, u64 parentEnd)
{
    // Taken before the id, because the length counts from there. On success the reader stands
    // right behind the header, at the chunk's content.
    data.Start = In.pos();
    if (!In.u16v(data.Id) || !In.u32v(data.Length))
        return false;
    // With a parent ending at 100, a chunk at 90 may have a length of 10 but not 11. Since every
    // accepted chunk lies within its parent, and the outermost within the file, a child's end is
    // always a position inside the file.
    return data.Length >= CHUNK_HEADER && data.end() <= parentEnd;
}

bool COgreMeshFileLoader::readString(core::stringc& out)
{
    return In.text(out, '\n');
}

// Reads and composes one mesh chunk after another into the same BuildMesh. The first chunk with
// another id ends the loop with success, so what was composed before it is kept.
bool COgreMeshFileLoader::readChunk()
{
    while (!In.atEnd()) {
        ChunkData data;
        if (!readChunkData(data, In.size()))
            return false;
        if (data.Id != COGRE_MESH)
            break; // anything else ends the file's content
        MeshRecords.emplace_back();
        if (!readObjectChunk(data, MeshRecords.back()) || !composeObject(MeshRecords.back()))
            return false;
    }
    return true;
}

// Gathers the geometry and sub-meshes into the record without building anything. Composition waits
// until the chunk is done, so shared geometry may come before or after the sub-meshes that use it.
bool COgreMeshFileLoader::readObjectChunk(const ChunkData& data, OgreMesh& mesh)
{
    u8 skeletal = 0;
    if (!In.u8v(skeletal))
        return false;
    mesh.Skeletal = skeletal != 0;
    while (!In.atEnd() && In.pos() < data.end()) {
        ChunkData child;
        if (!readChunkData(child, data.end()))
            return false;
        switch (child.Id) {
        case COGRE_SUBMESH:
            mesh.SubMeshes.emplace_back();
            if (!readSubMesh(child, mesh.SubMeshes.back()))
                return false;
            break;
        case COGRE_GEOMETRY:
            if (!readGeometry(child, mesh.Geometry))
                return false;
            break;
        case COGRE_MESH_BOUNDS:
            if (!In.vec3(mesh.BoundsMin) || !In.vec3(mesh.BoundsMax) || !In.f32v(mesh.BoundsRadius))
                return false;
            break;
        case COGRE_MESH_SKELETON_LINK:
        case COGRE_MESH_BONE_ASSIGNMENT:
        case COGRE_MESH_LOD:
        case COGRE_MESH_SUBMESH_NAME_TABLE:
        case COGRE_MESH_EDGE_LISTS:
            // Skipped whole by its length; nothing of these chunks is recorded.
            In.seek(child.end());
            break;
        default:
            // Not part of a mesh: the top level sees it again and stops.
            In.seek(child.Start);
            return true;
        }
    }
    return true;
}

// Reads the fixed fields and indices, then the sub-mesh's own geometry if it does not share the
// mesh's, then the optional chunks.
bool COgreMeshFileLoader::readSubMesh(const ChunkData& data, OgreSubMesh& subMesh)
{
    u8 shared = 0, wide = 0;
    s32 indexCount = 0;
    if (!readString(subMesh.MaterialName) || !In.u8v(shared) || !In.s32v(indexCount) || !In.u8v(wide))
        return false;
    subMesh.UsesSharedVertices = shared != 0;
    subMesh.WideIndices = wide != 0;
    // Checked before the array is sized, so a wrong count cannot ask for more memory than the file
    // backs. 36 indices take 72 bytes, or 144 when wide. It also means that the reads in the loop
    // below cannot run out of data.
    if (indexCount < 0 || !In.has(u64(indexCount), wide ? 4 : 2) ||
        In.pos() + u64(indexCount) * (wide ? 4 : 2) > data.end())
        return false;
    subMesh.Indices.set_used(static_cast<u32>(indexCount));
    for (s32 i = 0; i < indexCount; ++i) {
        if (wide) {
            In.s32v(subMesh.Indices[i]);
        } else {
            u16 v = 0;
            In.u16v(v);
            subMesh.Indices[i] = v;
        }
    }
    // A sub-mesh with its own vertices must have another chunk directly after the indices; if the
    // data ends here, the load fails.
    if (!subMesh.UsesSharedVertices) {
        ChunkData child;
        if (!readChunkData(child, data.end()))
            return false;
        if (child.Id == COGRE_GEOMETRY && !readGeometry(child, subMesh.Geometry))
            return false;
    }
    while (In.pos() < data.end()) {
        ChunkData child;
        if (!readChunkData(child, data.end()))
            return false;
        switch (child.Id) {
        case COGRE_SUBMESH_OPERATION:
            if (!In.u16v(subMesh.Operation))
                return false;
            break;
        case COGRE_SUBMESH_BONE_ASSIGNMENT:
            In.seek(child.end());
            break;
        case COGRE_SUBMESH_TEXTURE_ALIAS: {
            OgreTextureAlias alias;
            if (!readString(alias.AliasName) || !readString(alias.TextureName))
                return false;
            subMesh.TextureAliases.push_back(alias);
        } break;
        default:
            // The enclosing mesh chunk reads this one next.
            In.seek(child.Start);
            return true;
        }
    }
    return true;
}

bool COgreMeshFileLoader::readGeometry(const ChunkData& data, OgreGeometry& geometry)
{
    // The count comes first because readVertexBuffer needs it for the size of its data. A negative
    // one would turn into a huge unsigned number there.
    if (!In.s32v(geometry.VertexCount) || geometry.VertexCount < 0)
        return false;
    while (In.pos() < data.end()) {
        ChunkData child;
        if (!readChunkData(child, data.end()))
            return false;
        if (child.Id == COGRE_GEOMETRY_VERTEX_DECLARATION) {
            if (!readVertexDeclaration(child, geometry))
                return false;
        } else if (child.Id == COGRE_GEOMETRY_VERTEX_BUFFER) {
            if (!readVertexBuffer(child, geometry))
                return false;
        } else {
            In.seek(child.end());
        }
    }
    return true;
}

bool COgreMeshFileLoader::readVertexDeclaration(const ChunkData& data, OgreGeometry& geometry)
{
    // Counts the texture coordinate elements of this declaration, starting again with each one.
    // composeObject looks at the count to choose between vertices with one and with two coordinate
    // pairs.
    TexCoordSets = 0;
    while (In.pos() < data.end()) {
        ChunkData child;
        if (!readChunkData(child, data.end()))
            return false;
        if (child.Id != COGRE_GEOMETRY_VERTEX_ELEMENT) {
            In.seek(child.end());
            continue;
        }
        OgreVertexElement e;
        if (!In.u16v(e.Source) || !In.u16v(e.Type) || !In.u16v(e.Semantic) || !In.u16v(e.Offset) || !In.u16v(e.Index))
            return false;
        // From bytes to floats, the unit in which fillVertices addresses the data: byte offset 12
        // becomes 3. The vertex size is converted likewise, 32 bytes becoming 8.
        e.Offset /= 4;
        if (e.Semantic == 7)
            ++TexCoordSets;
        geometry.Elements.push_back(e);
    }
    return true;
}

bool COgreMeshFileLoader::readVertexBuffer(const ChunkData& data, OgreGeometry& geometry)
{
    OgreVertexBuffer buffer;
    ChunkData child;
    if (!In.u16v(buffer.BindIndex) || !In.u16v(buffer.VertexSize) || !readChunkData(child, data.end()))
        return false;
    buffer.VertexSize /= 4;
    if (child.Id == COGRE_GEOMETRY_VERTEX_BUFFER_DATA) {
        // Both factors are at hand before any data is read: 8 floats for each of 24 vertices make
        // 192, or 768 bytes.
        const u64 count = u64(buffer.VertexSize) * u64(geometry.VertexCount);
        // The subtraction cannot go below zero, as an accepted chunk ends no earlier than its
        // header. Dividing the bytes, rather than multiplying the count, keeps clear of overflow,
        // and the check bounds the allocation that follows.
        if (count > (child.end() - In.pos()) / 4)
            return false; // more floats than the data chunk holds
        buffer.Data.resize(static_cast<size_t>(count));
        for (f32& f : buffer.Data)
            In.f32v(f);
    }
    geometry.Buffers.push_back(std::move(buffer));
    return true;
}

} // namespace scene
} // namespace vdr
