/*
 * Turns the bytes of a 3ds file into a mesh by walking its nested chunks, each a two-byte id and a
 * four-byte length that counts its own six-byte header. createMesh checks the main chunk and hands
 * it to readChunk, which collects materials and, object by object, fills shared lists of
 * positions, texture coordinates, faces and material groups. composeObject turns those lists into
 * vertex buffers, one or more per material, and empties them for the next object. Since an object
 * is composed as soon as it is read, it finds just the materials that came before it. The reading
 * position is shared state too: a walker either seeks to a chunk's end or leaves the position
 * behind its header, so that the sub-chunks are read at the same level.
 */
#include "C3DSMeshFileLoader.h"

#include "CMeshBuffer.h"
#include "IFileSystem.h"
#include "IMeshManipulator.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// Ids as they stand in the file, compared directly with the id word of a chunk header. The values
// belong to the format and can't be renumbered.
enum : u16
{
    C3DS_VERSION_WORD = 0x0001,
    C3DS_VERSION = 0x0002,
    C3DS_COLOR_F = 0x0010,
    C3DS_COLOR_24 = 0x0011,
    C3DS_LIN_COLOR_24 = 0x0012,
    C3DS_LIN_COLOR_F = 0x0013,
    C3DS_PERCENTAGE_I = 0x0030,
    C3DS_PERCENTAGE_F = 0x0031,
    C3DS_EDIT = 0x3D3D,
    C3DS_MESH_VERSION = 0x3D3E,
    C3DS_OBJECT = 0x4000,
    C3DS_TRIMESH = 0x4100,
    C3DS_VERTICES = 0x4110,
    C3DS_VERTEX_FLAGS = 0x4111,
    C3DS_FACES = 0x4120,
    C3DS_FACE_MATERIAL = 0x4130,
    C3DS_TEXCOORDS = 0x4140,
    C3DS_SMOOTHING = 0x4150,
    C3DS_LOCAL_COORDS = 0x4160,
    C3DS_OBJECT_COLOR = 0x4165,
    C3DS_MAIN = 0x4D4D,
    C3DS_MATNAME = 0xA000,
    C3DS_MATAMBIENT = 0xA010,
    C3DS_MATDIFFUSE = 0xA020,
    C3DS_MATSPECULAR = 0xA030,
    C3DS_MATSHININESS = 0xA040,
    C3DS_MATTRANSPARENCY = 0xA050,
    C3DS_TWO_SIDE = 0xA081,
    C3DS_WIRE = 0xA085,
    C3DS_MATSHADING = 0xA100,
    C3DS_MATTEXMAP = 0xA200,
    C3DS_MATSPECMAP = 0xA204,
    C3DS_MATOPACMAP = 0xA210,
    C3DS_MATREFLMAP = 0xA220,
    C3DS_MATBUMPMAP = 0xA230,
    C3DS_MATMAPFILE = 0xA300,
    C3DS_MATERIAL = 0xAFFF,
    C3DS_KEYFRAME = 0xB000,
    C3DS_KF_OBJECT_NODE = 0xB002,
    C3DS_KF_SEGMENT = 0xB008,
    C3DS_KF_CURTIME = 0xB009,
    C3DS_KF_HDR = 0xB00A,
    C3DS_KF_NODE_HDR = 0xB010,
    C3DS_KF_PIVOT = 0xB013,
    C3DS_KF_BOUNDBOX = 0xB014,
    C3DS_KF_MORPH_SMOOTH = 0xB015,
    C3DS_KF_POS_TRACK = 0xB020,
    C3DS_KF_ROT_TRACK = 0xB021,
    C3DS_KF_SCL_TRACK = 0xB022,
    C3DS_KF_NODE_ID = 0xB030
};

// Pairs a keyframer chunk id with the line logged when readFrameChunk passes such a chunk.
struct SKeyframeLine
{
    u16 Id;
    const c8* Text;
};

// An id that is missing here is still skipped correctly, just without a line in the log.
const SKeyframeLine KEYFRAME_LINES[] = {{C3DS_KF_SEGMENT, "Load keyframe segment."},
                                        {C3DS_KF_CURTIME, "Load keyframe current time."},
                                        {C3DS_KF_NODE_HDR, "Load keyframe node header."},
                                        {C3DS_KF_PIVOT, "Load pivot point."},
                                        {C3DS_KF_BOUNDBOX, "Load bounding box."},
                                        {C3DS_KF_MORPH_SMOOTH, "Load morph smooth."},
                                        {C3DS_KF_NODE_ID, "Load node ID."}};

// Nested chunks deeper than this are damage: the walk would only recurse.
const u32 MAX_DEPTH = 64;

// Logged when lengths or contents contradict each other inside the file, while the next text is
// for a file that ends before its main chunk does.
const c8* const DAMAGED = "Damaged chunk structure in 3ds file.";
const c8* const CUT_SHORT = "3ds file cut short: the main chunk reaches past its end.";

} // namespace

// Runs after each finished material as well as before a file, so that a material starts from
// defaults and takes over no name, map or strength from the one before it.
void C3DSMeshFileLoader::SCurrentMaterial::clear()
{
    Material = video::SMaterial();
    Name = "";
    for (u32 i = 0; i < 5; ++i) {
        Filename[i] = "";
        Strength[i] = 0.f;
    }
}

// The file system is grabbed because findTexture uses it for as long as the loader lives; the
// destructor drops it again.
C3DSMeshFileLoader::C3DSMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs) : SceneManager(smgr), FileSystem(fs)
{
    if (FileSystem)
        FileSystem->grab();
    CurrentMaterial.clear();
}

C3DSMeshFileLoader::~C3DSMeshFileLoader()
{
    cleanUp();
    if (FileSystem)
        FileSystem->drop();
    if (Mesh)
        Mesh->drop();
}

bool C3DSMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".3ds") || loader::hasPart(filename, ".3DS");
}

// Returns null on failure. A file whose first word is another id is refused without a log line,
// whereas damaged and shortened files are logged. Bytes after the main chunk's end are tolerated
// and not read.
IAnimatedMesh* C3DSMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || !In.load(file))
        return nullptr;
    // The main chunk's length says where the file ends: a file that stops
    // before, or before the main chunk's header, is cut short.
    ChunkData main;
    // The two reads are chained: a file too short for the id leaves both flags false and falls
    // through to the cut short message, and the length is not looked at unless it was really read.
    const bool id = In.u16v(main.Id);
    if (id && main.Id != C3DS_MAIN)
        return nullptr;
    const bool length = id && In.u32v(main.Length);
    if (length && main.Length < 6) {
        os::Printer::log(DAMAGED, file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    // Every later chunk is checked against its parent's end, so this one comparison with the file
    // size keeps all chunk ends inside the loaded data.
    if (!length || main.end() > In.size()) {
        os::Printer::log(CUT_SHORT, file->getFileName(), ELL_ERROR);
        return nullptr;
    }

    // Kept for findTexture, which looks for textures in the directory of this file.
    FileName = file->getFileName();
    Driver = SceneManager->getVideoDriver();
    CurrentMaterial.clear();
    Materials.clear();
    MaterialSlot.clear();
    cleanUp();
    if (Mesh)
        Mesh->drop();
    Mesh = new (EMH_DEFAULT) SMesh();

    const bool ok = readChunk(main, 0);
    // Lets go of the file data on success and failure alike; nothing below reads from it.
    In.assign(nullptr, 0);
    if (!ok) {
        os::Printer::log(DAMAGED, FileName.c_str(), ELL_ERROR);
        cleanUp();
        Materials.clear();
        MaterialSlot.clear();
        CurrentMaterial.clear();
        Mesh->drop();
        Mesh = nullptr;
        return nullptr;
    }

    // loadMaterials makes a buffer for each material, used or not, so those that got no faces are
    // removed here. This shifts buffer indices and makes MaterialSlot stale, which is why it waits
    // until all objects are composed.
    loader::removeBuffers(Mesh, [](IMeshBuffer* b) { return b->getIndexCount() == 0 || b->getVertexCount() == 0; });
    for (u32 i = 0; i < Mesh->MeshBuffers.size(); ++i) {
        IMeshBuffer* b = Mesh->MeshBuffers[i];
        // Parallax mapping needs tangents in the vertices, so these buffers are replaced by
        // converted ones. It has to happen after the last composeObject, which casts the buffers
        // in the slots to plain S3DVertex buffers.
        if (b->getMaterial().MaterialType != video::EMT_PARALLAX_MAP_SOLID)
            continue;
        SMesh tmp;
        tmp.addMeshBuffer(b);
        IMesh* tangents = SceneManager->getMeshManipulator()->createMeshWithTangents(&tmp, false, false, false);
        if (tangents && tangents->getMeshBufferCount() > 0) {
            IMeshBuffer* t = tangents->getMeshBuffer(0);
            // The new buffer belongs to the temporary mesh dropped below, so it needs a reference
            // of its own before it takes the place of the old one, whose reference from Mesh is
            // released.
            t->grab();
            b->drop();
            Mesh->MeshBuffers[i] = t;
        }
        if (tangents)
            tangents->drop();
    }
    // composeObject appends to the vertex arrays directly, so the bounding boxes are brought up to
    // date here, once the set of buffers is final.
    loader::recalculateBoxes(Mesh);

    Materials.clear();
    MaterialSlot.clear();
    SMesh* mesh = Mesh;
    // The member is emptied so that neither the next createMesh nor the destructor drops the mesh
    // being returned.
    Mesh = nullptr;
    return loader::wrapMesh(mesh, EAMT_3DS);
}

// Reads a header at the current position and leaves the position right behind it. A length below 6
// could not even hold the header and would let a walk stand still or go backwards, and an end past
// the parent's would read foreign data; both count as damage.
bool C3DSMeshFileLoader::readChunkData(ChunkData& chunk, u64 parentEnd)
{
    chunk.Start = In.pos();
    if (!In.u16v(chunk.Id) || !In.u32v(chunk.Length))
        return false;
    return chunk.Length >= 6 && chunk.end() <= parentEnd;
}

// Reads a zero-terminated string and moves past its zero: for "ab" two characters are copied and
// three bytes skipped. When no zero comes before end, it fails without moving. The position must
// not already be past end, or the unsigned room would wrap.
bool C3DSMeshFileLoader::readString(core::stringc& out, u64 end)
{
    const u8* start = In.here();
    const u64 room = end - In.pos();
    const void* zero = std::memchr(start, 0, static_cast<size_t>(room));
    if (!zero)
        return false;
    const u64 n = static_cast<const u8*>(zero) - start;
    out = core::stringc(reinterpret_cast<const c8*>(start), static_cast<u32>(n));
    return In.skip(n + 1);
}

// Walks the chunks up to the parent's end, starting behind the parent's header. False means damage
// and makes createMesh throw away the whole mesh.
bool C3DSMeshFileLoader::readChunk(const ChunkData& parent, u32 depth)
{
    if (depth > MAX_DEPTH)
        return false;
    while (In.pos() < parent.end()) {
        ChunkData data;
        if (!readChunkData(data, parent.end()))
            return false;
        switch (data.Id) {
        case C3DS_VERSION: {
            u16 version = 0;
            if (!In.u16v(version))
                return false;
            if (version != 3)
                os::Printer::log("3ds file version is other than 3.", ELL_ERROR);
            In.seek(data.end());
        } break;
        // Without a seek the next header read is the first sub-chunk's, which is then checked
        // against the end of the outer parent.
        case C3DS_EDIT:
            // Its sub-chunks follow at this level.
            break;
        case C3DS_OBJECT: {
            os::Printer::log("Load object chunk.", ELL_INFORMATION);
            core::stringc name;
            // The name is read to get past it, as the object's sub-chunks start right behind its
            // zero.
            if (!readString(name, data.end()) || !readObjectChunk(data, depth + 1))
                return false;
            composeObject();
        } break;
        case C3DS_MATERIAL:
            os::Printer::log("Load material chunk.", ELL_INFORMATION);
            if (!readMaterialChunk(data))
                return false;
            break;
        case C3DS_KEYFRAME:
            if (!readFrameChunk(data))
                return false;
            break;
        default:
            // The version words and everything else: to the chunk's end.
            In.seek(data.end());
            break;
        }
    }
    return true;
}

// Fills the lists for one object and calls itself for the two chunks that nest others. The seek
// after the switch puts the position at the chunk's end whatever the case has consumed, so a
// reader may stop early.
bool C3DSMeshFileLoader::readObjectChunk(const ChunkData& parent, u32 depth)
{
    if (depth > MAX_DEPTH)
        return false;
    while (In.pos() < parent.end()) {
        ChunkData data;
        if (!readChunkData(data, parent.end()))
            return false;
        switch (data.Id) {
        case C3DS_TRIMESH:
            if (!readObjectChunk(data, depth + 1))
                return false;
            break;
        case C3DS_VERTICES:
            if (!readVertices(data))
                return false;
            break;
        case C3DS_FACES:
            // The material groups are sub-chunks that follow the face list inside the same chunk,
            // so the walk goes on from where readIndices stopped.
            if (!readIndices(data) || !readObjectChunk(data, depth + 1))
                return false;
            break;
        case C3DS_FACE_MATERIAL:
            if (!readMaterialGroup(data))
                return false;
            break;
        case C3DS_TEXCOORDS:
            if (!readTextureCoords(data))
                return false;
            break;
        default:
            // Flags, smoothing groups, the local system and the colour are
            // not used.
            break;
        }
        In.seek(data.end());
    }
    return true;
}

// Reads a count and that many groups of floats, keeping count and list in agreement: three
// components and a count of 4 must leave exactly 48 bytes. A wrong size empties both and still
// returns true, so the rest of the file loads; false is left for a count that can't be read.
bool C3DSMeshFileLoader::readFloatList(const ChunkData& chunk, u32 components, std::vector<f32>& out, u16& count,
                                       const c8* invalid)
{
    u16 n = 0;
    if (!In.u16v(n))
        return false;
    // The data after the count must be exactly the list; otherwise the
    // object goes without it and reading resumes at the chunk's end.
    if (chunk.end() - In.pos() != 4ull * components * n) {
        os::Printer::log(invalid, ELL_WARNING);
        count = 0;
        out.clear();
        return true;
    }
    count = n;
    out.resize(size_t(components) * n);
    // The reads need no check, because the size test has shown that the bytes lie within the
    // chunk.
    for (f32& f : out)
        In.f32v(f);
    return true;
}

bool C3DSMeshFileLoader::readVertices(const ChunkData& chunk)
{
    os::Printer::log("Load vertices.", ELL_INFORMATION);
    return readFloatList(chunk, 3, Positions, PositionCount, "Invalid size of vertices found in 3ds file.");
}

bool C3DSMeshFileLoader::readIndices(const ChunkData& chunk)
{
    os::Printer::log("Load indices.", ELL_INFORMATION);
    u16 count = 0;
    if (!In.u16v(count))
        return false;
    // Each face takes four words, or 8 bytes. More room than that is allowed, since sub-chunks may
    // follow the list, so two faces need at least 16 bytes.
    if (chunk.end() - In.pos() < 8ull * count)
        return false;
    FaceCount = count;
    // The stride of four is kept in memory: face f has its corners at 4 * f to 4 * f + 2, and
    // composeObject leaves the fourth word alone.
    FaceList.resize(4u * count);
    for (u16& v : FaceList)
        In.u16v(v);
    return true;
}

bool C3DSMeshFileLoader::readTextureCoords(const ChunkData& chunk)
{
    os::Printer::log("Load texture coords.", ELL_INFORMATION);
    return readFloatList(chunk, 2, TCoords, TCoordCount, "Invalid size of tcoords found in 3ds file.");
}

// Adds a group: a material name and the numbers of the faces that wear it. Face numbers are not
// checked against the face list here; composeObject skips those past it.
bool C3DSMeshFileLoader::readMaterialGroup(const ChunkData& chunk)
{
    os::Printer::log("Load material group.", ELL_INFORMATION);
    SMaterialGroup group;
    u16 count = 0;
    if (!readString(group.MaterialName, chunk.end()) || !In.u16v(count))
        return false;
    if (chunk.end() - In.pos() < 2ull * count)
        return false;
    group.Faces.resize(count);
    for (u16& f : group.Faces)
        In.u16v(f);
    MaterialGroups.push_back(group);
    return true;
}

// Reads the one colour sub-chunk of parent. An unknown kind is logged and leaves out as the caller
// set it, yet returns true, so callers pass in the colour they want to keep.
bool C3DSMeshFileLoader::readColorChunk(const ChunkData& parent, video::SColor& out)
{
    os::Printer::log("Load color chunk.", ELL_INFORMATION);
    ChunkData data;
    if (!readChunkData(data, parent.end()))
        return false;
    u8 c[3];
    f32 f[3];
    switch (data.Id) {
    case C3DS_COLOR_F:
    case C3DS_LIN_COLOR_F:
        if (!In.f32v(f[0]) || !In.f32v(f[1]) || !In.f32v(f[2]) || In.pos() > data.end())
            return false;
        // Float components are scaled so that 1.0 becomes 255, then cut to their low eight bits;
        // the alpha is set to opaque.
        out.set(255, static_cast<u32>(core::sat_cast<s32>(f[0] * 255.f)) & 0xFF,
                static_cast<u32>(core::sat_cast<s32>(f[1] * 255.f)) & 0xFF,
                static_cast<u32>(core::sat_cast<s32>(f[2] * 255.f)) & 0xFF);
        break;
    case C3DS_COLOR_24:
    case C3DS_LIN_COLOR_24:
        if (!In.bytes(c, 3) || In.pos() > data.end())
            return false;
        out.set(255, c[0], c[1], c[2]);
        break;
    default:
        os::Printer::log("Unknown size of color chunk in 3Ds file.", ELL_WARNING);
        break;
    }
    return In.seek(data.end());
}

// Reads a percentage as a fraction: the integer form is signed and divided by 100, so 50 gives
// 0.5, while the float form is taken unchanged. An unknown kind returns true with out untouched,
// and the optional flag, set just when a value was read, lets a caller tell the two apart.
bool C3DSMeshFileLoader::readPercentageChunk(const ChunkData& parent, f32& out, bool* read)
{
    os::Printer::log("Load percentage chunk.", ELL_INFORMATION);
    ChunkData data;
    if (!readChunkData(data, parent.end()))
        return false;
    if (data.Id == C3DS_PERCENTAGE_I) {
        u16 v = 0;
        if (!In.u16v(v) || In.pos() > data.end())
            return false;
        out = static_cast<s16>(v) / 100.0f;
        if (read)
            *read = true;
    } else if (data.Id == C3DS_PERCENTAGE_F) {
        if (!In.f32v(out) || In.pos() > data.end())
            return false;
        if (read)
            *read = true;
    } else {
        os::Printer::log("Unknown percentage chunk in 3Ds file.", ELL_WARNING);
    }
    return In.seek(data.end());
}

// Collects the sub-chunks into CurrentMaterial and appends it to Materials at the end, even when
// some of them were missing.
bool C3DSMeshFileLoader::readMaterialChunk(const ChunkData& parent)
{
    // The map that the next file name belongs to, as an index into Filename and Strength. It
    // outlasts the loop step because a map's file name arrives as a later chunk at this level; -1
    // means that no map has come yet, and a name found then is dropped.
    s32 mapKind = -1;
    video::SMaterial& m = CurrentMaterial.Material;
    while (In.pos() < parent.end()) {
        ChunkData data;
        if (!readChunkData(data, parent.end()))
            return false;
        bool toEnd = true;
        switch (data.Id) {
        case C3DS_MATNAME: {
            core::stringc name;
            if (!readString(name, data.end()))
                return false;
            if (name.size() > 0)
                CurrentMaterial.Name = name;
        } break;
        case C3DS_MATAMBIENT:
        case C3DS_MATDIFFUSE:
        case C3DS_MATSPECULAR: {
            // Starts from the present colour, so that a colour chunk of unknown kind changes
            // nothing.
            video::SColor c = data.Id == C3DS_MATAMBIENT   ? m.AmbientColor
                              : data.Id == C3DS_MATDIFFUSE ? m.DiffuseColor
                                                           : m.SpecularColor;
            if (!readColorChunk(data, c))
                return false;
            if (data.Id == C3DS_MATAMBIENT)
                m.setAmbientColor(c);
            else if (data.Id == C3DS_MATDIFFUSE)
                m.setDiffuseColor(c);
            else
                m.setSpecularColor(c);
        } break;
        case C3DS_MATSHININESS: {
            f32 s = m.Shininess;
            if (!readPercentageChunk(data, s))
                return false;
            m.setShininess(s);
        } break;
        case C3DS_MATTRANSPARENCY: {
            f32 p = 0.f;
            bool read = false;
            if (!readPercentageChunk(data, p, &read))
                return false;
            // Without a value the material type stays as it is. A percentage above zero is stored
            // in Param1, from which composeObject later takes the vertex alpha.
            if (read) {
                if (p > 0.f) {
                    m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
                    m.setParam1(p);
                } else {
                    m.setMaterialType(video::EMT_SOLID);
                }
            }
        } break;
        case C3DS_TWO_SIDE:
            m.setFlag(video::EMF_BACK_FACE_CULLING, false);
            break;
        case C3DS_WIRE:
            m.setFlag(video::EMF_WIREFRAME, true);
            break;
        case C3DS_MATSHADING: {
            u16 mode = 0;
            if (!In.u16v(mode))
                return false;
            switch (static_cast<s16>(mode)) {
            case 0:
                m.setFlag(video::EMF_WIREFRAME, true);
                break;
            case 1:
                m.setFlag(video::EMF_WIREFRAME, false);
                m.setFlag(video::EMF_GOURAUD_SHADING, false);
                break;
            case 2:
                m.setFlag(video::EMF_WIREFRAME, false);
                m.setFlag(video::EMF_GOURAUD_SHADING, true);
                break;
            default:
                break;
            }
        } break;
        case C3DS_MATTEXMAP:
        case C3DS_MATSPECMAP:
        case C3DS_MATOPACMAP:
        case C3DS_MATREFLMAP:
        case C3DS_MATBUMPMAP: {
            // The map's sub-chunks follow at this level; only its strength is
            // read here.
            toEnd = false;
            // The order fixes the index of each map: 0 texture, 1 specular, 2 opacity, 3
            // reflection, 4 bump. loadMaterials relies on the same numbers.
            const u16 ids[] = {C3DS_MATTEXMAP, C3DS_MATSPECMAP, C3DS_MATOPACMAP, C3DS_MATREFLMAP, C3DS_MATBUMPMAP};
            for (s32 k = 0; k < 5; ++k)
                if (ids[k] == data.Id)
                    mapKind = k;
            if (mapKind != 3 && In.has(2)) {
                // Looks at the coming id without moving, since the first sub-chunk may be
                // something other than a strength. In that case the loop reads it as an ordinary
                // chunk.
                const u16 next = core::le16(In.here());
                if (next == C3DS_PERCENTAGE_I || next == C3DS_PERCENTAGE_F) {
                    if (!readPercentageChunk(data, CurrentMaterial.Strength[mapKind]))
                        return false;
                }
            }
        } break;
        case C3DS_MATMAPFILE: {
            core::stringc name;
            if (!readString(name, data.end()))
                return false;
            if (mapKind >= 0)
                CurrentMaterial.Filename[mapKind] = name;
        } break;
        default:
            break;
        }
        if (toEnd)
            In.seek(data.end());
    }
    Materials.push_back(CurrentMaterial);
    CurrentMaterial.clear();
    return true;
}

// Returns false just for a broken chunk header. A section with a missing or shortened header chunk
// is skipped whole, and the mesh still loads.
bool C3DSMeshFileLoader::readFrameChunk(const ChunkData& parent)
{
    // The keyframer is walked for its structure; nothing of it reaches the
    // mesh.
    os::Printer::log("Load frame chunk.", ELL_INFORMATION);
    ChunkData header;
    if (!readChunkData(header, parent.end()))
        return false;
    if (header.Id != C3DS_KF_HDR)
        // Without its header the section is passed over.
        return In.seek(parent.end());
    os::Printer::log("Load keyframe header.", ELL_INFORMATION);
    u16 revision = 0;
    core::stringc name;
    u32 length = 0;
    // The smallest header chunk has 13 bytes: 6 of chunk header, a 2-byte word, the lone zero of
    // an empty name and a 4-byte length.
    if (header.Length < 6 + 2 + 1 + 4 || !In.u16v(revision) || !readString(name, header.end()) || !In.u32v(length) ||
        In.pos() > header.end())
        // A header cut short: the section is passed over as well.
        return In.seek(parent.end());
    In.seek(header.end());

    while (In.pos() < parent.end()) {
        ChunkData data;
        if (!readChunkData(data, parent.end()))
            return false;
        if (data.Id == C3DS_KF_OBJECT_NODE) {
            // Its sub-chunks follow at this level.
            os::Printer::log("Load object tag.", ELL_INFORMATION);
            continue;
        }
        if (data.Id == C3DS_KF_POS_TRACK || data.Id == C3DS_KF_ROT_TRACK || data.Id == C3DS_KF_SCL_TRACK) {
            readTrackChunk(data);
        } else {
            // The values of the other sub-chunks are not used: their line,
            // and the walk goes on at their end.
            for (const SKeyframeLine& line : KEYFRAME_LINES)
                if (line.Id == data.Id)
                    os::Printer::log(line.Text, ELL_INFORMATION);
        }
        // Also makes up for whatever readTrackChunk did or didn't consume, which is why that
        // method has no result to check.
        In.seek(data.end());
    }
    return true;
}

void C3DSMeshFileLoader::readTrackChunk(const ChunkData& chunk)
{
    // Flags, two words and the key count, then the first key (its frame, its
    // flags, an angle for rotations and three values), which is passed over
    // as the other keys are: no track reaches the mesh.
    os::Printer::log("Load track chunk.", ELL_INFORMATION);
    u16 flags = 0;
    u32 words[3] = {0, 0, 0};
    if (!In.u16v(flags) || !In.u32v(words[0]) || !In.u32v(words[1]) || !In.u32v(words[2]) || In.pos() > chunk.end())
        return;
    // 18 bytes for a position or scale key, 22 for a rotation key with its angle.
    const u64 keyBytes = 4 + 2 + (chunk.Id == C3DS_KF_ROT_TRACK ? 4 : 0) + 12;
    if (words[2] > 0 && chunk.end() - In.pos() >= keyBytes)
        In.skip(keyBytes);
}

// Tries the name as the file gives it, then its base name beside the model: "tex/wall.bmp" in
// "models/house.3ds" is next looked for as "models/wall.bmp". Returns null after a warning when
// neither can be loaded, and loadMaterials then leaves that map out.
video::ITexture* C3DSMeshFileLoader::findTexture(const core::stringc& name)
{
    video::ITexture* texture = nullptr;
    if (FileSystem->existFile(name))
        texture = Driver->getTexture(name);
    if (!texture) {
        const core::stringc beside = FileSystem->getFileDir(FileName) + "/" + FileSystem->getFileBasename(name);
        if (FileSystem->existFile(beside))
            texture = Driver->getTexture(beside);
    }
    if (!texture)
        os::Printer::log("Could not load a texture for entry in 3ds file", name.c_str(), ELL_WARNING);
    return texture;
}

// Makes a buffer for each material that has none yet and notes its index in MaterialSlot. Starting
// at the size of MaterialSlot lets it be called again when further materials have been read,
// without repeating earlier ones.
void C3DSMeshFileLoader::loadMaterials()
{
    for (u32 i = static_cast<u32>(MaterialSlot.size()); i < Materials.size(); ++i) {
        const SCurrentMaterial& cm = Materials[i];
        CMeshBuffer<video::S3DVertex>* buffer = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
        buffer->Material = cm.Material;
        video::SMaterial& m = buffer->Material;
        if (cm.Filename[0].size() > 0)
            if (video::ITexture* t = findTexture(cm.Filename[0]))
                m.setTexture(0, t);
        // The maps are applied in a fixed order, and a later one that is found overrides the type
        // set before it. An opacity map takes the place of the texture in layer 0.
        if (cm.Filename[2].size() > 0)
            if (video::ITexture* t = findTexture(cm.Filename[2])) {
                m.setTexture(0, t);
                m.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
            }
        if (cm.Filename[3].size() > 0)
            if (video::ITexture* t = findTexture(cm.Filename[3])) {
                // The reflection goes into layer 0, so what was there must be moved to layer 1
                // first.
                m.setTexture(1, m.getTexture(0));
                m.setTexture(0, t);
                m.setMaterialType(video::EMT_REFLECTION_2_LAYER);
            }
        if (cm.Filename[4].size() > 0)
            if (video::ITexture* t = findTexture(cm.Filename[4])) {
                m.setTexture(1, t);
                // The height map is turned into a normal map, with the strength as amplitude: 30
                // percent is stored as 0.3 and gives 3.
                Driver->makeNormalMapTexture(t, 10.f * cm.Strength[4]);
                m.setMaterialType(video::EMT_PARALLAX_MAP_SOLID);
                m.setParam1(0.035f);
            }
        MaterialSlot.push_back(Mesh->MeshBuffers.size());
        Mesh->addMeshBuffer(buffer);
        // The mesh holds its own reference now, so the one from new is given up.
        buffer->drop();
    }
}

// Appends the faces of the object just read to the buffers of their materials, then clears the
// object's lists. It needs Mesh and Driver, which createMesh sets before the walk.
void C3DSMeshFileLoader::composeObject()
{
    if (MaterialSlot.size() != Materials.size())
        loadMaterials();

    // An object without groups gets one that lists all its faces. If no material has been read
    // either, a default one is added, and loadMaterials runs again so that MaterialSlot keeps the
    // length of Materials.
    if (MaterialGroups.empty()) {
        SMaterialGroup group;
        group.Faces.resize(FaceCount);
        for (u16 f = 0; f < FaceCount; ++f)
            group.Faces[f] = f;
        MaterialGroups.push_back(group);
        if (Materials.empty()) {
            SCurrentMaterial m;
            m.clear();
            Materials.push_back(m);
            loadMaterials();
        }
    }

    const u32 maxPrimitives = Driver->getMaximalPrimitiveCount();
    // The highest vertex count at which a buffer may still take a triangle. With 65532, a buffer
    // holding 65532 vertices grows to 65535 and its last index is 65534, which fits in 16 bits; a
    // driver maximum of 10 gives 7, so a buffer stops at 9 vertices.
    const u32 limit = maxPrimitives <= 65534 ? (maxPrimitives >= 3 ? maxPrimitives - 3 : 0) : 65532;

    for (const SMaterialGroup& group : MaterialGroups) {
        u32 mat = 0;
        // The first material with the group's name wins. A group without a match is logged and its
        // faces are left out.
        while (mat < Materials.size() && !(Materials[mat].Name == group.MaterialName))
            ++mat;
        if (mat == Materials.size() || mat >= MaterialSlot.size() || MaterialSlot[mat] >= Mesh->MeshBuffers.size()) {
            os::Printer::log("Found no matching material for Group in 3ds file.", ELL_WARNING);
            continue;
        }
        const u32 slot = MaterialSlot[mat];
        CMeshBuffer<video::S3DVertex>* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(Mesh->MeshBuffers[slot]);

        video::SColor color = Materials[mat].Material.DiffuseColor;
        // Asks the material as read, not the buffer's copy, whose type and Param1 loadMaterials
        // may have changed for a map.
        if (Materials[mat].Material.MaterialType == video::EMT_TRANSPARENT_VERTEX_ALPHA)
            color.setAlpha(static_cast<u32>(core::sat_cast<s32>(255.f * Materials[mat].Material.Param1)) & 0xFF);

        // Declared outside the loops on purpose of the tests below: a corner whose index is past a
        // list keeps the last value set in this group, and an object without texture coordinates
        // gets (0, 0) throughout.
        core::vector3df pos(0, 0, 0);
        core::vector2df tc(0, 0);
        for (u16 f : group.Faces) {
            if (f >= FaceCount)
                continue; // a face number past the face list
            if (mb->getVertexCount() > limit) {
                CMeshBuffer<video::S3DVertex>* fresh = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
                fresh->Material = mb->Material;
                Mesh->addMeshBuffer(fresh);
                fresh->drop();
                // The full buffer moves to the end and the fresh one takes its slot, so
                // MaterialSlot stays valid and later objects with this material go on filling the
                // fresh buffer. The two pointers just change places, so no reference count
                // changes.
                const u32 last = Mesh->MeshBuffers.size() - 1;
                Mesh->MeshBuffers[last] = mb;
                Mesh->MeshBuffers[slot] = fresh;
                mb = fresh;
            }
            const u32 n = mb->getVertexCount();
            for (u32 k = 0; k < 3; ++k) {
                const u32 i = FaceList[4u * f + k];
                // Y and Z change places: (1, 2, 3) in the file becomes (1, 3, 2). Texture V is
                // flipped below, so 0.25 becomes 0.75.
                if (i < PositionCount)
                    pos.set(Positions[3 * i], Positions[3 * i + 2], Positions[3 * i + 1]);
                if (i < TCoordCount)
                    tc.set(TCoords[2 * i], 1.f - TCoords[2 * i + 1]);
                mb->Vertices.push_back(video::S3DVertex(pos, core::vector3df(0, 0, 0), color, tc));
            }
            // Taken after the three vertices are added, because growing the array may move it.
            video::S3DVertex* v = &mb->Vertices[n];
            core::vector3df normal = (v[1].Position - v[0].Position).crossProduct(v[2].Position - v[0].Position);
            const f32 lenSQ = normal.getLengthSQ();
            // A triangle without area has a zero normal, which is kept instead of being divided by
            // zero.
            if (lenSQ != 0.f)
                normal /= std::sqrt(lenSQ);
            v[0].Normal = v[1].Normal = v[2].Normal = normal;
            // Exchanging two axes mirrors the triangle and reverses its winding, so the last two
            // corners are swapped to restore it: with n = 6 the indices are 6, 8, 7. Corners are
            // not shared between faces, which gives each face its own flat normal.
            mb->Indices.push_back(static_cast<u16>(n));
            mb->Indices.push_back(static_cast<u16>(n + 2));
            mb->Indices.push_back(static_cast<u16>(n + 1));
        }
    }
    cleanUp();
}

// Resets what belongs to one object. Materials and MaterialSlot are left alone because they serve
// all objects of a file; createMesh clears them.
void C3DSMeshFileLoader::cleanUp()
{
    Positions.clear();
    FaceList.clear();
    TCoords.clear();
    PositionCount = FaceCount = TCoordCount = 0;
    MaterialGroups.clear();
}

} // namespace scene
} // namespace vdr
