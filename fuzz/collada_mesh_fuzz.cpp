// Static meshes and light nodes of scene files from untrusted bytes: a file
// that loads through the cache has every geometry built as a mesh and every
// light as a node, and every vertex and index a mesh buffer hands out to the
// driver is read.
// Seeds: images written by "bdae write" from descriptions with separate and
// interleaved streams, every primitive kind, every light kind, groups that
// fail their checks, float streams off alignment, and (patched after
// writing) an interleaved block of stride 0, which reads as packed elements.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "CColladaDatabase.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMesh.h"
#include "support/FuzzAppFolder.h"
#include "support/FuzzSceneFile.h"

using namespace vdr;

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

volatile u32 sink;

void touchBytes(const void* p, size_t n)
{
    const u8* b = static_cast<const u8*>(p);
    u32 sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += b[i];
    sink = sink + sum;
}

//! Bytes of one element of a stream of the type, as the driver reads it.
size_t elementSize(u32 type, u32 components)
{
    switch (type) {
    case SArrays::ECT_BYTE:
    case SArrays::ECT_UNSIGNED_BYTE:
        return components;
    case SArrays::ECT_SHORT:
    case SArrays::ECT_UNSIGNED_SHORT:
        return 2 * components;
    default:
        return 4 * components;
    }
}

//! Reads elements 0 to count - 1 of a stream that has data; with whole
//! strides, as the driver uploads positions, each element reads its stride.
//! All of it must lie in the loaded image. A stride of 0 is read as GL reads
//! it: packed elements.
void touchStream(const res::File& image, const SArrays::SComponent& c, u32 components, u32 count,
                 bool wholeStrides = false)
{
    if (!c.Data)
        return;
    const size_t size = elementSize(c.Type, components);
    const size_t step = c.Stride ? c.Stride : size;
    const size_t read = wholeStrides && step > size ? step : size;
    for (u32 i = 0; i < count; ++i) {
        const u8* p = static_cast<const u8*>(c.Data) + static_cast<size_t>(i) * step;
        fuzzCheck(image.contains(p, read));
        touchBytes(p, read);
    }
}

void touchBuffer(const res::File& image, scene::CColladaMeshBuffer* b)
{
    const u32 vertices = b->getVertexCount();
    const u32 start = b->getVertexIndexStart(), end = b->getVertexIndexEnd();
    const u32 indexCount = b->getIndexCount();
    const u16* indices = b->getIndices();
    if (b->getError())
        fuzzCheck(vertices == 0 && indexCount == 0 && !indices && end == 0);

    // What the driver is given: the range inside the vertices, every index
    // inside the range, every stream holding every vertex.
    fuzzCheck(start <= end && end <= vertices);
    fuzzCheck((indexCount == 0) == (indices == nullptr));
    if (indices)
        fuzzCheck(image.contains(indices, 2 * static_cast<u64>(indexCount)));
    for (u32 i = 0; i < indexCount; ++i) {
        u16 index;
        std::memcpy(&index, reinterpret_cast<const u8*>(indices) + 2 * static_cast<size_t>(i), sizeof(index));
        fuzzCheck(index >= start && index < end);
    }
    const SArrays& a = *static_cast<const SArrays*>(b->getVertices());
    touchStream(image, a.Position, 3, vertices, true);
    touchStream(image, a.Normal, 3, vertices);
    touchStream(image, a.TexCoord[0], 2, vertices);
    touchStream(image, a.TexCoord[1], 2, vertices);
    touchStream(image, a.Color0, 4, vertices);
    touchStream(image, a.Color1, 4, vertices);

    // The per-vertex answers over the range the indices use (a mesh without
    // streams may claim any number of vertices).
    const scene::CColladaMeshBuffer* cb = b;
    for (u32 i = start; i < end; ++i) {
        touchBytes(&cb->getPosition(i), sizeof(core::vector3df));
        touchBytes(&cb->getNormal(i), sizeof(core::vector3df));
        touchBytes(&cb->getTCoords(i, 1), sizeof(core::vector2df));
        touchBytes(&b->getPosition(i), sizeof(core::vector3df));
        sink = sink + b->getColor(i).color;
    }
    touchBytes(&b->getBoundingBox(), sizeof(core::aabbox3df));
    sink = sink + b->getPrimitiveType();
}

void buildAll(const collada::CColladaDatabase& db)
{
    collada::SCollada* root = db.getRoot();
    const res::File& image = db.getResFile()->getImage();
    for (collada::SGeometry& g : root->Geometries) {
        scene::CColladaMesh* mesh = new (EMH_DEFAULT) scene::CColladaMesh(db, &g);
        const u32 n = mesh->getMeshBufferCount();
        fuzzCheck(mesh->BufferMaterials.size() == n && mesh->getMeshBuffer(n) == nullptr);
        for (u32 i = 0; i < n; ++i)
            touchBuffer(image, static_cast<scene::CColladaMeshBuffer*>(mesh->getMeshBuffer(i)));
        touchBytes(&mesh->getBoundingBox(), sizeof(core::aabbox3df));
        mesh->drop();
    }
    for (collada::SLight& l : root->Lights) {
        collada::CLightSceneNode* node = new (EMH_DEFAULT) collada::CLightSceneNode(db, &l);
        touchBytes(&node->getLightData(), sizeof(video::SLight));
        sink = sink + static_cast<u32>(std::strlen(node->getUID()));
        node->drop();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSceneFile(data, size, [](io::IReadFile* file, bool inPlace) {
        const collada::CColladaDatabase db(file, inPlace, nullptr);
        if (db.getResFile())
            buildAll(db);
    });
}
