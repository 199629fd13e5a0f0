/*
 * Reads a Quake 3 level file and turns its records into three meshes. loadFile drives the work: it
 * checks the header, reads the lump directory, decodes each lump into its record array, and only
 * then builds textures and geometry from those arrays. The curved surface builders turn a face's
 * grid of control points into triangles, and they share the Bezier member as scratch space.
 * Positions and normals swap their second and third components on the way into a mesh. Entities
 * and shaders hold references to parsed groups, which have to be dropped separately from the plain
 * records.
 */
#include "CQ3LevelMesh.h"

#include "IFileSystem.h"
#include "IImage.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SMesh.h"
#include "os.h"
#include "vdrByteOrder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{

f32 leFloat(const u8* p)
{
    const u32 bits = core::le32(p);
    f32 value;
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

s32 leInt(const u8* p)
{
    return static_cast<s32>(core::le32(p));
}

//! A 64-byte name field, bounded whether or not it holds a NUL.
void readName(c8 (&name)[65], const u8* p)
{
    std::memcpy(name, p, 64);
    // The extra byte holds the terminator, so a name that fills its 64 bytes is kept whole.
    name[64] = 0;
}

} // namespace

CQ3LevelMesh::CQ3LevelMesh(io::IFileSystem* fs, ISceneManager* smgr)
    : Meshes{nullptr, nullptr, nullptr}, FileSystem(fs), SceneManager(smgr), Driver(nullptr), PatchTesselation(8),
      SkippedFaces(0)
{
    std::memset(Lumps, 0, sizeof(Lumps));
    // The control points start out as opaque black.
    for (S3DVertex2TCoords_64& v : Bezier.control)
        v.Color = video::SColorf(0.f, 0.f, 0.f, 1.f);
    if (FileSystem)
        FileSystem->grab();
    // The driver comes from the scene manager, so without one it stays null, and the destructor
    // tests for that.
    if (SceneManager)
        Driver = SceneManager->getVideoDriver();
    if (Driver)
        Driver->grab();
    InitShader();
}

CQ3LevelMesh::~CQ3LevelMesh()
{
    clearRecords();
    if (Driver)
        Driver->drop();
    if (FileSystem)
        FileSystem->drop();
    releaseMeshes();
    ReleaseShader();
    ReleaseEntity();
}

void CQ3LevelMesh::releaseMeshes()
{
    for (SMesh*& mesh : Meshes) {
        if (mesh)
            mesh->drop();
        // Clearing the slot makes a repeated call harmless: a failed load releases the meshes and
        // the destructor does so again.
        mesh = nullptr;
    }
}

IMesh* CQ3LevelMesh::getMesh(s32 frame, s32, s32, s32)
{
    // The frame picks one of three separate meshes, not a moment in an animation. A slot is null
    // until a load fills it and again after releaseMesh. The caller gets no reference of its own.
    if (frame < 0 || frame > 2)
        return nullptr;
    return Meshes[frame];
}

void CQ3LevelMesh::releaseMesh(s32 index)
{
    if (index < 0 || index > 2 || !Meshes[index])
        return;
    Meshes[index]->drop();
    Meshes[index] = nullptr;
}

const core::aabbox3df& CQ3LevelMesh::getBoundingBox() const
{
    // The box is returned by reference, so the fallback has to outlive the call. Only the first
    // mesh decides the result.
    static const core::aabbox3df zeroBox(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
    return Meshes[0] ? Meshes[0]->getBoundingBox() : zeroBox;
}

void CQ3LevelMesh::setBoundingBox(const core::aabbox3df& box)
{
    if (Meshes[0])
        Meshes[0]->setBoundingBox(box);
}

void CQ3LevelMesh::clearRecords()
{
    // Entities are left out because they own references that ReleaseEntity must drop first;
    // clearing them here would leak the groups.
    Textures.clear();
    Lightmaps.clear();
    Vertices.clear();
    Faces.clear();
    MeshVerts.clear();
    EffectNames.clear();
}

bool CQ3LevelMesh::loadFile(io::IReadFile* file, bool olderConstruction)
{
    if (!file)
        return false;

    LevelName = file->getFileName();
    // The old level is discarded before the new header is checked, so a failed reload leaves an
    // empty mesh, not the previous level.
    clearRecords();
    ReleaseEntity();
    releaseMeshes();

    u8 header[BSP_HEADER_SIZE];
    // The first 8 bytes are the tag "IBSP" and the version, which must be 46.
    if (file->read(header, 8) != 8 || std::memcmp(header, "IBSP", 4) != 0 || leInt(header + 4) != 46) {
        os::Printer::log("Could not load .bsp file, unknown header.", file->getFileName(), ELL_ERROR);
        return false;
    }
    if (file->read(header + 8, kMaxLumps * 8) != kMaxLumps * 8) {
        os::Printer::log("Could not load .bsp file, truncated lump directory.", file->getFileName(), ELL_ERROR);
        return false;
    }
    for (u32 i = 0; i < kMaxLumps; ++i) {
        // A directory entry is an offset followed by a length, 4 bytes each, after the 8-byte
        // header. Entry 2 therefore has its offset at byte 24 and its length at byte 28.
        Lumps[i].offset = leInt(header + 8 + i * 8);
        Lumps[i].length = leInt(header + 12 + i * 8);
    }
    // Created only after the header has passed, so the early returns above leave the three slots
    // null.
    for (SMesh*& mesh : Meshes)
        mesh = new (EMH_DEFAULT) SMesh();

    // The chain stops at the first lump that fails. The calls without a lump argument further down
    // are different overloads.
    const bool read = loadTextures(&Lumps[kTextures], file) && loadLightmaps(&Lumps[kLightmaps], file) &&
                      loadVerts(&Lumps[kVertices], file) && loadFaces(&Lumps[kFaces], file) &&
                      loadEntities(&Lumps[kEntities], file) && loadMeshVerts(&Lumps[kMeshVerts], file) &&
                      loadShaders(&Lumps[kShaders], file);
    if (!read) {
        os::Printer::log("Could not load .bsp file, a lump lies outside the file.", file->getFileName(), ELL_ERROR);
        // Undoes a partly finished load, so callers never see records from some lumps without the
        // rest.
        clearRecords();
        ReleaseEntity();
        releaseMeshes();
        return false;
    }

    PatchTesselation = 8;
    // The two paths run in opposite order: the older one builds geometry before its textures, the
    // newer one loads textures first.
    if (olderConstruction) {
        constructMesh();
        loadTextures();
        BufferSlots.clear();
    } else {
        loadTextures2();
        constructMesh2();
    }
    cleanMeshes();
    calcBoundingBoxes();
    return true;
}

bool CQ3LevelMesh::readLump(io::IReadFile* file, const tBSPLump& lump, u32 recordSize, core::array<u8>& bytes,
                            u32& count)
{
    count = 0;
    bytes.clear();
    const s64 fileSize = file->getSize();
    // The sum is formed in 64 bits, since an offset and a length near the 32-bit limit would
    // overflow and could appear to fit.
    if (lump.offset < 0 || lump.length < 0 || static_cast<s64>(lump.offset) + lump.length > fileSize)
        return false;
    // A trailing partial record is ignored: 150 bytes of 72-byte records give 2 records and a read
    // of 144 bytes. recordSize must not be zero.
    count = static_cast<u32>(lump.length) / recordSize;
    const u32 size = count * recordSize;
    // An empty lump is a success with no records, so a level may lack lightmaps, for instance.
    if (size == 0)
        return true;
    bytes.set_used(size);
    // On a failed seek or a short read the outputs are emptied, so half-read records are never
    // decoded.
    if (!file->seek(lump.offset) || file->read(bytes.pointer(), size) != static_cast<s32>(size)) {
        count = 0;
        bytes.clear();
        return false;
    }
    return true;
}

bool CQ3LevelMesh::loadTextures(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    if (!readLump(file, *l, BSP_TEXTURE_SIZE, bytes, count))
        return false;
    Textures.set_used(count);
    for (u32 i = 0; i < count; ++i) {
        const u8* p = bytes.const_pointer() + i * BSP_TEXTURE_SIZE;
        tBSPTexture& t = Textures[i];
        readName(t.strName, p);
        // The two integers follow the 64-byte name directly.
        t.flags = leInt(p + 64);
        t.contents = leInt(p + 68);
        os::Printer::log("Loaded texture", t.strName, ELL_INFORMATION);
    }
    return true;
}

bool CQ3LevelMesh::loadLightmaps(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    if (!readLump(file, *l, BSP_LIGHTMAP_SIZE, bytes, count))
        return false;
    Lightmaps.set_used(count);
    for (u32 i = 0; i < count; ++i)
        std::memcpy(Lightmaps[i].imageBits, bytes.const_pointer() + i * BSP_LIGHTMAP_SIZE, BSP_LIGHTMAP_SIZE);
    return true;
}

bool CQ3LevelMesh::loadVerts(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    if (!readLump(file, *l, BSP_VERTEX_SIZE, bytes, count))
        return false;
    Vertices.set_used(count);
    for (u32 i = 0; i < count; ++i) {
        const u8* p = bytes.const_pointer() + i * BSP_VERTEX_SIZE;
        tBSPVertex& v = Vertices[i];
        // Fields are picked by byte offset, not by copying the struct, so padding and host byte
        // order do not matter. Position is at 0, texture coordinates at 12, lightmap coordinates
        // at 20, normal at 28 and colour at 40.
        for (u32 k = 0; k < 3; ++k) {
            v.vPosition[k] = leFloat(p + k * 4);
            v.vNormal[k] = leFloat(p + 28 + k * 4);
        }
        for (u32 k = 0; k < 2; ++k) {
            v.vTextureCoord[k] = leFloat(p + 12 + k * 4);
            v.vLightmapCoord[k] = leFloat(p + 20 + k * 4);
        }
        std::memcpy(v.color, p + 40, 4);
    }
    return true;
}

bool CQ3LevelMesh::loadFaces(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    if (!readLump(file, *l, BSP_FACE_SIZE, bytes, count))
        return false;
    Faces.set_used(count);
    for (u32 i = 0; i < count; ++i) {
        const u8* p = bytes.const_pointer() + i * BSP_FACE_SIZE;
        tBSPFace& f = Faces[i];
        // Values are stored as read. The patch builders go through patchFace, which checks a
        // face's vertex range before they use it.
        f.textureID = leInt(p);
        f.effect = leInt(p + 4);
        f.type = leInt(p + 8);
        f.vertexIndex = leInt(p + 12);
        f.numOfVerts = leInt(p + 16);
        f.meshVertIndex = leInt(p + 20);
        f.numMeshVerts = leInt(p + 24);
        f.lightmapID = leInt(p + 28);
        f.lMapCorner[0] = leInt(p + 32);
        f.lMapCorner[1] = leInt(p + 36);
        // The lightmap placement and face vectors in between are not used.
        f.vNormal[0] = leFloat(p + 84);
        f.vNormal[1] = leFloat(p + 88);
        f.vNormal[2] = leFloat(p + 92);
        f.size[0] = leInt(p + 96);
        f.size[1] = leInt(p + 100);
    }
    return true;
}

bool CQ3LevelMesh::loadMeshVerts(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    if (!readLump(file, *l, BSP_MESHVERT_SIZE, bytes, count))
        return false;
    MeshVerts.set_used(count);
    for (u32 i = 0; i < count; ++i)
        MeshVerts[i] = leInt(bytes.const_pointer() + i * BSP_MESHVERT_SIZE);
    return true;
}

bool CQ3LevelMesh::loadShaders(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    // These records are read with the texture record size; just the leading name is used.
    if (!readLump(file, *l, BSP_TEXTURE_SIZE, bytes, count))
        return false;
    for (u32 i = 0; i < count; ++i) {
        tBSPTexture effect;
        readName(effect.strName, bytes.const_pointer() + i * BSP_TEXTURE_SIZE);
        // Names are added in lump order, one per record, so a position in the list matches the
        // record's position in the file.
        EffectNames.push_back(core::stringc(effect.strName));
        getShader(effect.strName, true);
    }
    return true;
}

bool CQ3LevelMesh::loadEntities(tBSPLump* l, io::IReadFile* file)
{
    core::array<u8> bytes;
    u32 count;
    // The lump is plain text, so the record size is 1 and count is its length in bytes. The length
    // is passed on, so no terminator is needed.
    if (!readLump(file, *l, 1, bytes, count))
        return false;
    parser_parse(bytes.const_pointer(), count, &CQ3LevelMesh::scriptcallback_entity);
    return true;
}

void CQ3LevelMesh::parser_parse(const void* data, u32 size, tParserCallback callback)
{
    // Wraps the member function pointer in a lambda, so one parser can feed either the entity or
    // the shader callback on this object.
    Parser.parse(static_cast<const c8*>(data), size,
                 [this, callback](quake3::SVarGroupList*& list) { (this->*callback)(list); });
}

void CQ3LevelMesh::scriptcallback_entity(quake3::SVarGroupList*& grouplist)
{
    // Only lists with exactly two groups are taken, because the entity's variables are read from
    // the second one.
    if (grouplist->groups.size() != 2)
        return;
    // The stored element keeps the pointer beyond the callback, so it needs its own reference,
    // which ReleaseEntity drops.
    grouplist->grab();

    quake3::SShader element;
    element.name = grouplist->groups[1].get("classname");
    // The id is the position at the time of adding, starting at 0.
    element.id = static_cast<s32>(Entity.size());
    element.groupList = grouplist;
    Entity.push_back(element);
}

void CQ3LevelMesh::scriptcallback_shader(quake3::SVarGroupList*& grouplist)
{
    // Both checks are needed before the name is read from the first variable of the first group.
    if (grouplist->groups.empty() || grouplist->groups[0].variables.empty())
        return;
    grouplist->grab();

    // Shaders are stored as pointers to heap objects, unlike entities, which are stored by value.
    quake3::SShader* element = new (EMH_DEFAULT) quake3::SShader();
    element->id = static_cast<s32>(Shaders.size());
    element->name = grouplist->groups[0].variables[0].name;
    element->groupList = grouplist;
    Shaders.push_back(element);
}

core::array<quake3::SShader>& CQ3LevelMesh::getEntityList()
{
    // Sorts the stored list itself, so after this call an entity's id need not match its position.
    Entity.sort();
    return Entity;
}

void CQ3LevelMesh::ReleaseEntity()
{
    // Drops the reference taken in scriptcallback_entity before the list forgets the pointers.
    for (u32 i = 0; i < Entity.size(); ++i)
        if (Entity[i].groupList)
            Entity[i].groupList->drop();
    Entity.clear();
}

void CQ3LevelMesh::copy(S3DVertex2TCoords_64* dest, const tBSPVertex* source, bool vertexColor) const
{
    // The file's third component becomes Y and its second becomes Z. The other vertex copy and
    // createCurvedSurface use the same swap, so flat and curved parts line up.
    dest->Pos.X = source->vPosition[0];
    dest->Pos.Y = source->vPosition[2];
    dest->Pos.Z = source->vPosition[1];

    dest->Normal.X = source->vNormal[0];
    dest->Normal.Y = source->vNormal[2];
    dest->Normal.Z = source->vNormal[1];
    const f64 lengthSq =
        dest->Normal.X * dest->Normal.X + dest->Normal.Y * dest->Normal.Y + dest->Normal.Z * dest->Normal.Z;
    // A zero normal stays zero instead of being divided by its length.
    if (lengthSq != 0.0) {
        const f32 scale = 1.f / std::sqrt(static_cast<f32>(lengthSq));
        dest->Normal.X *= scale;
        dest->Normal.Y *= scale;
        dest->Normal.Z *= scale;
    }

    dest->TCoords.X = source->vTextureCoord[0];
    dest->TCoords.Y = source->vTextureCoord[1];
    dest->TCoords2.X = source->vLightmapCoord[0];
    dest->TCoords2.Y = source->vLightmapCoord[1];

    if (vertexColor) {
        // Colours are brightened fourfold and capped: 40 becomes 160, while 100 would be 400 and
        // becomes 255. The result is scaled to 0..1.
        auto channel = [](u8 c) { return static_cast<f32>(std::min(4 * static_cast<s32>(c), 255)) / 255.f; };
        dest->Color = video::SColorf(channel(source->color[0]), channel(source->color[1]), channel(source->color[2]),
                                     channel(source->color[3]));
    } else {
        dest->Color = video::SColorf(1.f, 1.f, 1.f, 1.f);
    }
}

CQ3LevelMesh::S3DVertex2TCoords_64
CQ3LevelMesh::S3DVertex2TCoords_64::getInterpolated_quadratic(const S3DVertex2TCoords_64& v2,
                                                              const S3DVertex2TCoords_64& v3, f64 d) const
{
    // Weights for a quadratic Bezier curve with this vertex, v2 and v3 as control points. At d =
    // 0.25 they are 0.5625, 0.375 and 0.0625, which add up to 1. The curve starts at this vertex
    // and ends at v3, but in general only bends toward v2.
    const f64 inv = 1.0 - d;
    const f64 mul0 = inv * inv;
    const f64 mul1 = 2.0 * d * inv;
    const f64 mul2 = d * d;

    S3DVertex2TCoords_64 r;
    r.Pos = Pos * mul0 + v2.Pos * mul1 + v3.Pos * mul2;
    // The blended normal is not of unit length; copyto normalises it.
    r.Normal = Normal * mul0 + v2.Normal * mul1 + v3.Normal * mul2;
    r.TCoords = TCoords * mul0 + v2.TCoords * mul1 + v3.TCoords * mul2;
    r.TCoords2 = TCoords2 * mul0 + v2.TCoords2 * mul1 + v3.TCoords2 * mul2;

    f32 t = static_cast<f32>(d);
    // Rounding in tesselate can push d slightly above 1. The clamp keeps the colour weights from
    // going negative; positions use d as it is.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const f32 inv32 = 1.f - t;
    const f32 c0 = inv32 * inv32;
    const f32 c1 = 2.f * t * inv32;
    const f32 c2 = t * t;
    r.Color.r = Color.r * c0 + v2.Color.r * c1 + v3.Color.r * c2;
    r.Color.g = Color.g * c0 + v2.Color.g * c1 + v3.Color.g * c2;
    r.Color.b = Color.b * c0 + v2.Color.b * c1 + v3.Color.b * c2;
    r.Color.a = Color.a * c0 + v2.Color.a * c1 + v3.Color.a * c2;
    return r;
}

void CQ3LevelMesh::S3DVertex2TCoords_64::copyto(video::S3DVertex2TCoords& dest) const
{
    // Rounds to whole units, with halves going up: 2.5 becomes 3 and -2.5 becomes -2. The doubles
    // are kept until here so that rounding happens once, after both interpolations.
    dest.Position.X = std::floor(static_cast<f32>(Pos.X) + 0.5f);
    dest.Position.Y = std::floor(static_cast<f32>(Pos.Y) + 0.5f);
    dest.Position.Z = std::floor(static_cast<f32>(Pos.Z) + 0.5f);

    dest.Normal = core::vector3df(static_cast<f32>(Normal.X), static_cast<f32>(Normal.Y), static_cast<f32>(Normal.Z));
    const f32 length = dest.Normal.getLength();
    if (length != 0.f)
        dest.Normal /= length;

    auto channel = [](f32 c) { return static_cast<u32>(core::sat_cast<u32>(c * 255.f) & 0xFF); };
    // The target takes alpha first, while the source holds it last.
    dest.Color = video::SColor(channel(Color.a), channel(Color.r), channel(Color.g), channel(Color.b));

    dest.TCoords = core::vector2df(static_cast<f32>(TCoords.X), static_cast<f32>(TCoords.Y));
    dest.TCoords2 = core::vector2df(static_cast<f32>(TCoords2.X), static_cast<f32>(TCoords2.Y));
}

void CQ3LevelMesh::SBezier::tesselate(s32 level)
{
    // Needs a target buffer set by the caller; without one, or with a level below 1, nothing is
    // added.
    if (level < 1 || !target)
        return;
    const u32 L = static_cast<u32>(level);
    for (u32 k = 0; k < 3; ++k)
        column[k].set_used(L + 1);

    // The step is computed in single precision and then widened. For level 3 the last parameter is
    // about 1.00000003, not exactly 1.
    const f64 step = static_cast<f64>(1.f / static_cast<f32>(level));

    for (u32 i = 0; i <= L; ++i) {
        const f64 t = i * step;
        // First pass: each of the three columns of control points becomes a curve with L + 1
        // points. The second pass below interpolates across these three curves.
        for (u32 k = 0; k < 3; ++k)
            column[k][i] = control[k].getInterpolated_quadratic(control[k + 3], control[k + 6], t);
    }

    // Indices start from the vertices already present, so several pieces can be added to one
    // target in turn.
    const u32 base = target->Vertices.size();
    // A level of 8 adds 81 vertices and 384 indices.
    reserveMore(target->Vertices, (L + 1) * (L + 1));
    reserveMore(target->Indices, 6 * L * L);

    video::S3DVertex2TCoords v;
    for (u32 i = 0; i <= L; ++i) {
        for (u32 j = 0; j <= L; ++j) {
            column[0][i].getInterpolated_quadratic(column[1][i], column[2][i], j * step).copyto(v);
            target->Vertices.push_back(v);
        }
    }

    for (u32 i = 0; i < L; ++i) {
        for (u32 j = 0; j < L; ++j) {
            // The grid is square, so i may step along the inner direction here although it was the
            // outer one above. With L = 2, i = 1 and j = 0 the quad uses base + 1, + 2, + 4 and +
            // 5.
            const u32 a = base + i + j * (L + 1);
            const u32 b = a + L + 1;
            // Indices are 16 bits wide, so the caller has to limit the vertex count beforehand, as
            // createCurvedSurface2 does.
            target->Indices.push_back(static_cast<u16>(a));
            target->Indices.push_back(static_cast<u16>(b));
            target->Indices.push_back(static_cast<u16>(b + 1));
            target->Indices.push_back(static_cast<u16>(a));
            target->Indices.push_back(static_cast<u16>(b + 1));
            target->Indices.push_back(static_cast<u16>(a + 1));
        }
    }
}

const tBSPFace* CQ3LevelMesh::patchFace(s32 faceIndex) const
{
    if (faceIndex < 0 || static_cast<u32>(faceIndex) >= Faces.size())
        return nullptr;
    const tBSPFace& face = Faces[faceIndex];
    if (face.size[0] < 0 || face.size[1] < 0 || face.vertexIndex < 0)
        return nullptr;
    // The product of two 32-bit sizes needs 64 bits. The whole grid must lie inside Vertices, so
    // callers can index it without further checks. A size of zero passes, and the builders deal
    // with that themselves.
    const s64 count = static_cast<s64>(face.size[0]) * face.size[1];
    if (static_cast<s64>(face.vertexIndex) + count > static_cast<s64>(Vertices.size()))
        return nullptr;
    return &face;
}

void CQ3LevelMesh::copy(video::S3DVertex2TCoords* dest, const tBSPVertex* source, bool vertexColor)
{
    // Rounds to whole units like copyto, so vertices from either route land on the same grid.
    dest->Position.X = std::floor(source->vPosition[0] + 0.5f);
    dest->Position.Y = std::floor(source->vPosition[2] + 0.5f);
    dest->Position.Z = std::floor(source->vPosition[1] + 0.5f);

    dest->Normal = core::vector3df(source->vNormal[0], source->vNormal[2], source->vNormal[1]);
    const f32 length = dest->Normal.getLength();
    if (length != 0.f)
        dest->Normal /= length;

    if (vertexColor) {
        // The same fourfold brightening as in the other copy, in whole numbers: 70 becomes 280 and
        // is capped at 255.
        auto channel = [](u8 c) { return static_cast<u32>(std::min(4 * static_cast<u32>(c), 255u)); };
        dest->Color = video::SColor(channel(source->color[3]), channel(source->color[0]), channel(source->color[1]),
                                    channel(source->color[2]));
    } else {
        dest->Color = video::SColor(255, 255, 255, 255);
    }

    dest->TCoords = core::vector2df(source->vTextureCoord[0], source->vTextureCoord[1]);
    dest->TCoords2 = core::vector2df(source->vLightmapCoord[0], source->vLightmapCoord[1]);
}

bool CQ3LevelMesh::createCurvedSurface2(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex,
                                        s32 patchTesselation, bool storevertexcolor)
{
    const tBSPFace* patch = patchFace(faceIndex);
    if (!meshBuffer || !patch || patchTesselation < 1)
        return false;
    const tBSPFace& face = *patch;
    const s32 w = face.size[0];
    const s32 h = face.size[1];
    // Fewer than three points in a direction make no complete piece. That counts as success with
    // nothing added.
    if (w < 3 || h < 3)
        return true;
    const s64 count = static_cast<s64>(w) * h;

    // Neighbouring pieces share a row or column of control points, so a 5 by 3 grid holds 2
    // pieces. At tesselation 8 that makes 2 * 81 = 162 vertices.
    const s64 pieces = static_cast<s64>((w - 1) / 2) * ((h - 1) / 2);
    const s64 perPiece = static_cast<s64>(patchTesselation + 1) * (patchTesselation + 1);
    // 16-bit indices can address 65536 vertices. Testing before anything is added leaves the
    // buffer unchanged on failure.
    if (pieces * perPiece + meshBuffer->Vertices.size() > 65536)
        return false;

    // The control points are converted once up front, since adjoining pieces use the shared ones
    // again.
    core::array<S3DVertex2TCoords_64> grid;
    grid.set_used(static_cast<u32>(count));
    for (s64 i = 0; i < count; ++i)
        copy(&grid[static_cast<u32>(i)], &Vertices[static_cast<u32>(face.vertexIndex + i)], storevertexcolor);

    CMeshBuffer<video::S3DVertex2TCoords>* piecesBuffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
    // Bezier is a member shared between calls, so its target is set for this run and must be
    // cleared before the buffer is dropped.
    Bezier.target = piecesBuffer;

    const s32 across = (w - 1) / 2;
    const s32 down = (h - 1) / 2;
    for (s32 r = 0; r < down; ++r) {
        for (s32 c = 0; c < across; ++c) {
            // Copies the nine control points of one piece. With w = 5, r = 0 and c = 1, the entry
            // a = 1, b = 0 is grid point 5 + 2 = 7.
            for (s32 a = 0; a < 3; ++a)
                for (s32 b = 0; b < 3; ++b)
                    Bezier.control[a * 3 + b] = grid[static_cast<u32>((2 * r + a) * w + 2 * c + b)];
            Bezier.tesselate(patchTesselation);
        }
    }

    // Taken before anything is appended: it is the offset that moves the pieces' indices, which
    // start at 0, to their place in the destination.
    const u32 m = meshBuffer->Vertices.size();
    reserveMore(meshBuffer->Vertices, piecesBuffer->Vertices.size());
    reserveMore(meshBuffer->Indices, piecesBuffer->Indices.size());
    for (u32 i = 0; i < piecesBuffer->Vertices.size(); ++i)
        meshBuffer->Vertices.push_back(piecesBuffer->Vertices[i]);
    for (u32 i = 0; i < piecesBuffer->Indices.size(); ++i)
        meshBuffer->Indices.push_back(static_cast<u16>(piecesBuffer->Indices[i] + m));

    // Cleared before the drop so the shared member does not keep a pointer to a freed buffer.
    Bezier.target = nullptr;
    piecesBuffer->drop();
    return true;
}

bool CQ3LevelMesh::createCurvedSurface(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex)
{
    const tBSPFace* patch = patchFace(faceIndex);
    if (!meshBuffer || !patch)
        return false;
    const s32 w = patch->size[0];
    const s32 h = patch->size[1];
    if (h < 3 || w < 3)
        return true;
    const s64 pieces = static_cast<s64>((w - 1) / 2) * ((h - 1) / 2);
    // Each piece is split into 3 by 3 cells with 4 vertices of their own, hence 36 per piece.
    if (pieces * 36 + meshBuffer->Vertices.size() > 65536)
        return false;

    const tBSPVertex* grid = &Vertices[static_cast<u32>(patch->vertexIndex)];
    const f64 third = 1.0 / 3.0;

    // Steps by two because pieces share an edge. With an even size the last row or column
    // completes no piece and is left out: h = 4 gives just r0 = 0.
    for (s32 r0 = 0; r0 + 2 <= h - 1; r0 += 2) {
        for (s32 c0 = 0; c0 + 2 <= w - 1; c0 += 2) {
            // Evaluates the surface at one position by weighting the nine control points; s runs
            // across rows and t across columns.
            auto point = [&](f64 s, f64 t) {
                f64 pos[3] = {0, 0, 0};
                f64 normal[3] = {0, 0, 0};
                f64 tc[2] = {0, 0};
                f64 lm[2] = {0, 0};
                for (s32 a = 0; a < 3; ++a) {
                    for (s32 b = 0; b < 3; ++b) {
                        const auto bern = [](s32 k, f64 x) {
                            return k == 0 ? (1 - x) * (1 - x) : (k == 1 ? 2 * x * (1 - x) : x * x);
                        };
                        // The nine products add up to 1 for any s and t, so the result is a
                        // weighted average. At s = t = 0 the first control point has weight 1 and
                        // the others 0.
                        const f64 weight = bern(a, s) * bern(b, t);
                        const tBSPVertex& p = grid[(r0 + a) * w + c0 + b];
                        pos[0] += weight * p.vPosition[0];
                        pos[1] += weight * p.vPosition[2];
                        pos[2] += weight * p.vPosition[1];
                        normal[0] += weight * p.vNormal[0];
                        normal[1] += weight * p.vNormal[2];
                        normal[2] += weight * p.vNormal[1];
                        tc[0] += weight * p.vTextureCoord[0];
                        tc[1] += weight * p.vTextureCoord[1];
                        lm[0] += weight * p.vLightmapCoord[0];
                        lm[1] += weight * p.vLightmapCoord[1];
                    }
                }
                video::S3DVertex2TCoords v;
                v.Position = core::vector3df(std::floor(static_cast<f32>(pos[0]) + 0.5f),
                                             std::floor(static_cast<f32>(pos[1]) + 0.5f),
                                             std::floor(static_cast<f32>(pos[2]) + 0.5f));
                v.Normal = core::vector3df(static_cast<f32>(normal[0]), static_cast<f32>(normal[1]),
                                           static_cast<f32>(normal[2]));
                // This builder ignores the stored vertex colours and uses white.
                v.Color = video::SColor(255, 255, 255, 255);
                v.TCoords = core::vector2df(static_cast<f32>(tc[0]), static_cast<f32>(tc[1]));
                v.TCoords2 = core::vector2df(static_cast<f32>(lm[0]), static_cast<f32>(lm[1]));
                return v;
            };

            f64 u = 0.0;
            // u and v take the values 0, 1/3 and 2/3, and a cell reaches one third further, so the
            // last one ends at about 1.
            for (s32 i = 0; i < 3; ++i, u += third) {
                f64 v = 0.0;
                for (s32 j = 0; j < 3; ++j, v += third) {
                    const u32 n = meshBuffer->Vertices.size();
                    meshBuffer->Vertices.push_back(point(u, v));
                    meshBuffer->Vertices.push_back(point(u + third, v));
                    meshBuffer->Vertices.push_back(point(u, v + third));
                    meshBuffer->Vertices.push_back(point(u + third, v + third));
                    // Two triangles, 0-1-2 and 2-1-3, share the diagonal between the second and
                    // third vertex.
                    for (u32 k : {0u, 1u, 2u, 2u, 1u, 3u})
                        meshBuffer->Indices.push_back(static_cast<u16>(n + k));
                }
            }
        }
    }
    return true;
}

bool CQ3LevelMesh::createCurvedSurface3(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex, s32,
                                        bool storevertexcolor)
{
    const tBSPFace* patch = patchFace(faceIndex);
    if (!meshBuffer || !patch)
        return false;
    const s32 w = patch->size[0];
    const s32 h = patch->size[1];
    const s64 count = static_cast<s64>(w) * h;
    // No curve is computed here: the control points themselves become the vertices, so the grid
    // size alone decides whether 16-bit indices suffice.
    if (count + meshBuffer->Vertices.size() > 65536)
        return false;

    const u32 n = meshBuffer->Vertices.size();
    video::S3DVertex2TCoords v;
    for (s64 i = 0; i < count; ++i) {
        copy(&v, &Vertices[static_cast<u32>(patch->vertexIndex + i)], storevertexcolor);
        meshBuffer->Vertices.push_back(v);
    }
    // A grid one point wide or high has no quads, however long it is.
    if (w < 2 || h < 2)
        return true;
    for (s32 i = 0; i + 1 < h; ++i) {
        for (s32 j = 0; j + 1 < w; ++j) {
            // a and b are the same column in two neighbouring rows. With w = 5, i = 1 and j = 2
            // they are n + 7 and n + 12.
            const u32 a = n + static_cast<u32>(i * w + j);
            const u32 b = a + static_cast<u32>(w);
            for (u32 index : {a, b, b + 1, a, b + 1, a + 1})
                meshBuffer->Indices.push_back(static_cast<u16>(index));
        }
    }
    return true;
}

} // namespace scene
} // namespace vdr
