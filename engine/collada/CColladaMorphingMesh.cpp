#include "CColladaMorphingMesh.h"

#include <algorithm>
#include <cstring>

#include "CControllerBuildGuard.h"
#include "os.h"

namespace vdr
{
namespace collada
{

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

const core::aabbox3df NoBox(0.f, 0.f, 0.f, 0.f, 0.f, 0.f);

//! The vertices 16-bit indices can reach.
const u32 MaxVertices = 65536;

//! The vertex arrays of the first buffer of a mesh that holds at least
//! count vertices; false for a mesh that cannot take part in a blend.
bool firstBufferArrays(const scene::IMesh* mesh, u32 count, SArrays& out)
{
    if (!mesh || mesh->getMeshBufferCount() == 0)
        return false;
    const scene::IMeshBuffer* b = mesh->getMeshBuffer(0);
    if (!b || b->getVertexCount() < count)
        return false;
    out = SArrays();
    out.assign(b->getVertices(), b->getVertexType());
    return true;
}

//! Adds (or with first, stores) weight × each of the count float vectors of
//! a stream into the block; a weight of exactly 1 copies or adds plainly.
void blendFloats(f32* block, const SArrays::SComponent& c, u32 count, f32 weight, bool first)
{
    const u8* p = static_cast<const u8*>(c.Data);
    if (first && weight == 1.f && c.Stride == 12) {
        std::memcpy(block, p, static_cast<size_t>(count) * 12);
        return;
    }
    for (u32 i = 0; i < count; ++i, p += c.Stride, block += 3) {
        f32 v[3];
        std::memcpy(v, p, sizeof(v));
        for (u32 k = 0; k < 3; ++k) {
            const f32 x = weight == 1.f ? v[k] : weight * v[k];
            block[k] = first ? x : block[k] + x;
        }
    }
}

//! The same for 16-bit positions, dequantised with the arrays' position
//! scale and offset first.
void blendShorts(f32* block, const SArrays& a, u32 count, f32 weight, bool first)
{
    SArrays::SAccessorEx<core::vector3d, s16> positions;
    a.getPositionAccessor(positions);
    for (u32 i = 0; i < count; ++i, block += 3) {
        const core::vector3df v = positions.getValue(i);
        const f32 w[3] = {v.X, v.Y, v.Z};
        for (u32 k = 0; k < 3; ++k) {
            const f32 x = weight == 1.f ? w[k] : weight * w[k];
            block[k] = first ? x : block[k] + x;
        }
    }
}

//! Sizes the block to three floats per vertex, all zero.
void zeroBlock(core::array<f32>& block, u32 vertices)
{
    block.set_used(vertices * 3);
    for (u32 i = 0; i < block.size(); ++i)
        block[i] = 0.f;
}

bool isFloatStream(const SArrays::SComponent& c)
{
    return c.Data && c.Type == SArrays::ECT_FLOAT;
}

bool isShortStream(const SArrays::SComponent& c)
{
    return c.Data && c.Type == SArrays::ECT_SHORT;
}

} // namespace

CColladaMorphingMesh::CColladaMorphingMesh(const CColladaDatabase& database, SController* controller)
    : scene::IColladaMesh(database), MorphData(controller ? controller->getMorph() : nullptr), BaseMesh(nullptr),
      Relative(false), VertexCount(0)
{
    if (controller) {
        const CResFile* file = Database.getResFile();
        if (file && file->getImage().isText(controller->Id))
            setId(controller->Id.c_str());
    }
    Relative = MorphData && MorphData->Method.get() != 0;
    CControllerBuildGuard guard(controller);
    if (MorphData && !guard.entered()) {
        os::Printer::log("morph source leads back to the morph", getId(), ELL_ERROR);
        return;
    }
    instanciateMesh();
    prepareMorphBuffer();
}

CColladaMorphingMesh::~CColladaMorphingMesh()
{
    for (u32 i = 0; i < Buffers.size(); ++i)
        Buffers[i]->drop();
    for (u32 i = 0; i < Meshes.size(); ++i)
        if (Meshes[i])
            Meshes[i]->drop();
}

bool CColladaMorphingMesh::instanciateMesh()
{
    const CResFile* file = Database.getResFile();
    if (!MorphData || !file || BaseMesh)
        return BaseMesh != nullptr;

    // The source is "#" + the identifier of a geometry, or of a controller
    // when no geometry has it.
    const res::String& source = MorphData->Source;
    if (file->getImage().isText(source) && source.c_str()[0] != 0) {
        const c8* id = source.c_str() + 1;
        BaseMesh = Database.constructGeometry(id, nullptr);
        if (!BaseMesh)
            BaseMesh = Database.constructController(id, nullptr);
    }
    if (!BaseMesh) {
        os::Printer::log("morph source not found", getId(), ELL_ERROR);
        return false;
    }

    const u32 targets = MorphData->Targets.size();
    Meshes.reallocate(targets + 1);
    Weights.reallocate(targets + 1);
    Meshes.push_back(BaseMesh);
    Weights.push_back(1.f);
    const res::f32le* initial = MorphData->Weights.get();
    for (u32 t = 0; t < targets; ++t) {
        // A target that cannot be built keeps its entry, so that weight
        // t + 1 stays the weight of target t.
        Meshes.push_back(Database.constructGeometry(MorphData->Targets[t].get(), nullptr));
        Weights.push_back(initial[t].get());
    }
    BufferMaterials.set_used(BaseMesh->getMeshBufferCount());
    for (u32 i = 0; i < BufferMaterials.size(); ++i)
        BufferMaterials[i] = nullptr;
    return true;
}

void CColladaMorphingMesh::prepareMorphBuffer()
{
    if (!BaseMesh || !Buffers.empty())
        return;
    const u32 bufferCount = BaseMesh->getMeshBufferCount();
    SArrays base;
    if (bufferCount && BaseMesh->getMeshBuffer(0)) {
        const scene::IMeshBuffer* first = BaseMesh->getMeshBuffer(0);
        // 16-bit indices reach no vertex past the first 65536; a larger
        // count from a file is not blended (nor allocated).
        VertexCount = std::min(first->getVertexCount(), MaxVertices);
        base.assign(first->getVertices(), first->getVertexType());
    }
    if (!isFloatStream(base.Position) && !isShortStream(base.Position) && VertexCount)
        os::Printer::log("morph base positions are neither floats nor 16-bit values", getId(), ELL_ERROR);

    // The blocks cover every vertex any base buffer draws, so that no buffer
    // reads past them; only the first buffer's vertices are blended.
    u32 blockVertices = VertexCount;
    for (u32 i = 0; i < bufferCount; ++i)
        if (const scene::IMeshBuffer* b = BaseMesh->getMeshBuffer(i))
            if (b->getVertexIndexEnd() > blockVertices)
                blockVertices = std::min(b->getVertexIndexEnd(), MaxVertices);

    zeroBlock(PositionBlock, blockVertices);
    OwnArrays.Position.set(SArrays::ECT_FLOAT, PositionBlock.pointer(), 12);
    // Normals of other types than floats are drawn as the base has them.
    if (isFloatStream(base.Normal)) {
        zeroBlock(NormalBlock, blockVertices);
        OwnArrays.Normal.set(SArrays::ECT_FLOAT, NormalBlock.pointer(), 12);
    }

    VertexArrays = base;
    VertexArrays.Position = OwnArrays.Position;
    for (u32 k = 0; k < 3; ++k) {
        VertexArrays.PositionScale[k] = 1.f;
        VertexArrays.PositionOffset[k] = 0.f;
    }
    if (OwnArrays.Normal.Data)
        VertexArrays.Normal = OwnArrays.Normal;

    Buffers.reallocate(bufferCount);
    for (u32 i = 0; i < bufferCount; ++i)
        if (scene::IMeshBuffer* b = BaseMesh->getMeshBuffer(i))
            Buffers.push_back(new (EMH_DEFAULT) CMeshBufferProxy(b, VertexArrays));
}

void CColladaMorphingMesh::morph()
{
    if (!BaseMesh || Weights.empty())
        return;
    Weights[0] = 1.f;
    if (!Relative)
        for (u32 i = 1; i < Weights.size(); ++i)
            Weights[0] -= Weights[i];

    f32* positions = PositionBlock.pointer();
    f32* normals = NormalBlock.empty() ? nullptr : NormalBlock.pointer();
    bool firstPosition = true;
    bool firstNormal = true;
    for (u32 m = 0; m < Meshes.size(); ++m) {
        const f32 w = Weights[m];
        SArrays a;
        if (w == 0.f || !firstBufferArrays(Meshes[m], VertexCount, a))
            continue;
        if (isFloatStream(a.Position)) {
            blendFloats(positions, a.Position, VertexCount, w, firstPosition);
            firstPosition = false;
        } else if (isShortStream(a.Position)) {
            blendShorts(positions, a, VertexCount, w, firstPosition);
            firstPosition = false;
        }
        if (normals && isFloatStream(a.Normal)) {
            blendFloats(normals, a.Normal, VertexCount, w, firstNormal);
            firstNormal = false;
        }
    }
    // Nothing took part: the blend of nothing.
    if (firstPosition)
        zeroBlock(PositionBlock, PositionBlock.size() / 3);
    if (firstNormal && normals)
        zeroBlock(NormalBlock, NormalBlock.size() / 3);
}

scene::IMeshBuffer* CColladaMorphingMesh::getMeshBuffer(u32 nr) const
{
    return nr < Buffers.size() ? Buffers[nr] : nullptr;
}

const core::aabbox3df& CColladaMorphingMesh::getBoundingBox() const
{
    return BaseMesh ? BaseMesh->getBoundingBox() : NoBox;
}

void CColladaMorphingMesh::onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step)
{
    if (step == EPBS_FRAME)
        morph();
}

f32* CColladaMorphingMesh::getTargetWeight(u32 index)
{
    return index + 1 < Weights.size() ? &Weights[index + 1] : nullptr;
}

} // namespace collada
} // namespace vdr
