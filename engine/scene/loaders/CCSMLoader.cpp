#include "CCSMLoader.h"

#include <cstdio>
#include <map>

#include "CMeshBuffer.h"
#include "IAttributes.h"
#include "IImage.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

// The fewest bytes each record takes: a count beyond what these leave room
// for is damage.
const u64 GROUP_MIN = 4 + 4 + 1 + 12;
const u64 VISGROUP_MIN = 1 + 4 + 12;
const u64 LIGHTMAP_MIN = 8;
const u64 MESH_MIN = 4 + 4 + 1 + 12 + 12 + 4;
const u64 SURFACE_MIN = 4 + 1 + 4 + 20 + 12;
const u64 VERTEX_SIZE = 60;
const u64 TRIANGLE_SIZE = 12;
const u64 LINE_SIZE = 8;
const u64 ENTITY_MIN = 4 + 4 + 1 + 12;

template <class T, class... Args>
bool loadRecords(BinaryFileReader* reader, std::vector<std::unique_ptr<T>>& out, u64 minSize, Args... args)
{
    const s32 count = reader->readLong();
    if (!reader->has(count, minSize))
        return false;
    for (s32 i = 0; i < count; ++i) {
        std::unique_ptr<T> record(new (EMH_DEFAULT) T());
        if (!record->load(reader, args...))
            return false;
        out.push_back(std::move(record));
    }
    return true;
}

} // namespace

s32 BinaryFileReader::readBuffer(void* buffer, s32 count)
{
    if (count <= 0)
        return 0;
    const u64 n = std::min<u64>(static_cast<u64>(count), In.left());
    Short = Short || n < static_cast<u64>(count);
    In.bytes(buffer, n);
    std::memset(static_cast<u8*>(buffer) + n, 0, static_cast<size_t>(count - n));
    return static_cast<s32>(n);
}

s32 BinaryFileReader::readLong()
{
    u8 b[4];
    readBuffer(b, 4);
    return static_cast<s32>(core::le32(b));
}

f32 BinaryFileReader::readFloat()
{
    const u32 u = static_cast<u32>(readLong());
    f32 f;
    std::memcpy(&f, &u, 4);
    return f;
}

u8 BinaryFileReader::readByte()
{
    u8 b = 0;
    readBuffer(&b, 1);
    return b;
}

void BinaryFileReader::readString(core::stringc& str)
{
    str = "";
    core::stringc text;
    Short = !In.text(text, 0) || Short;
    str = text;
}

void BinaryFileReader::readVec3f(core::vector3df* v)
{
    v->X = readFloat();
    v->Y = readFloat();
    v->Z = readFloat();
}

void BinaryFileReader::readVec2f(core::vector2df* v)
{
    v->X = readFloat();
    v->Y = readFloat();
}

void BinaryFileReader::readColorRGB(color_rgb_t* color)
{
    color->red = readLong();
    color->green = readLong();
    color->blue = readLong();
}

bool Header::load(BinaryFileReader* pReader)
{
    version = pReader->readLong();
    return true;
}

bool Group::load(BinaryFileReader* pReader)
{
    flags = pReader->readLong();
    parentGroup = pReader->readLong();
    pReader->readString(props);
    pReader->readColorRGB(&color);
    return true;
}

void Group::clear()
{
    *this = Group();
}

bool VisGroup::load(BinaryFileReader* pReader)
{
    pReader->readString(name);
    flags = pReader->readLong();
    pReader->readColorRGB(&color);
    return true;
}

void VisGroup::clear()
{
    *this = VisGroup();
}

bool LightMap::load(BinaryFileReader* pReader)
{
    width = pReader->readLong();
    height = pReader->readLong();
    if (width < 0 || height < 0)
        return false;
    const u64 size = u64(width) * u64(height) * 4;
    if (!pReader->has(1, size))
        return false;
    pixelData.resize(static_cast<size_t>(size));
    pReader->readBuffer(pixelData.data(), static_cast<s32>(size));
    return true;
}

void LightMap::clear()
{
    width = height = 0;
    pixelData.clear();
}

bool Vertex::load(BinaryFileReader* pReader)
{
    pReader->readVec3f(&position);
    pReader->readVec3f(&normal);
    pReader->readColorRGB(&color);
    pReader->readVec3f(&textureCoord);
    pReader->readVec3f(&lightMapCoord);
    return true;
}

void Vertex::clear()
{
    *this = Vertex();
}

bool Surface::load(BinaryFileReader* pReader)
{
    flags = pReader->readLong();
    pReader->readString(textureName);
    lightMapId = pReader->readLong();
    uvOffset[0] = pReader->readFloat();
    uvOffset[1] = pReader->readFloat();
    uvScale[0] = pReader->readFloat();
    uvScale[1] = pReader->readFloat();
    uvRotation = pReader->readFloat();
    const s32 vtxCount = pReader->readLong();
    const s32 triCount = pReader->readLong();
    const s32 lineCount = pReader->readLong();
    if (!pReader->has(vtxCount, VERTEX_SIZE))
        return false;
    for (s32 i = 0; i < vtxCount; ++i) {
        std::unique_ptr<Vertex> v(new (EMH_DEFAULT) Vertex());
        v->load(pReader);
        vertices.push_back(std::move(v));
    }
    if (!pReader->has(triCount, TRIANGLE_SIZE))
        return false;
    for (s32 i = 0; i < triCount; ++i) {
        Triangle t;
        t.a = pReader->readLong();
        t.b = pReader->readLong();
        t.c = pReader->readLong();
        triangles.push_back(t);
    }
    if (!pReader->has(lineCount, LINE_SIZE))
        return false;
    for (s32 i = 0; i < lineCount; ++i) {
        Line l;
        l.a = pReader->readLong();
        l.b = pReader->readLong();
        lines.push_back(l);
    }
    return true;
}

void Surface::clear()
{
    flags = lightMapId = 0;
    textureName = "";
    vertices.clear();
    triangles.clear();
    lines.clear();
}

bool Mesh::load(BinaryFileReader* pReader, bool bReadVisGroups)
{
    flags = pReader->readLong();
    groupId = pReader->readLong();
    pReader->readString(props);
    pReader->readColorRGB(&color);
    pReader->readVec3f(&position);
    if (bReadVisGroups)
        visgroupId = pReader->readLong();
    return loadRecords(pReader, surfaces, SURFACE_MIN);
}

void Mesh::clear()
{
    flags = groupId = visgroupId = 0;
    props = "";
    surfaces.clear();
}

bool Entity::load(BinaryFileReader* pReader)
{
    visgroupId = pReader->readLong();
    groupId = pReader->readLong();
    pReader->readString(props);
    pReader->readVec3f(&position);
    return true;
}

void Entity::clear()
{
    *this = Entity();
}

bool CameraData::load(BinaryFileReader* pReader)
{
    pReader->readVec3f(&position);
    pitch = pReader->readFloat();
    yaw = pReader->readFloat();
    return true;
}

void CameraData::clear()
{
    *this = CameraData();
}

bool CSMFile::load(BinaryFileReader* pReader)
{
    clear();
    header.load(pReader);
    const bool v41 = header.getVersion() == Header::VERSION_4_1;
    if (!loadRecords(pReader, groups, GROUP_MIN))
        return false;
    if (v41 && !loadRecords(pReader, visgroups, VISGROUP_MIN))
        return false;
    if (!loadRecords(pReader, lightmaps, LIGHTMAP_MIN) || !loadRecords(pReader, meshes, MESH_MIN, v41) ||
        !loadRecords(pReader, entities, ENTITY_MIN))
        return false;
    return cameraData.load(pReader);
}

void CSMFile::clear()
{
    groups.clear();
    visgroups.clear();
    lightmaps.clear();
    meshes.clear();
    entities.clear();
    cameraData.clear();
}

CCSMLoader::CCSMLoader(ISceneManager* manager, io::IFileSystem* fs) : FileSystem(fs), SceneManager(manager) {}

bool CCSMLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".csm");
}

IAnimatedMesh* CCSMLoader::createMesh(io::IReadFile* file)
{
    SMesh* mesh = createCSMMesh(file);
    if (!mesh)
        return nullptr;
    return loader::wrapMesh(mesh, EAMT_CSM);
}

SMesh* CCSMLoader::createCSMMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    loader::SByteReader in(file);
    BinaryFileReader reader(in);
    CSMFile csmFile;
    if (!csmFile.load(&reader)) {
        os::Printer::log("Damaged CSM file: its counts reach past its end", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    // Every section up to the camera's is there in a whole file.
    if (reader.ranShort()) {
        os::Printer::log("CSM file cut short", file->getFileName(), ELL_ERROR);
        return nullptr;
    }
    const core::stringc textureRoot = SceneManager->getParameters()->getAttributeAsString("CSM_TexturePath");
    return createVideruroMesh(&csmFile, textureRoot, file->getFileName());
}

SMesh* CCSMLoader::createVideruroMesh(const CSMFile* csmFile, core::stringc textureRoot, const c8* lmprefix)
{
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    video::IVideoDriver* driver = SceneManager->getVideoDriver();

    for (u32 l = 0; l < csmFile->lightmaps.size(); ++l) {
        const LightMap& lm = *csmFile->lightmaps[l];
        c8 number[16];
        std::snprintf(number, sizeof(number), "%u", l + 1);
        const core::stringc name = core::stringc(lmprefix) + "LMAP_" + number;
        os::Printer::log("CCSMLoader loading light map", name.c_str(), ELL_INFORMATION);
        video::IImage* image =
            driver->createImageFromData(video::ECF_A8R8G8B8, core::dimension2d<s32>(lm.width, lm.height),
                                        const_cast<u8*>(lm.pixelData.data()), false);
        if (image) {
            driver->addTexture(name.c_str(), image);
            image->drop();
        }
    }

    for (const std::unique_ptr<Mesh>& m : csmFile->meshes) {
        for (const std::unique_ptr<Surface>& surface : m->surfaces) {
            video::SMaterial material;
            material.setTexture(0, driver->getTexture(textureRoot + "/" + surface->textureName));
            c8 number[16];
            std::snprintf(number, sizeof(number), "%d", surface->lightMapId);
            material.setTexture(1, driver->getTexture(core::stringc(lmprefix) + "LMAP_" + number));
            material.setFlag(video::EMF_LIGHTING, false);
            material.setMaterialType(video::EMT_LIGHTMAP_M4);

            auto vertexOf = [&](const Vertex& v) {
                return video::S3DVertex2TCoords(v.position, v.position, v.color.toSColor(),
                                                core::vector2df(v.textureCoord.X, v.textureCoord.Y),
                                                core::vector2df(v.lightMapCoord.X, -v.lightMapCoord.Y));
            };
            auto newBuffer = [&]() {
                CMeshBuffer<video::S3DVertex2TCoords>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
                b->Material = material;
                mesh->addMeshBuffer(b);
                b->drop();
                return b;
            };
            CMeshBuffer<video::S3DVertex2TCoords>* buffer = newBuffer();
            const s32 count = static_cast<s32>(surface->vertices.size());
            if (surface->vertices.size() <= loader::MAX_BUFFER_VERTICES) {
                for (const std::unique_ptr<Vertex>& v : surface->vertices)
                    buffer->Vertices.push_back(vertexOf(*v));
                for (const Triangle& t : surface->triangles) {
                    if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= count || t.b >= count || t.c >= count)
                        continue; // a triangle naming a vertex the surface lacks
                    buffer->Indices.push_back(static_cast<u16>(t.a));
                    buffer->Indices.push_back(static_cast<u16>(t.c));
                    buffer->Indices.push_back(static_cast<u16>(t.b));
                }
            } else {
                // Too many vertices for 16-bit indices: the triangles are
                // spread over further buffers, each vertex copied in once per
                // buffer that uses it.
                std::map<s32, u16> copied;
                for (const Triangle& t : surface->triangles) {
                    if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= count || t.b >= count || t.c >= count)
                        continue;
                    if (buffer->getVertexCount() + 3 > loader::MAX_BUFFER_VERTICES) {
                        buffer = newBuffer();
                        copied.clear();
                    }
                    for (s32 corner : {t.a, t.c, t.b}) {
                        auto it = copied.find(corner);
                        if (it == copied.end()) {
                            it = copied.emplace(corner, static_cast<u16>(buffer->Vertices.size())).first;
                            buffer->Vertices.push_back(vertexOf(*surface->vertices[corner]));
                        }
                        buffer->Indices.push_back(it->second);
                    }
                }
            }
        }
    }
    loader::recalculateBoxes(mesh);
    return mesh;
}

} // namespace scene
} // namespace vdr
