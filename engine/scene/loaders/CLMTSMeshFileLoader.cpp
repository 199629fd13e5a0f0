/*
 * Reads a binary file in sections (header, textures, subsets, triangles), checks their ids and
 * sizes, and builds a mesh only when all have passed. Header, Textures, Subsets, Triangles and
 * SubsetBuffers carry the data from createMesh to constructMesh and then to loadTextures, which
 * needs the buffers that constructMesh has noted down. cleanup empties the lists before a load, on
 * a refusal and at the end, so one loader object serves one load at a time.
 */
#include "CLMTSMeshFileLoader.h"

#include "CMeshBuffer.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IVideoDriver.h"
#include "MeshLoaderSupport.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

const u32 LMTS_ID = 0x53544D4C;
const u32 TEXT_ID = 0x54584554;
const u32 SUBS_ID = 0x53425553;
const u32 TRIS_ID = 0x53495254;
// 256 bytes of name and 2 of flags; a subset is two u32 and two u16, a vertex seven floats.
const u32 TEXTURE_ENTRY_SIZE = 258;
const u32 SUBSET_ENTRY_SIZE = 12;
const u32 VERTEX_SIZE = 28;

} // namespace

// The driver and the file system may be null and are grabbed until the destructor. Parameters is
// not grabbed and has to stay valid as long as files are loaded.
CLMTSMeshFileLoader::CLMTSMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver, io::IAttributes* parameters)
    : Parameters(parameters), Driver(driver), FileSystem(fs)
{
    if (Driver)
        Driver->grab();
    if (FileSystem)
        FileSystem->grab();
}

CLMTSMeshFileLoader::~CLMTSMeshFileLoader()
{
    cleanup();
    if (Driver)
        Driver->drop();
    if (FileSystem)
        FileSystem->drop();
}

void CLMTSMeshFileLoader::cleanup()
{
    Textures.clear();
    Subsets.clear();
    Triangles.clear();
    SubsetBuffers.clear();
}

bool CLMTSMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".lmts");
}

IAnimatedMesh* CLMTSMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    cleanup();
    loader::SByteReader in(file);
    // Each refusal names the file; one whose next block or section id is
    // not all there is cut short.
    const auto refuse = [&](const c8* why) {
        os::Printer::log(why, file->getFileName(), ELL_ERROR);
        cleanup();
        return nullptr;
    };
    const c8* const CUT_SHORT = "LMTS ERROR: file cut short";
    u32 magic = 0;
    if (!in.u32v(Header.MagicID))
        return refuse(CUT_SHORT);
    if (Header.MagicID != LMTS_ID)
        return refuse("LMTS ERROR: wrong header magic id!");
    if (!in.skip(8) || !in.u16v(Header.TextureCount) || !in.u16v(Header.SubsetCount) ||
        !in.u32v(Header.TriangleCount) || !in.skip(4) || !in.u32v(magic))
        return refuse(CUT_SHORT);
    if (magic != TEXT_ID)
        return refuse("LMTS ERROR: wrong texture magic id!");
    core::array<u32> textureIDs;
    u32 numTextures = 0;
    u32 numLightMaps = 0;
    // The whole table is checked at once, so the reads in the loop need no size check of their
    // own.
    if (!in.has(Header.TextureCount, TEXTURE_ENTRY_SIZE))
        return refuse(CUT_SHORT);
    for (u32 t = 0; t < Header.TextureCount; ++t) {
        SLMTSTextureInfoEntry entry;
        if (!loader::fixedName(in.here(), 256, entry.Filename))
            return refuse("LMTS ERROR: texture name without its end");
        entry.Flags = core::le16(in.here() + 256);
        in.skip(TEXTURE_ENTRY_SIZE);
        // Light maps and other textures are numbered apart, in file order: flags 0, 1, 0 give the
        // ids 0, 0, 1. loadTextures counts in the same order and must keep to it.
        textureIDs.push_back((entry.Flags & 1) ? numLightMaps++ : numTextures++);
        Textures.push_back(entry);
    }
    if (!in.u32v(magic))
        return refuse(CUT_SHORT);
    if (magic != SUBS_ID)
        return refuse("LMTS ERROR: wrong subset magic id!");
    if (!in.has(Header.SubsetCount, SUBSET_ENTRY_SIZE))
        return refuse(CUT_SHORT);
    for (u32 s = 0; s < Header.SubsetCount; ++s) {
        SLMTSSubsetInfoEntry e;
        in.u32v(e.Offset);
        in.u32v(e.Count);
        in.u16v(e.TextID1);
        in.u16v(e.TextID2);
        // A subset must name triangles that are there.
        if (u64(e.Offset) + e.Count > Header.TriangleCount)
            return refuse("LMTS ERROR: subset past the triangle data");
        Subsets.push_back(e);
    }
    if (!in.u32v(magic))
        return refuse(CUT_SHORT);
    if (magic != TRIS_ID)
        return refuse("LMTS ERROR: wrong triangle magic id!");
    // In 32 bits, 0x55555556 triangles would make only 2 vertices. The check comes before the
    // resize, so a false count claims no memory.
    if (!in.has(u64(Header.TriangleCount) * 3, VERTEX_SIZE))
        return refuse(CUT_SHORT);
    Triangles.resize(size_t(Header.TriangleCount) * 3);
    for (SLMTSTriangleDataEntry& v : Triangles)
        for (f32* f : {&v.X, &v.Y, &v.Z, &v.U1, &v.V1, &v.U2, &v.V2})
            in.f32v(*f);

    // Nothing is refused from here on, so no earlier return has a mesh to release.
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    constructMesh(mesh);
    loadTextures(mesh, numTextures, numLightMaps, textureIDs);
    cleanup();
    return loader::wrapMesh(mesh, EAMT_LMTS);
}

void CLMTSMeshFileLoader::constructMesh(SMesh* mesh)
{
    // SubsetBuffers gets one list per subset at the same index, which loadTextures relies on. A
    // subset without triangles still gets an empty buffer.
    for (const SLMTSSubsetInfoEntry& subset : Subsets) {
        SubsetBuffers.emplace_back();
        auto newBuffer = [&]() {
            CMeshBuffer<video::S3DVertex2TCoords>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
            b->Material.setMaterialType(video::EMT_LIGHTMAP);
            b->Material.setFlag(video::EMF_LIGHTING, false);
            mesh->addMeshBuffer(b);
            // The mesh now holds the buffer; the pointer kept below is for loadTextures.
            b->drop();
            SubsetBuffers.back().push_back(b);
            return b;
        };
        CMeshBuffer<video::S3DVertex2TCoords>* mb = newBuffer();
        for (u32 t = subset.Offset; t < subset.Offset + subset.Count; ++t) {
            // Every triangle brings three vertices of its own and is never split; a new buffer
            // numbers its indices from 0 again.
            if (mb->getVertexCount() + 3 > loader::MAX_BUFFER_VERTICES)
                mb = newBuffer();
            const SLMTSTriangleDataEntry* v = &Triangles[size_t(t) * 3];
            auto pos = [&](u32 k) { return core::vector3df(v[k].X, v[k].Y, v[k].Z); };
            const core::vector3df normal = loader::faceNormal(pos(0), pos(2), pos(1));
            const u32 n = mb->getVertexCount();
            for (u32 k = 0; k < 3; ++k) {
                mb->Vertices.push_back(video::S3DVertex2TCoords(pos(k), normal, video::SColor(0xFFFFFFFF),
                                                                core::vector2df(v[k].U1, v[k].V1),
                                                                core::vector2df(v[k].U2, v[k].V2)));
                mb->Indices.push_back(static_cast<u16>(n + k));
            }
        }
    }
    loader::recalculateBoxes(mesh);
}

void CLMTSMeshFileLoader::loadTextures(SMesh* mesh, u32 numTextures, u32 numLightMaps,
                                       const core::array<u32>& textureIDs)
{
    (void)mesh;
    if (!Driver || !FileSystem)
        return;
    std::vector<video::ITexture*> textures(numTextures, nullptr);
    std::vector<video::ITexture*> lightmaps(numLightMaps, nullptr);
    // Joined directly to the file name, so a value that names a folder has to end in a slash.
    const core::stringc path = Parameters ? Parameters->getAttributeAsString("LMTS_TexturePath") : core::stringc();
    u32 nextTexture = 0;
    u32 nextLightMap = 0;
    for (const SLMTSTextureInfoEntry& entry : Textures) {
        const core::stringc name = path + entry.Filename;
        video::ITexture* texture = nullptr;
        // A missing file leaves a null in its slot, so that the later numbers still match.
        if (FileSystem->existFile(name))
            texture = Driver->getTexture(name);
        else
            os::Printer::log((core::stringc("LMTS WARNING: Texture does not exist: ") + name).c_str(), ELL_WARNING);
        if (entry.Flags & 1)
            lightmaps[nextLightMap++] = texture;
        else
            textures[nextTexture++] = texture;
    }
    for (size_t i = 0; i < Subsets.size(); ++i) {
        const SLMTSSubsetInfoEntry& subset = Subsets[i];
        for (IMeshBuffer* mb : SubsetBuffers[i]) {
            video::SMaterial& m = mb->getMaterial();
            // An entry number must name an entry of the kind its layer takes.
            if (subset.TextID1 < Header.TextureCount && !(Textures[subset.TextID1].Flags & 1))
                m.setTexture(0, textures[textureIDs[subset.TextID1]]);
            if (subset.TextID2 < Header.TextureCount && (Textures[subset.TextID2].Flags & 1))
                m.setTexture(1, lightmaps[textureIDs[subset.TextID2]]);
            // Covers a light map file that is missing as well as an entry number that names no
            // light map.
            if (!m.getTexture(1))
                m.setMaterialType(video::EMT_SOLID);
        }
    }
}

} // namespace scene
} // namespace vdr
