#include "CSTLMeshFileLoader.h"

#include "CMeshBuffer.h"
#include "MeshLoaderSupport.h"
#include "fast_atof.h"

namespace vdr
{
namespace scene
{

namespace
{

bool isBlank(u8 c)
{
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

u32 expand5(u32 v)
{
    return (v << 3) | (v >> 2);
}

const u32 FACET_SIZE = 50;

} // namespace

video::SColor stlFacetColor(u16 attribute)
{
    if (!(attribute & 0x8000))
        return video::SColor(0xFFFFFFFF);
    return video::SColor(255, expand5((attribute >> 10) & 0x1F), expand5((attribute >> 5) & 0x1F),
                         expand5(attribute & 0x1F));
}

bool CSTLMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".stl");
}

void CSTLMeshFileLoader::goNextWord(loader::SByteReader& in)
{
    while (!in.atEnd() && isBlank(*in.here()))
        in.skip(1);
}

void CSTLMeshFileLoader::goNextLine(loader::SByteReader& in)
{
    u8 c = 0;
    while (in.u8v(c))
        if (c == '\n' || c == '\r')
            break;
}

CSTLMeshFileLoader::SToken CSTLMeshFileLoader::getNextToken(loader::SByteReader& in)
{
    goNextWord(in);
    const c8* start = reinterpret_cast<const c8*>(in.here());
    u64 n = 0;
    while (n < in.left() && !isBlank(static_cast<u8>(start[n])))
        ++n;
    // The blank after the token stays: a file whose last facet is followed
    // by a line feed and no "endsolid" then meets an empty token.
    in.skip(n);
    return {start, static_cast<u32>(n)};
}

bool CSTLMeshFileLoader::getNextVector(loader::SByteReader& in, core::vector3df& vec, bool binary)
{
    if (binary)
        return in.vec3(vec);
    f32* out[3] = {&vec.X, &vec.Y, &vec.Z};
    for (f32* f : out) {
        // The reader's data ends in a zero byte, and a number stops at the
        // blank after its token.
        const SToken t = getNextToken(in);
        *f = t.Length ? core::fast_atof(t.Text) : 0.f;
    }
    return true;
}

IAnimatedMesh* CSTLMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || file->getSize() < 6)
        return nullptr;
    loader::SByteReader in(file);
    if (in.size() < 6)
        return nullptr;

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    mesh->addMeshBuffer(mb);
    mb->drop();

    const bool binary = std::memcmp(in.data(), "solid", 5) != 0;
    if (binary) {
        in.seek(80);
        in.skip(4); // the facet count: records are read to the end
    } else {
        in.skip(5);
        goNextLine(in);
    }

    bool failed = false;
    while (!in.atEnd()) {
        // A trailing binary record cut short is not a facet.
        if (binary && !in.has(FACET_SIZE))
            break;
        if (!binary) {
            const SToken first = getNextToken(in);
            if (first == "endsolid")
                break;
            if (!(first == "facet") || !(getNextToken(in) == "normal")) {
                failed = true;
                break;
            }
        }
        core::vector3df normal;
        core::vector3df v[3];
        getNextVector(in, normal, binary);
        if (!binary && (!(getNextToken(in) == "outer") || !(getNextToken(in) == "loop"))) {
            failed = true;
            break;
        }
        for (u32 k = 0; k < 3 && !failed; ++k) {
            if (!binary && !(getNextToken(in) == "vertex"))
                failed = true;
            else
                getNextVector(in, v[k], binary);
        }
        if (failed)
            break;
        u16 attribute = 0;
        if (binary)
            in.u16v(attribute);
        else if (!(getNextToken(in) == "endloop") || !(getNextToken(in) == "endfacet")) {
            failed = true;
            break;
        }

        if (mb->getVertexCount() + 3 > loader::MAX_BUFFER_VERTICES - 1) {
            mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
            mesh->addMeshBuffer(mb);
            mb->drop();
        }
        const u32 n = mb->getVertexCount();
        const video::SColor color = stlFacetColor(attribute);
        for (u32 k = 0; k < 3; ++k) {
            mb->Vertices.push_back(video::S3DVertex(v[k], normal, color, core::vector2df(0, 0)));
            mb->Indices.push_back(static_cast<u16>(n + k));
        }
    }
    if (failed) {
        mesh->drop();
        return nullptr;
    }
    loader::recalculateBoxes(mesh);
    return loader::wrapMesh(mesh, EAMT_OBJ);
}

} // namespace scene
} // namespace vdr
