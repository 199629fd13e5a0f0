/*
 * Turns an OCT map into a mesh of light-mapped buffers and, on a separate call, its light records
 * into scene nodes. Both entry points first read five counts and check that the announced sections
 * fit the bytes left; the pointer arithmetic that follows relies on this check. createMesh walks
 * the sections in file order, sorts faces into buffers keyed by texture and light-map slot, loads
 * the textures, and splits the key again to join the two. Slot 0 stands for no texture or no light
 * map, so id n lives in slot n + 1.
 */
#include "COCTLoader.h"

#include <map>
#include <vector>

#include "CImage.h"
#include "CMeshBuffer.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MeshLoaderSupport.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

const u32 HEADER_SIZE = 20;
// Seven floats: two coordinate pairs at bytes 0 and 8, then the position at byte 16.
const u32 VERTEX_SIZE = 28;
const u32 FACE_SIZE = 32;
// A 4-byte id and a name field of 64 bytes.
const u32 TEXTURE_SIZE = 68;
const u32 LIGHTMAP_SIZE = 4 + 128 * 128 * 3;
const u32 LIGHT_SIZE = 28;
const u32 MIP_MAPS = 16;

// The fields stand in file order. They have no initial values, so they may be used only after
// readHeader has returned true.
struct SOctHeader
{
    u32 numVerts, numFaces, numTextures, numLightmaps, numLights;
};

// Goes through le32 and memcpy, so p needs no alignment and the byte order of the host does not
// matter. The caller must know that four bytes are there.
f32 floatAt(const u8* p)
{
    const u32 u = core::le32(p);
    f32 f;
    std::memcpy(&f, &u, 4);
    return f;
}

bool readHeader(loader::SByteReader& in, SOctHeader& h)
{
    return in.u32v(h.numVerts) && in.u32v(h.numFaces) && in.u32v(h.numTextures) && in.u32v(h.numLightmaps) &&
           in.u32v(h.numLights);
}

//! Whether all sections up to the lights are there, counted in 64 bits.
bool sectionsFit(const loader::SByteReader& in, const SOctHeader& h)
{
    // Each product is widened before it is multiplied. For example, 100,000 light maps need
    // 4,915,600,000 bytes, which 32 bits would wrap to 620,632,704 and so let a far smaller file
    // pass.
    const u64 need = u64(h.numVerts) * VERTEX_SIZE + u64(h.numFaces) * FACE_SIZE + u64(h.numTextures) * TEXTURE_SIZE +
                     u64(h.numLightmaps) * LIGHTMAP_SIZE + u64(h.numLights) * LIGHT_SIZE;
    // Bytes beyond the last section are accepted.
    return need <= in.left();
}

void logDamage(const c8* name)
{
    os::Printer::log("Damaged OCT file", name, ELL_ERROR);
}

} // namespace

// Takes a reference on the file system, given back in the destructor. None is taken on the scene
// manager, which therefore has to outlive the loader.
COCTLoader::COCTLoader(ISceneManager* smgr, io::IFileSystem* fs) : SceneManager(smgr), FileSystem(fs)
{
    if (FileSystem)
        FileSystem->grab();
}

COCTLoader::~COCTLoader()
{
    if (FileSystem)
        FileSystem->drop();
}

bool COCTLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".oct");
}

IAnimatedMesh* COCTLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    loader::SByteReader in(file);
    SOctHeader h;
    if (!readHeader(in, h) || !sectionsFit(in, h)) {
        logDamage(file->getFileName());
        return nullptr;
    }
    // This pointer and those to the faces and light maps are used after the reader has moved on,
    // so the reader must live until the light maps are uploaded.
    const u8* verts = in.here();
    in.skip(u64(h.numVerts) * VERTEX_SIZE);
    const u8* faces = in.here();
    in.skip(u64(h.numFaces) * FACE_SIZE);

    // Texture and light-map records go to the slot their id names.
    std::vector<core::stringc> textureNames(h.numTextures);
    // Tells a slot that a record filled from one that none named. With two records of id 0, the
    // later name wins and slot 1 stays unseen, so no texture is requested for it.
    std::vector<bool> textureSeen(h.numTextures, false);
    for (u32 i = 0; i < h.numTextures; ++i) {
        const u32 id = core::le32(in.here());
        core::stringc name;
        // Failing here needs no clean-up, since no mesh or buffer has been allocated yet.
        if (id >= h.numTextures || !loader::fixedName(in.here() + 4, 64, name)) {
            logDamage(file->getFileName());
            return nullptr;
        }
        textureNames[id] = name;
        textureSeen[id] = true;
        in.skip(TEXTURE_SIZE);
    }
    std::vector<const u8*> lightmaps(h.numLightmaps, nullptr);
    for (u32 i = 0; i < h.numLightmaps; ++i) {
        const u32 id = core::le32(in.here());
        if (id >= h.numLightmaps) {
            logDamage(file->getFileName());
            return nullptr;
        }
        // Points past the id to the texels. A slot that stays null gets no light texture further
        // down.
        lightmaps[id] = in.here() + 4;
        in.skip(LIGHTMAP_SIZE);
    }

    const u32 texSlots = h.numTextures + 1;
    const u32 lmSlots = h.numLightmaps + 1;
    // Buffer (texture slots) x b + a serves texture slot a and light-map slot
    // b. Each keeps a list: a full buffer is followed by a further one with
    // the same textures. Slots no face uses would be dropped: none is made.
    std::map<u64, std::vector<CMeshBuffer<video::S3DVertex2TCoords>*>> slots;
    // The new buffer's first reference is held by the list until the mesh has taken the buffer
    // over at the end of createMesh. The light-map material set here is changed later for buffers
    // that lack one of the two textures.
    auto newBuffer = [](std::vector<CMeshBuffer<video::S3DVertex2TCoords>*>& list) {
        CMeshBuffer<video::S3DVertex2TCoords>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
        b->Material.setMaterialType(video::EMT_LIGHTMAP);
        b->Material.setFlag(video::EMF_LIGHTING, false);
        list.push_back(b);
        return b;
    };

    for (u32 f = 0; f < h.numFaces; ++f) {
        const u8* face = faces + u64(f) * FACE_SIZE;
        const u32 first = core::le32(face);
        const u32 count = core::le32(face + 4);
        const s32 textureId = static_cast<s32>(core::le32(face + 8));
        const s32 lightmapId = static_cast<s32>(core::le32(face + 12));
        // Fewer than three vertices make no triangle, and the normal below needs the first three.
        if (count < 3)
            continue;
        // The sum is made in 64 bits: first = 0xFFFFFFFE with count = 3 would wrap to 1 in 32 bits
        // and pass. An id of -1 is valid and means none.
        if (u64(first) + count > h.numVerts || count > loader::MAX_BUFFER_VERTICES || textureId < -1 || lightmapId < -1)
            continue; // a face outside its sections
        // An id past the end is clamped to the last one. Without textures the limit is -1, so the
        // face falls into slot 0. The 64-bit type keeps the subtraction from wrapping at zero.
        const s32 t = std::min<s64>(textureId, s64(h.numTextures) - 1);
        const s32 l = std::min<s64>(lightmapId, s64(h.numLightmaps) - 1);
        // With 3 textures there are 4 texture slots, so texture 1 with light map 0 gives 4 x 1 + 2
        // = 6. Further down, 6 % 4 = 2 and 6 / 4 = 1 return the two slots.
        auto& list = slots[u64(texSlots) * u32(l + 1) + u32(t + 1)];
        CMeshBuffer<video::S3DVertex2TCoords>* mb = list.empty() ? newBuffer(list) : list.back();
        // A face is never split between buffers, as its indices must all refer to the same one.
        // The count check above ensures that an empty buffer can hold it.
        if (mb->getVertexCount() + count > loader::MAX_BUFFER_VERTICES)
            mb = newBuffer(list);

        auto position = [&](u32 k) {
            const u8* v = verts + u64(first + k) * VERTEX_SIZE;
            return core::vector3df(floatAt(v + 16), floatAt(v + 20), floatAt(v + 24));
        };
        // One normal, taken from the first three corners, serves the whole polygon.
        const core::vector3df normal = loader::faceNormal(position(0), position(2), position(1));
        // Must be read after the choice of buffer and before the vertices are added, because the
        // face's indices start from it.
        const u32 base = mb->getVertexCount();
        for (u32 k = 0; k < count; ++k) {
            const u8* v = verts + u64(first + k) * VERTEX_SIZE;
            // Without a texture the light map moves to texture layer 0 below, so its coordinates
            // go into the first set here.
            const core::vector2df tc(floatAt(v), floatAt(v + 4));
            const core::vector2df lc(floatAt(v + 8), floatAt(v + 12));
            mb->Vertices.push_back(video::S3DVertex2TCoords(position(k), normal, video::SColor(0x00FFFFFF),
                                                            t + 1 == 0 ? lc : tc,
                                                            t + 1 == 0 ? core::vector2df(0, 0) : lc));
        }
        loader::appendZigzag(mb->Indices, base, count);
    }

    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    const core::stringc fileName = file->getFileName();
    std::vector<video::ITexture*> textures(texSlots, nullptr);
    const core::stringc path = FileSystem->getFileDir(fileName) + "/";
    for (u32 t = 1; t < texSlots; ++t) {
        if (!textureSeen[t - 1])
            continue;
        core::stringc name = textureNames[t - 1];
        name.replace('\\', '/');
        // The name is tried as stored first, then beside the map file.
        textures[t] = FileSystem->existFile(name) ? driver->getTexture(name) : driver->getTexture(path + name);
    }

    std::vector<video::ITexture*> lightTextures(lmSlots, nullptr);
    // The option is remembered and put back after the loop, so the light maps leave the driver's
    // setting unchanged.
    const bool mipMaps = driver->getOption(MIP_MAPS);
    driver->setOption(MIP_MAPS, false);
    video::CImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_R8G8B8, core::dimension2d<s32>(128, 128));
    for (u32 l = 1; l < lmSlots; ++l) {
        const u8* texels = lightmaps[l - 1];
        if (!texels)
            continue;
        for (u32 x = 0; x < 128; ++x)
            for (u32 y = 0; y < 128; ++y) {
                // The texels run along y first: x = 1, y = 2 lies at (128 + 2) x 3 = 390. Their
                // three bytes are handed over in reverse order.
                const u8* e = texels + (x * 128 + y) * 3;
                image->setPixel(x, y, video::SColor(255, e[2], e[1], e[0]));
            }
        c8 number[16];
        std::snprintf(number, sizeof(number), "%u", l);
        lightTextures[l] = driver->addTexture((fileName + ".lightmap." + number).c_str(), image);
    }
    driver->setOption(MIP_MAPS, mipMaps);
    image->drop();

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (auto& slot : slots) {
        const u64 a = slot.first % texSlots;
        const u64 b = slot.first / texSlots;
        for (CMeshBuffer<video::S3DVertex2TCoords>* mb : slot.second) {
            video::SMaterial& m = mb->Material;
            m.setTexture(0, textures[a]);
            m.setTexture(1, lightTextures[b]);
            // A lone light map takes the place of the texture; otherwise the removal below would
            // discard its buffer.
            if (!m.getTexture(0) && m.getTexture(1)) {
                m.setTexture(0, m.getTexture(1));
                m.setTexture(1, nullptr);
            }
            if (!m.getTexture(0) || !m.getTexture(1)) {
                m.setMaterialType(video::EMT_SOLID);
                m.setFlag(video::EMF_LIGHTING, true);
            }
            mesh->addMeshBuffer(mb);
            // Gives up the loader's reference, leaving the buffer to the mesh.
            mb->drop();
        }
    }
    // Runs after the light maps have moved to layer 0, so it removes buffers that have neither
    // texture. The boxes are computed afterwards from what remains.
    loader::removeBuffers(mesh, [](IMeshBuffer* b) {
        return b->getVertexCount() == 0 || b->getIndexCount() == 0 || !b->getMaterial().getTexture(0);
    });
    loader::recalculateBoxes(mesh);
    return loader::wrapMesh(mesh, EAMT_OCT);
}

void COCTLoader::OCTLoadLights(io::IReadFile* file, ISceneNode* parent, f32 radius, f32 intensityScale, bool rewind)
{
    if (!file)
        return;
    if (rewind)
        file->seek(0);
    loader::SByteReader in(file);
    SOctHeader h;
    if (!readHeader(in, h) || !sectionsFit(in, h)) {
        logDamage(file->getFileName());
        return;
    }
    in.skip(u64(h.numVerts) * VERTEX_SIZE + u64(h.numFaces) * FACE_SIZE + u64(h.numTextures) * TEXTURE_SIZE +
            u64(h.numLightmaps) * LIGHTMAP_SIZE);
    for (u32 i = 0; i < h.numLights; ++i) {
        // The reader stays at the first light, and the check on the sections covers every record
        // reached from there.
        const u8* light = in.here() + u64(i) * LIGHT_SIZE;
        // The colour is multiplied by the scaled intensity: with the default scale of 0.00000025,
        // a stored 4,000,000 gives a factor of 1.
        const f32 e = static_cast<f32>(core::le32(light + 24)) * intensityScale;
        SceneManager->addLightSceneNode(
            parent, core::vector3df(floatAt(light), floatAt(light + 8), floatAt(light + 4)),
            video::SColorf(floatAt(light + 12) * e, floatAt(light + 16) * e, floatAt(light + 20) * e, 1.0f), radius,
            -1);
    }
}

} // namespace scene
} // namespace vdr
