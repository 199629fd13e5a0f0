/*
 * Parses a MY3D file through one byte reader: scene counts, then materials, then meshes, and
 * returns a mesh of buffers with 16-bit indices. Block ids drive the parse: readMaterial() and
 * readMesh() consume their block and leave the following id for the next step to test. Materials
 * have to be read before the meshes, because a mesh looks its material up by index to choose
 * textures, colours and the vertices made per face. The buffers belong to the loader until load()
 * passes them to the mesh; a failure before that makes createMesh() release them.
 */
#include "CMY3DMeshFileLoader.h"

#include <cstdio>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IImage.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "os.h"
#include "rle.h"

namespace vdr
{
namespace scene
{

namespace
{

// Two-byte ids that stand in front of the blocks. Their type matches the u16 that the reader
// fills, so they compare directly.
enum : u16
{
    MY3D_SCENE_HEADER_ID = 0x1000,
    MY3D_MAT_LIST_ID = 0x2000,
    MY3D_MAT_HEADER_ID = 0x2100,
    MY3D_TEX_FNAME_ID = 0x2101,
    MY3D_TEXDATA_HEADER_ID = 0x2501,
    MY3D_TEXDATA_RLE_HEADER_ID = 0x2502,
    MY3D_MESH_LIST_ID = 0x3000,
    MY3D_MESH_HEADER_ID = 0x3100,
    MY3D_VERTS_ID = 0x3101,
    MY3D_FACES_ID = 0x3102,
    MY3D_TVERTS_ID = 0x3103,
    MY3D_TFACES_ID = 0x3104,
    MY3D_FILE_END_ID = 0xFFFF
};

const u32 MY3D_ID = 0x4D593344;
const u32 MY3D_PIXEL_FORMAT_24 = 0x5F32345F;
const u32 MY3D_PIXEL_FORMAT_16 = 0x5F31365F;
const u32 MY3D_TEXDATA_COMPR_NONE_ID = 0x4E4F4E45;
const u32 MY3D_TEXDATA_COMPR_RLE_ID = 0x20524C45;
const u32 MY3D_TEXDATA_COMPR_SIMPLE_ID = 0x53494D50;

// Sizes in bytes of the fixed records. The material header is 256 of name, 4 of index, four
// 16-byte colours, 4 that are not read, 4 of transparency and 4 of texture count: 336. A vertex is
// 12 of position, 16 that are not read and 12 of normal: 40.
const u32 MATERIAL_HEADER_SIZE = 336;
const u32 MESH_HEADER_SIZE = 264;
const u32 VERTEX_SIZE = 40;
const u32 FACE_SIZE = 12;
const u32 TVERTEX_SIZE = 8;
const u32 TEXDATA_HEADER_SIZE = 272;
const u32 NAME_SIZE = 256;
// Light maps beyond this side are refused: the runs can claim any size.
const u32 MAX_LIGHTMAP_SIDE = 4096;
const u32 MIP_MAPS = 16;

// Shared by all loader instances and never reset, so embedded light maps from different files get
// different texture names in the driver.
s32 LightMapIndex = 0;

// A header colour is four 32-bit values in the order red, green, blue, alpha, while SColor takes
// alpha first. Just the low byte of each value is kept, so 255 stays 255 and 256 becomes 0.
video::SColor headerColor(const u8* p)
{
    return video::SColor(core::le32(p + 12) & 0xFF, core::le32(p) & 0xFF, core::le32(p + 4) & 0xFF,
                         core::le32(p + 8) & 0xFF);
}

// Tells a light map by its file name: "LightingMap" in the 11 characters before the last dot, or
// "_lm" right before it. For "room_lm.tga" the dot is at 7, so the second test compares from
// position 4 and matches.
bool isLightmapName(const core::stringc& name)
{
    const s32 p = name.findLast('.');
    // Clamped to 0 for short names; the size test below then keeps the 11-character comparison
    // inside the string.
    const s32 start = p - 11 > 0 ? p - 11 : 0;
    if (static_cast<u32>(start) + 11 <= name.size() && std::strncmp(name.c_str() + start, "LightingMap", 11) == 0)
        return true;
    return p >= 3 && std::strncmp(name.c_str() + p - 3, "_lm", 3) == 0;
}

// Three indices in file order. Geometry faces index the vertex list; texture faces use the same
// layout but index the coordinate list of their channel.
struct SMyFace
{
    u32 A, B, C;
};

} // namespace

// Only the file system is reference counted here, and the destructor gives that reference back.
// The scene manager is merely borrowed and has to outlive the loader.
CMY3DMeshFileLoader::CMY3DMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs) : SceneManager(smgr), FileSystem(fs)
{
    if (FileSystem)
        FileSystem->grab();
}

CMY3DMeshFileLoader::~CMY3DMeshFileLoader()
{
    if (FileSystem)
        FileSystem->drop();
}

bool CMY3DMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".my3d");
}

IAnimatedMesh* CMY3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    // Buffer entries left by an earlier successful load no longer own a reference, since load()
    // gave it up, so they are cleared here and not dropped.
    MaterialEntry.clear();
    MeshBufferEntry.clear();
    ChildNodes.clear();
    if (!file || !In.load(file))
        return nullptr;
    IAnimatedMesh* mesh = load(file);
    // Detaches the reader once parsing is over. The raw record pointers that readMesh() takes from
    // it are local to that call, so none is used after this.
    In.assign(nullptr, 0);
    if (!mesh) {
        dropBuffers();
        MaterialEntry.clear();
    }
    return mesh;
}

// Gives up the loader's own reference to each buffer. It is meant for a parse that stopped before
// load() handed the buffers to a mesh; after that the reference is already gone.
void CMY3DMeshFileLoader::dropBuffers()
{
    for (u32 i = 0; i < MeshBufferEntry.size(); ++i)
        MeshBufferEntry[i].MeshBuffer->drop();
    MeshBufferEntry.clear();
}

void CMY3DMeshFileLoader::fail(const c8* message) const
{
    os::Printer::log(message, FileName.c_str(), ELL_ERROR);
}

IAnimatedMesh* CMY3DMeshFileLoader::load(io::IReadFile* file)
{
    // Set before the first check, because fail() prints it with every refusal.
    FileName = file->getFileName();
    const core::stringc filePath = FileSystem->getFileDir(file->getFileName()) + "/";

    u32 magic = 0;
    u16 version = 0;
    if (!In.u32v(magic) || !In.u16v(version) || !In.skip(2) || magic != MY3D_ID || version != 3) {
        fail("Bad MY3D file header, loading failed!");
        return nullptr;
    }
    u16 id = 0;
    if (!In.u16v(id) || id != MY3D_SCENE_HEADER_ID || !In.has(40)) {
        fail("Cannot find MY3D_SCENE_HEADER_ID, loading failed!");
        return nullptr;
    }
    // The counts are read as signed, so a value with its top bit set is negative and the matching
    // loop below does not run at all.
    const s32 materialCount = static_cast<s32>(core::le32(In.here() + 32));
    const s32 meshCount = static_cast<s32>(core::le32(In.here() + 36));
    In.skip(40);
    if (!In.u16v(id) || id != MY3D_MAT_LIST_ID) {
        fail("Can not find MY3D_MAT_LIST_ID, loading failed!");
        return nullptr;
    }
    const core::stringc texturePath = SceneManager->getParameters()->getAttributeAsString("MY3D_TexturePath");
    // Cleared before reading, so that the id of the previous block cannot linger when no further
    // id can be read. The same pattern recurs wherever an id is read ahead.
    id = 0;
    In.u16v(id);

    for (s32 m = 0; m < materialCount; ++m)
        if (!readMaterial(filePath, texturePath, id))
            return nullptr;

    if (id != MY3D_MESH_LIST_ID) {
        fail("Can not find MY3D_MESH_LIST_ID, loading failed!");
        return nullptr;
    }
    id = 0;
    In.u16v(id);
    // Stops at the first id that is not a mesh header, so a file holding fewer meshes than it
    // announced is still loaded with those it has.
    for (s32 m = 0; m < meshCount && id == MY3D_MESH_HEADER_ID; ++m)
        if (!readMesh(id))
            return nullptr;
    // Every block is followed by the next one's id, the last by the end id:
    // a file without one after its last block is cut short.
    if (In.left() < 2 && id != MY3D_FILE_END_ID) {
        fail("MY3D file cut short");
        return nullptr;
    }

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (u32 i = 0; i < MeshBufferEntry.size(); ++i) {
        mesh->addMeshBuffer(MeshBufferEntry[i].MeshBuffer);
        // The mesh holds its own reference by now, so the one from creation is released. The
        // entries remain in the array as plain pointers.
        MeshBufferEntry[i].MeshBuffer->drop();
    }
    loader::recalculateBoxes(mesh);
    if (id != MY3D_FILE_END_ID)
        os::Printer::log("Loading finished, but can not find MY3D_FILE_END_ID token.", ELL_WARNING);
    return loader::wrapMesh(mesh, EAMT_UNKNOWN);
}

// Expects the material header id already in id and the reader just behind it. On success one entry
// is appended, and id holds whatever follows the material's last texture, or 0 if nothing could be
// read.
bool CMY3DMeshFileLoader::readMaterial(const core::stringc& filePath, const core::stringc& texturePath, u16& id)
{
    if (id != MY3D_MAT_HEADER_ID || !In.has(MATERIAL_HEADER_SIZE)) {
        fail("Cannot find MY3D_MAT_HEADER_ID, loading failed!");
        return false;
    }
    SMyMaterialEntry entry;
    const u8* h = In.here();
    if (!loader::fixedName(h, NAME_SIZE, entry.Header.Name)) {
        fail("Cannot find MY3D_MAT_HEADER_ID, loading failed!");
        return false;
    }
    entry.Header.Index = core::le32(h + 256);
    entry.Header.AmbientColor = headerColor(h + 260);
    entry.Header.DiffuseColor = headerColor(h + 276);
    entry.Header.EmissiveColor = headerColor(h + 292);
    entry.Header.SpecularColor = headerColor(h + 308);
    // The transparency is a float stored as little-endian bits: they are assembled as an integer
    // first and then copied over, which works on any byte order and alignment.
    const u32 t = core::le32(h + 328);
    std::memcpy(&entry.Header.Transparency, &t, 4);
    entry.Header.TextureCount = core::le32(h + 332);
    In.skip(MATERIAL_HEADER_SIZE);
    id = 0;
    In.u16v(id);

    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    bool gotLightMap = false;
    bool gotMainMap = false;
    for (u32 t = 0; t < entry.Header.TextureCount; ++t) {
        core::stringc name;
        if (id == MY3D_TEX_FNAME_ID) {
            if (!In.has(NAME_SIZE) || !loader::fixedName(In.here(), NAME_SIZE, name)) {
                fail("Image data seems to be corrupted, loading failed!");
                return false;
            }
            In.skip(NAME_SIZE);
        } else {
            // Any id other than a file name is taken as an embedded light map; the header id that
            // must come next is checked in the call. A null texture refuses the whole file.
            entry.Texture2 = readEmbeddedLightmap(name);
            if (!entry.Texture2)
                return false;
            gotLightMap = true;
        }

        // filePath was given a closing slash in load(), but a configured path is joined as it
        // stands, so it has to end in a separator itself.
        const core::stringc& folder = texturePath.size() ? texturePath : filePath;
        // The order of these branches decides the role of a texture. A first light map goes to the
        // second slot; once there is one, further textures only keep the light map type and load
        // nothing. Without a light map, the first texture is the main map and a second one turns
        // the material into a reflection.
        if (isLightmapName(name) && !gotLightMap) {
            const bool mipMaps = driver->getOption(MIP_MAPS);
            // Mip maps are switched off just for creating the light map. The driver option is
            // global, so the previous value has to be put back before other textures are loaded.
            driver->setOption(MIP_MAPS, false);
            entry.Texture2FileName = folder + "Lightmaps/" + name;
            if (name.size())
                entry.Texture2 = driver->getTexture(entry.Texture2FileName);
            entry.MaterialType = video::EMT_LIGHTMAP_M2;
            driver->setOption(MIP_MAPS, mipMaps);
            gotLightMap = true;
        } else if (gotLightMap) {
            entry.MaterialType = video::EMT_LIGHTMAP_M2;
        } else if (gotMainMap) {
            entry.Texture2FileName = folder + name;
            if (name.size())
                entry.Texture2 = driver->getTexture(entry.Texture2FileName);
            entry.MaterialType = video::EMT_REFLECTION_2_LAYER;
        } else {
            entry.Texture1FileName = filePath + name;
            if (name.size())
                entry.Texture1 = driver->getTexture(entry.Texture1FileName);
            entry.MaterialType = video::EMT_SOLID;
            gotMainMap = true;
        }
        id = 0;
        In.u16v(id);
    }

    // A prefix in the material name overrides the type derived from the textures, so this has to
    // come after the loop.
    if (std::strncmp(entry.Header.Name.c_str(), "AlphaChannel-", 13) == 0)
        entry.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    else if (std::strncmp(entry.Header.Name.c_str(), "SphereMap-", 10) == 0)
        entry.MaterialType = video::EMT_SPHERE_MAP;
    MaterialEntry.push_back(entry);
    return true;
}

// Called with the mesh header id already consumed. It first walks over the vertex, face and
// texture channel blocks, keeping pointers to them, and only then builds geometry, so a damaged
// block is refused before any buffer is touched. On success id holds the id after the mesh.
bool CMY3DMeshFileLoader::readMesh(u16& id)
{
    if (!In.has(MESH_HEADER_SIZE)) {
        fail("MY3D file cut short");
        return false;
    }
    const u32 materialIndex = core::le32(In.here() + 256);
    const s32 channelCount = static_cast<s32>(core::le32(In.here() + 260));
    In.skip(MESH_HEADER_SIZE);
    if (channelCount < 0) {
        fail("Can not find MY3D_TVERTS_ID (0texture channel), loading failed!");
        return false;
    }

    u32 vertexCount = 0;
    // Checking that the announced number of records is really present keeps the later reads inside
    // the file data, as long as each index is tested against this count.
    if (!In.u16v(id) || id != MY3D_VERTS_ID || !In.u32v(vertexCount) || !In.has(vertexCount, VERTEX_SIZE)) {
        fail("Can not find MY3D_VERTS_ID, loading failed!");
        return false;
    }
    const u8* vertices = In.here();
    In.skip(u64(vertexCount) * VERTEX_SIZE);

    u32 faceCount = 0;
    if (!In.u16v(id) || id != MY3D_FACES_ID || !In.u32v(faceCount) || !In.has(faceCount, FACE_SIZE)) {
        fail("Can not find MY3D_FACES_ID, loading failed!");
        return false;
    }
    const u8* faces = In.here();
    In.skip(u64(faceCount) * FACE_SIZE);

    // Only the first two channels are kept, one for each coordinate set of the vertex type.
    // Further channels are still checked and skipped, since the next block's id comes after them.
    const u8* tverts[2] = {nullptr, nullptr};
    const u8* tfaces[2] = {nullptr, nullptr};
    u32 tvertCount[2] = {0, 0};
    u32 tfaceCount[2] = {0, 0};
    for (s32 c = 0; c < channelCount; ++c) {
        u32 count = 0;
        if (!In.u16v(id) || id != MY3D_TVERTS_ID || !In.u32v(count) || !In.has(count, TVERTEX_SIZE)) {
            c8 text[96];
            std::snprintf(text, sizeof(text), "Can not find MY3D_TVERTS_ID (%dtexture channel), loading failed!", c);
            fail(text);
            return false;
        }
        if (c < 2) {
            tverts[c] = In.here();
            tvertCount[c] = count;
        }
        In.skip(u64(count) * TVERTEX_SIZE);
        if (!In.u16v(id) || id != MY3D_TFACES_ID || !In.u32v(count) || !In.has(count, FACE_SIZE)) {
            c8 text[96];
            std::snprintf(text, sizeof(text), "Can not find MY3D_TFACES_ID (%dtexture channel), loading failed!", c);
            fail(text);
            return false;
        }
        if (c < 2) {
            tfaces[c] = In.here();
            tfaceCount[c] = count;
        }
        In.skip(u64(count) * FACE_SIZE);
    }
    id = 0;
    In.u16v(id);

    SMyMaterialEntry* entry = getMaterialEntryByIndex(materialIndex);
    // Alpha channel materials get six vertices per face: three for the front and three for a
    // mirrored back, because their buffers are drawn with back face culling on.
    const u32 perFace = entry && entry->MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL ? 6 : 3;
    const u64 appended = u64(faceCount) * perFace;

    // Creates a buffer with its material set up from entry and appends it to MeshBufferEntry,
    // which holds the creation reference. The steps build on each other: light map defaults, then
    // the entry's type and textures, then transparency, then the fallback to solid.
    auto newBuffer = [&]() {
        CMeshBuffer<video::S3DVertex2TCoords>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
        video::SMaterial& m = b->Material;
        m.setMaterialType(video::EMT_LIGHTMAP_M2);
        m.setFlag(video::EMF_WIREFRAME, false);
        m.setFlag(video::EMF_LIGHTING, false);
        bool transparent = false;
        if (!entry) {
            m.setTexture(0, nullptr);
            m.setTexture(1, nullptr);
            m.setAmbientColor(video::SColor(0xFFFFFFFF));
            m.setDiffuseColor(video::SColor(0xFFFFFFFF));
            m.setEmissiveColor(video::SColor(0));
            m.setSpecularColor(video::SColor(0));
        } else {
            m.setMaterialType(entry->MaterialType);
            if (entry->MaterialType == video::EMT_REFLECTION_2_LAYER) {
                m.setFlag(video::EMF_LIGHTING, true);
                // Reflection swaps the layers: the main map goes to layer 1 and the second texture
                // to layer 0.
                m.setTexture(1, entry->Texture1);
                m.setTexture(0, entry->Texture2);
            } else {
                m.setTexture(0, entry->Texture1);
                m.setTexture(1, entry->Texture2);
            }
            if (entry->MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL) {
                m.setFlag(video::EMF_BACK_FACE_CULLING, true);
                m.setFlag(video::EMF_LIGHTING, true);
            } else if (entry->MaterialType == video::EMT_SPHERE_MAP) {
                m.setFlag(video::EMF_LIGHTING, true);
            }
            m.setAmbientColor(entry->Header.AmbientColor);
            m.setDiffuseColor(entry->Header.DiffuseColor);
            m.setEmissiveColor(entry->Header.EmissiveColor);
            m.setSpecularColor(entry->Header.SpecularColor);
            // Any transparency other than zero replaces the type chosen so far, and the flag keeps
            // the fallback below from turning the material solid again.
            if (entry->Header.Transparency != 0.f) {
                transparent = true;
                if (m.MaterialType == video::EMT_REFLECTION_2_LAYER) {
                    m.setMaterialType(video::EMT_TRANSPARENT_REFLECTION_2_LAYER);
                    m.setFlag(video::EMF_LIGHTING, true);
                    m.setFlag(video::EMF_BACK_FACE_CULLING, true);
                } else {
                    m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
                    m.setFlag(video::EMF_LIGHTING, false);
                    m.setFlag(video::EMF_BACK_FACE_CULLING, false);
                }
            }
        }
        // An opaque material without a second texture has nothing to use as a light map and
        // becomes solid and lit. This also catches a mesh whose material index is unknown: it
        // starts as a light map type with both textures null and ends up here.
        if (!transparent && !m.getTexture(1) && m.MaterialType != video::EMT_TRANSPARENT_ALPHA_CHANNEL &&
            m.MaterialType != video::EMT_SPHERE_MAP) {
            m.setMaterialType(video::EMT_SOLID);
            m.setFlag(video::EMF_LIGHTING, true);
        }
        MeshBufferEntry.push_back({materialIndex, b});
        return b;
    };

    CMeshBuffer<video::S3DVertex2TCoords>* buffer = getMeshBufferByMaterialIndex(materialIndex);
    // Meshes with the same material share a buffer as long as the whole mesh fits. Otherwise a new
    // one is started, and the check in the face loop splits a mesh that is too large even for an
    // empty buffer.
    if (!buffer || buffer->getVertexCount() + appended > loader::MAX_BUFFER_VERTICES)
        buffer = newBuffer();

    // Worked out once for the whole mesh. Buffers added in the loop are set up from the same
    // entry, so the colour stays right for them too.
    video::SColor color = buffer->Material.DiffuseColor;
    if (entry && (buffer->Material.MaterialType == video::EMT_TRANSPARENT_VERTEX_ALPHA ||
                  buffer->Material.MaterialType == video::EMT_TRANSPARENT_REFLECTION_2_LAYER)) {
        // The opacity, clamped to 0 to 1, scales all four channels and not only alpha: with a
        // transparency of 0.25, a red of 200 becomes 150.
        f32 a = 1.f - entry->Header.Transparency;
        a = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
        const video::SColor d = entry->Header.DiffuseColor;
        color.set(core::sat_cast<u32>(d.getAlpha() * a), core::sat_cast<u32>(d.getRed() * a),
                  core::sat_cast<u32>(d.getGreen() * a), core::sat_cast<u32>(d.getBlue() * a));
    }
    // The added room is capped at 65536 vertices: a mesh of 30000 faces needs 90000, which is
    // going to be split over several buffers anyway.
    buffer->Vertices.reallocate(buffer->Vertices.size() + static_cast<u32>(appended < 65536 ? appended : 65536));

    auto readFace = [](const u8* p, u32 i) {
        return SMyFace{core::le32(p + i * FACE_SIZE), core::le32(p + i * FACE_SIZE + 4),
                       core::le32(p + i * FACE_SIZE + 8)};
    };
    auto readVec = [](const u8* p) {
        core::vector3df v;
        u32 u[3] = {core::le32(p), core::le32(p + 4), core::le32(p + 8)};
        std::memcpy(&v.X, &u[0], 4);
        std::memcpy(&v.Y, &u[1], 4);
        std::memcpy(&v.Z, &u[2], 4);
        return v;
    };
    for (u32 f = 0; f < faceCount; ++f) {
        const SMyFace face = readFace(faces, f);
        // The corners are taken in reverse, which flips the winding. The texture corners below are
        // reversed in the same way, so coordinates stay paired with their vertices.
        const u32 corner[3] = {face.C, face.B, face.A};
        if (face.A >= vertexCount || face.B >= vertexCount || face.C >= vertexCount)
            continue; // a face naming a vertex that does not exist
        core::vector2df tc[2][3];
        bool bad = false;
        for (u32 c = 0; c < 2 && c < static_cast<u32>(channelCount); ++c) {
            // A channel with fewer faces than the mesh leaves the remaining faces with the default
            // coordinates.
            if (f >= tfaceCount[c])
                continue;
            const SMyFace tface = readFace(tfaces[c], f);
            const u32 tcorner[3] = {tface.C, tface.B, tface.A};
            for (u32 k = 0; k < 3; ++k) {
                if (tcorner[k] >= tvertCount[c]) {
                    bad = true;
                    break;
                }
                const u8* p = tverts[c] + tcorner[k] * TVERTEX_SIZE;
                const u32 u = core::le32(p), v = core::le32(p + 4);
                std::memcpy(&tc[c][k].X, &u, 4);
                std::memcpy(&tc[c][k].Y, &v, 4);
            }
        }
        // One bad coordinate index drops the whole face, before any of its vertices are added, so
        // the buffer never holds part of a triangle.
        if (bad)
            continue;
        // Tested for the whole face, so a face and its mirrored back always end up in the same
        // buffer and the 16-bit indices stay valid.
        if (buffer->getVertexCount() + perFace > loader::MAX_BUFFER_VERTICES)
            buffer = newBuffer();
        video::S3DVertex2TCoords v[3];
        for (u32 k = 0; k < 3; ++k) {
            const u8* rec = vertices + corner[k] * VERTEX_SIZE;
            v[k] = video::S3DVertex2TCoords(readVec(rec), readVec(rec + 28), color, tc[0][k], tc[1][k]);
            // Vertices are not shared between faces. The index is the size before the push, so it
            // names the vertex added next; swapping the two lines would shift every index by one.
            buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
            buffer->Vertices.push_back(v[k]);
        }
        if (perFace == 6) {
            // Walking the corners backwards gives the back the opposite winding: the front was
            // added as C, B, A, so this adds A, B, C with negated normals.
            for (s32 k = 2; k >= 0; --k) {
                video::S3DVertex2TCoords back = v[k];
                back.Normal = -back.Normal;
                buffer->Indices.push_back(static_cast<u16>(buffer->Vertices.size()));
                buffer->Vertices.push_back(back);
            }
        }
    }
    return true;
}

// Reads one embedded image, stored raw, as runs or RLE-packed, and registers it with the driver as
// a texture. The stored name is passed back through name, while the texture itself gets a
// generated one. Null makes the caller refuse the file.
video::ITexture* CMY3DMeshFileLoader::readEmbeddedLightmap(core::stringc& name)
{
    u16 id = 0;
    if (!In.u16v(id) || id != MY3D_TEXDATA_HEADER_ID) {
        fail("Can not find MY3D_TEXDATA_HEADER_ID, loading failed!");
        return nullptr;
    }
    if (!In.has(TEXDATA_HEADER_SIZE) || !loader::fixedName(In.here(), NAME_SIZE, name)) {
        fail("Image data seems to be corrupted, loading failed!");
        return nullptr;
    }
    const u32 compression = core::le32(In.here() + 256);
    const u32 format = core::le32(In.here() + 260);
    const u32 width = core::le32(In.here() + 264);
    const u32 height = core::le32(In.here() + 268);
    In.skip(TEXDATA_HEADER_SIZE);

    c8 textureName[32];
    std::snprintf(textureName, sizeof(textureName), "My3D.Lightmap.%d", ++LightMapIndex);

    if (format != MY3D_PIXEL_FORMAT_24 && format != MY3D_PIXEL_FORMAT_16) {
        core::stringc text = core::stringc("Unknown format of image data (") + textureName + "), loading failed!";
        fail(text.c_str());
        return nullptr;
    }
    if (width == 0 || height == 0 || width > MAX_LIGHTMAP_SIDE || height > MAX_LIGHTMAP_SIDE) {
        fail("Image data seems to be corrupted, loading failed!");
        return nullptr;
    }
    const u32 bpp = format == MY3D_PIXEL_FORMAT_24 ? 3 : 2;
    // With both sides limited to 4096, the data is at most 4096 * 4096 * 3 = 50331648 bytes, which
    // also fits the signed sizes passed to rle_decode below.
    const u64 pixels = u64(width) * height;
    std::vector<u8> data(static_cast<size_t>(pixels * bpp));

    if (compression == MY3D_TEXDATA_COMPR_NONE_ID) {
        if (!In.bytes(data.data(), data.size())) {
            fail("Image data seems to be corrupted, loading failed!");
            return nullptr;
        }
    } else if (compression == MY3D_TEXDATA_COMPR_RLE_ID) {
        u32 encoded = 0, decoded = 0;
        if (!In.u16v(id) || id != MY3D_TEXDATA_RLE_HEADER_ID) {
            fail("Can not find MY3D_TEXDATA_RLE_HEADER_ID, loading failed!");
            return nullptr;
        }
        // The decoded size stated in the file must be exactly the image size, and the encoded
        // block must be present and small enough for a signed 32-bit length.
        if (!In.u32v(encoded) || !In.u32v(decoded) || !In.has(encoded) || encoded > 0x7FFFFFFF ||
            decoded != data.size()) {
            fail("Error extracting data from RLE compression, loading failed!");
            return nullptr;
        }
        const s32 got =
            core::rle_decode(In.here(), static_cast<s32>(encoded), data.data(), static_cast<s32>(data.size()));
        In.skip(encoded);
        if (got != static_cast<s32>(decoded)) {
            fail("Error extracting data from RLE compression, loading failed!");
            return nullptr;
        }
    } else if (compression == MY3D_TEXDATA_COMPR_SIMPLE_ID) {
        u64 filled = 0;
        // Each run is a 32-bit count followed by one pixel to repeat. A 4 by 2 image could be a
        // run of 5 and a run of 3. A run that would go past the last pixel ends the loop, and the
        // check after it refuses the image.
        while (filled < pixels) {
            u32 run = 0;
            if (!In.u32v(run) || filled + run > pixels || !In.has(bpp))
                break;
            for (u32 i = 0; i < run; ++i)
                std::memcpy(&data[static_cast<size_t>((filled + i) * bpp)], In.here(), bpp);
            In.skip(bpp);
            filled += run;
            // An empty run fills nothing but still uses up its bytes, so the loop moves on through
            // the file; at the end of the data it stops here.
            if (run == 0 && In.atEnd())
                break;
        }
        if (filled != pixels) {
            fail("Image data seems to be corrupted, loading failed!");
            return nullptr;
        }
    } else {
        fail("Unknown method of compression image data, loading failed!");
        return nullptr;
    }
    if (bpp == 2) {
        // 16-bit pixels are little-endian in the file, native in the image.
        for (size_t i = 0; i + 1 < data.size(); i += 2) {
            const u16 v = core::le16(&data[i]);
            std::memcpy(&data[i], &v, 2);
        }
    }

    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    video::IImage* image = driver->createImageFromData(
        bpp == 3 ? video::ECF_R8G8B8 : video::ECF_A1R5G5B5,
        core::dimension2d<s32>(static_cast<s32>(width), static_cast<s32>(height)), data.data(), false);
    if (!image)
        return nullptr;
    const bool mipMaps = driver->getOption(MIP_MAPS);
    driver->setOption(MIP_MAPS, false);
    video::ITexture* texture = driver->addTexture(textureName, image);
    driver->setOption(MIP_MAPS, mipMaps);
    // Releases the reference from creating the image; only the texture is passed on.
    image->drop();
    return texture;
}

// Searches by the index stored in the material header, not by position; with duplicates the first
// one read wins. The pointer leads into the array and holds only while no material is added, which
// is the case once the meshes are being read.
CMY3DMeshFileLoader::SMyMaterialEntry* CMY3DMeshFileLoader::getMaterialEntryByIndex(u32 matInd)
{
    for (u32 i = 0; i < MaterialEntry.size(); ++i)
        if (MaterialEntry[i].Header.Index == matInd)
            return &MaterialEntry[i];
    return nullptr;
}

// Returns the earliest buffer made for the material, or null if there is none yet. It may be
// nearly full, so the caller has to check the room left.
CMeshBuffer<video::S3DVertex2TCoords>* CMY3DMeshFileLoader::getMeshBufferByMaterialIndex(u32 matInd)
{
    for (u32 i = 0; i < MeshBufferEntry.size(); ++i)
        if (MeshBufferEntry[i].MaterialIndex == matInd)
            return MeshBufferEntry[i].MeshBuffer;
    return nullptr;
}

} // namespace scene
} // namespace vdr
