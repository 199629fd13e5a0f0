/*
 * Joins several skinned meshes, the modules, into one mesh buffer drawn with one material.
 * updateBuffer does a rebuild: it measures the modules, gets a block, lays interleaved streams in
 * it, copies coordinates, colours and rebased indices, then points the single buffer at the
 * result. Positions and normals are not copied; skin later lends each module its slice of the
 * block to write them into. When a module's vertex count changes, updateBuffer must run before
 * that module is skinned here again. The mesh owns the block and a reference per module, while its
 * buffer only refers to block and members.
 */
#include "CColladaModularSkinnedMesh.h"

#include <cstdio>
#include <cstring>

#include "CColladaMeshBuffer.h"
#include "CColladaMeshBufferRef.h"
#include "CControllerBuildGuard.h"
#include "IMeshBuffer.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

//! The vertex description of a module's buffer 0, or null.
const SArrays* moduleArrays(const IColladaSkinnedMesh* module)
{
    // Buffer 0 stands for the whole module here and in moduleVertexCount: a module's buffers are
    // taken to share one vertex pool and to differ in their indices.
    if (!module->getMeshBufferCount())
        return nullptr;
    const IMeshBuffer* b = module->getMeshBuffer(0);
    if (!b || b->getVertexType() != video::EVT_COMPONENT_ARRAYS)
        return nullptr;
    return static_cast<const SArrays*>(b->getVertices());
}

u32 moduleVertexCount(const IColladaSkinnedMesh* module)
{
    if (!module->getMeshBufferCount())
        return 0;
    const IMeshBuffer* b = module->getMeshBuffer(0);
    return b ? b->getVertexCount() : 0;
}

//! Copies m texture coordinates of a module into the combined float
//! stream. Quantised coordinates are read back as floats, so that an
//! element is never read past its own bytes.
void copyTexCoords(const SArrays::STexCoordComponent& from, u8* to, u32 toStride, u32 m)
{
    const u8* src = static_cast<const u8*>(from.Data);
    for (u32 v = 0; v < m; ++v) {
        const u8* e = src + static_cast<size_t>(v) * from.Stride;
        f32 uv[2];
        switch (from.Type) {
        case SArrays::ECT_FLOAT:
            std::memcpy(uv, e, sizeof(uv));
            break;
        case SArrays::ECT_SHORT:
        case SArrays::ECT_BYTE:
            for (u32 k = 0; k < 2; ++k) {
                f32 raw;
                if (from.Type == SArrays::ECT_SHORT) {
                    s16 s;
                    std::memcpy(&s, e + 2 * k, sizeof(s));
                    raw = s;
                } else {
                    raw = static_cast<s8>(e[k]);
                }
                // The module's own scale and offset are applied here: a short of 512 with scale
                // 1/1024 and offset 0.25 becomes 0.5 + 0.25 = 0.75.
                uv[k] = raw * from.Scale[k] + from.Offset[k];
            }
            break;
        default:
            // No other coordinate type is ever described.
            continue;
        }
        std::memcpy(to + static_cast<size_t>(v) * toStride, uv, sizeof(uv));
    }
}

void copyColors(const SArrays::SComponent& from, u8* to, u32 toStride, u32 m)
{
    const u8* src = static_cast<const u8*>(from.Data);
    for (u32 v = 0; v < m; ++v)
        std::memcpy(to + static_cast<size_t>(v) * toStride, src + static_cast<size_t>(v) * from.Stride, 4);
}

} // namespace

CColladaModularSkinnedMesh::CColladaModularSkinnedMesh(const collada::CColladaDatabase& database,
                                                       collada::SController* controller, collada::IRootSceneNode* root,
                                                       s32 blockSize, bool scratchBuffer)
    : IColladaSkinnedMesh(database), AllocationMode(EAM_GROW_ONLY), Block(nullptr), BlockSize(0), Stride(0),
      BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), BoundingBoxDirty(true), Scratch(scratchBuffer)
{
    if (controller)
        setId(controller->Id.c_str());
    setAllocationMode(blockSize);

    collada::SModularSkin* data = controller ? controller->getModularSkin() : nullptr;
    collada::CResFile* file = Database.getResFile();
    u32 count = data ? data->ModuleCount.get() : 0;
    // The product is formed in 64 bits so that a large count cannot wrap to a small size and pass
    // the range test. A list that fails it gives a mesh with no modules.
    if (count && (!file || !file->getImage().reaches(data->Modules,
                                                     static_cast<u64>(count) * sizeof(collada::SInstanceController)))) {
        os::Printer::log("modular skin modules outside the scene file", getId(), ELL_ERROR);
        count = 0;
    }
    // Building a module can lead back to this controller through the records. The guard lives
    // until the constructor ends, and a nested construction that cannot enter takes no modules,
    // which ends the recursion.
    collada::CControllerBuildGuard guard(controller);
    if (count && !guard.entered()) {
        os::Printer::log("modular skin is among its own modules", getId(), ELL_ERROR);
        count = 0;
    }
    Modules.set_used(count);
    for (u32 i = 0; i < count; ++i) {
        collada::SInstanceController* instance = data->Modules.get() + i;
        const res::String& reference = instance->Reference;
        if (reference.isNull() || !file->getImage().isText(reference) || !reference.c_str()[0])
            continue;
        IColladaMesh* mesh = Database.constructController(instance, root);
        if (!mesh)
            continue;
        IColladaSkinnedMesh* module = nullptr;
        // The new mesh arrives with a reference for this object. A skin keeps it in its slot
        // without another grab; anything else is dropped at once.
        if (mesh->getType() == ET_SKIN || mesh->getType() == ET_MODULAR_SKIN)
            module = dynamic_cast<IColladaSkinnedMesh*>(mesh);
        if (module)
            Modules[i] = module;
        else
            mesh->drop();
    }

    updateBuffer(scratchBuffer);
    computeBoundingBox();
}

CColladaModularSkinnedMesh::CColladaModularSkinnedMesh(const collada::CColladaDatabase& database, s32 count,
                                                       IColladaSkinnedMesh** modules, s32 blockSize, bool scratchBuffer)
    : IColladaSkinnedMesh(database), AllocationMode(EAM_GROW_ONLY), Block(nullptr), BlockSize(0), Stride(0),
      BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), BoundingBoxDirty(true), Scratch(scratchBuffer)
{
    setAllocationMode(blockSize);
    const u32 n = count > 0 ? static_cast<u32>(count) : 0;
    resizeModules(n);
    for (u32 i = 0; i < n; ++i) {
        Modules[i] = modules ? modules[i] : nullptr;
        if (Modules[i])
            Modules[i]->grab();
    }
    updateBuffer(scratchBuffer);
    computeBoundingBox();
}

CColladaModularSkinnedMesh::~CColladaModularSkinnedMesh()
{
    releaseBuffer();
    delete[] Block;
    for (u32 i = 0; i < Modules.size(); ++i)
        if (Modules[i])
            Modules[i]->drop();
}

void CColladaModularSkinnedMesh::setAllocationMode(s32 blockSize)
{
    // A size of 4096 gives one block of 4096 bytes that rebuilds do not replace; 0 fits the block
    // to each rebuild; a negative size lets it grow but not shrink. If the fixed block cannot be
    // had, BlockSize stays 0 and allocateBlock refuses every size above 0.
    if (blockSize > 0) {
        AllocationMode = EAM_FIXED;
        Block = new (EMH_DEFAULT) u8[static_cast<u32>(blockSize)];
        BlockSize = Block ? static_cast<u32>(blockSize) : 0;
    } else {
        AllocationMode = blockSize == 0 ? EAM_EXACT : EAM_GROW_ONLY;
    }
}

void CColladaModularSkinnedMesh::resizeModules(u32 count)
{
    for (u32 i = count; i < Modules.size(); ++i)
        if (Modules[i])
            Modules[i]->drop();
    Modules.set_used(count);
}

void CColladaModularSkinnedMesh::releaseBuffer()
{
    // The block itself stays. The pointers into it are cleared in SkinBufferArrays too, so that a
    // later restoreSkinBufferStreams has no old address to bring back.
    for (u32 i = 0; i < MeshBuffers.size(); ++i)
        MeshBuffers[i]->drop();
    MeshBuffers.clear();
    BufferMaterials.clear();
    ModuleVertexCounts.clear();
    SkinBufferArrays.Position.Data = nullptr;
    SkinBufferArrays.Normal.Data = nullptr;
    CColladaMeshBuffer::setDefaultArrays(VertexArrays);
}

s32 CColladaModularSkinnedMesh::reallocBlock(u32 size)
{
    // The old block goes before the new one is requested, so its contents are lost. Arrays that
    // pointed into it are stale until the caller lays the streams again, unless releaseBuffer ran
    // first.
    delete[] Block;
    Block = nullptr;
    BlockSize = 0;
    if (size == 0)
        return 0;
    Block = new (EMH_DEFAULT) u8[size];
    if (!Block)
        return 1;
    BlockSize = size;
    return 0;
}

s32 CColladaModularSkinnedMesh::realloc(u32 size)
{
    // Nothing may keep pointing into the block that goes.
    releaseBuffer();
    return reallocBlock(size);
}

CColladaModularSkinnedMesh::SBufferLayout CColladaModularSkinnedMesh::measureLayout(bool scratchBuffer) const
{
    // Decided afresh from the modules as they are now.
    SBufferLayout l = {};
    for (u32 i = 0; i < Modules.size(); ++i) {
        IColladaSkinnedMesh* module = Modules[i];
        if (!module)
            continue;
        if (!l.First)
            l.First = module;
        if (const SArrays* a = moduleArrays(module)) {
            l.Normals = l.Normals || a->Normal.Data;
            l.TexCoord0 = l.TexCoord0 || a->TexCoord[0].Data;
            l.TexCoord1 = l.TexCoord1 || a->TexCoord[1].Data;
            l.Color0 = l.Color0 || a->Color0.Data;
            l.Color1 = l.Color1 || a->Color1.Data;
        }
        l.Vertices += moduleVertexCount(module);
        for (u32 b = 0; b < module->getMeshBufferCount(); ++b)
            if (const IMeshBuffer* buffer = module->getMeshBuffer(b))
                l.Indices += buffer->getIndexCount();
    }
    // In scratch mode the block holds only the copied fields; positions and normals have to be
    // lent from outside before skin can write them.
    l.Positions = !scratchBuffer;
    l.Normals = l.Normals && !scratchBuffer;
    // Positions, normals, one coordinate set and one colour give 12 + 12 + 8 + 4 = 36 bytes. With
    // 100 vertices and 300 indices VertexBytes is 3600 and Size is 3600 + 600 = 4200.
    l.Stride = (l.Positions ? 12 : 0) + (l.Normals ? 12 : 0) + (l.TexCoord0 ? 8 : 0) + (l.TexCoord1 ? 8 : 0) +
               (l.Color0 ? 4 : 0) + (l.Color1 ? 4 : 0);
    l.VertexBytes = (l.Stride * l.Vertices + 3) & ~u64(3);
    l.Size = l.VertexBytes + 2 * l.Indices;
    return l;
}

s32 CColladaModularSkinnedMesh::allocateBlock(u64 size)
{
    // Block sizes are 32-bit, so a larger total is turned away before the casts below could cut it
    // short.
    if (size > 0xffffffffu) {
        releaseBuffer();
        return 1;
    }
    switch (AllocationMode) {
    case EAM_EXACT:
        // Exact mode replaces the block on each rebuild, even for an unchanged size. After a
        // failure the old block is gone, so the buffer describing it must go too.
        if (reallocBlock(static_cast<u32>(size))) {
            releaseBuffer();
            return 1;
        }
        break;
    case EAM_FIXED:
        // Nothing has been touched yet, so code 2 leaves the block and the buffer of the last
        // build in place, unlike code 1.
        if (size > BlockSize) {
            c8 text[96];
            std::snprintf(text, sizeof(text), "failed to allocate buffer of size %u (max set to %u)",
                          static_cast<u32>(size), BlockSize);
            os::Printer::log("CColladaModularSkinnedMesh", text, ELL_ERROR);
            return 2;
        }
        break;
    case EAM_GROW_ONLY:
        if (BlockSize < size && reallocBlock(static_cast<u32>(size))) {
            releaseBuffer();
            return 1;
        }
        break;
    }
    return 0;
}

void CColladaModularSkinnedMesh::layStreams(const SBufferLayout& layout)
{
    // Positions and normals first (the modules skin into them), then the
    // fields copied from the modules.
    const u32 stride = layout.Stride;
    CColladaMeshBuffer::setDefaultArrays(VertexArrays);
    u8* base = Block;
    u32 offset = 0;
    SkinBufferArrays.Position.set(SArrays::ECT_FLOAT, nullptr, stride);
    SkinBufferArrays.Normal.set(SArrays::ECT_FLOAT, nullptr, stride);
    if (base && layout.Positions) {
        // With all fields present, position and normal lie at 0 and 12, the coordinates at 24 and
        // 32 and the colours at 40 and 44, with stride 48. An absent field takes no room: without
        // normals the first coordinates start at 12.
        SkinBufferArrays.Position.Data = base;
        offset = 12;
        if (layout.Normals) {
            SkinBufferArrays.Normal.Data = base + 12;
            offset = 24;
        }
    }
    // This carries the two streams over to VertexArrays, where skin looks for its destinations.
    restoreSkinBufferStreams();
    VertexArrays.Position.Stride = stride;
    VertexArrays.Normal.Stride = stride;
    SArrays::SComponent* fields[] = {&VertexArrays.TexCoord[0], &VertexArrays.TexCoord[1], &VertexArrays.Color0,
                                     &VertexArrays.Color1};
    const bool present[] = {layout.TexCoord0, layout.TexCoord1, layout.Color0, layout.Color1};
    const u32 sizes[] = {8, 8, 4, 4};
    for (u32 f = 0; f < 4; ++f) {
        if (!present[f] || !base)
            continue;
        // The type given by setDefaultArrays is kept, floats for coordinates and bytes for
        // colours: the form the copy functions write and the sizes table assumes.
        fields[f]->set(fields[f]->Type, base + offset, stride);
        offset += sizes[f];
    }
    for (u32 k = 0; k < 2; ++k)
        for (u32 a = 0; a < 3; ++a) {
            // The copied coordinates are scaled already, so the combined stream must not scale
            // them a second time.
            VertexArrays.TexCoord[k].Scale[a] = 1.f;
            VertexArrays.TexCoord[k].Offset[a] = 0.f;
        }
}

u32 CColladaModularSkinnedMesh::copyModules(u16* indexArea)
{
    const u32 stride = Stride;
    const u8* base = Block;
    ModuleVertexCounts.set_used(Modules.size());
    u32 firstVertex = 0;
    u32 at = 0;
    for (u32 i = 0; i < Modules.size(); ++i) {
        IColladaSkinnedMesh* module = Modules[i];
        // Recorded for skin, which uses the count both to find a module's slice and to notice that
        // the module has changed since.
        ModuleVertexCounts[i] = module ? moduleVertexCount(module) : 0;
        if (!module || !base)
            continue;
        const u32 m = ModuleVertexCounts[i];
        if (const SArrays* a = moduleArrays(module)) {
            for (u32 k = 0; k < 2; ++k)
                if (VertexArrays.TexCoord[k].Data && a->TexCoord[k].Data)
                    copyTexCoords(a->TexCoord[k],
                                  static_cast<u8*>(VertexArrays.TexCoord[k].Data) +
                                      static_cast<size_t>(firstVertex) * stride,
                                  stride, m);
            if (VertexArrays.Color0.Data && a->Color0.Data)
                copyColors(a->Color0,
                           static_cast<u8*>(VertexArrays.Color0.Data) + static_cast<size_t>(firstVertex) * stride,
                           stride, m);
            if (VertexArrays.Color1.Data && a->Color1.Data)
                copyColors(a->Color1,
                           static_cast<u8*>(VertexArrays.Color1.Data) + static_cast<size_t>(firstVertex) * stride,
                           stride, m);
        }
        for (u32 b = 0; b < module->getMeshBufferCount(); ++b) {
            const IMeshBuffer* buffer = module->getMeshBuffer(b);
            if (!buffer || !buffer->getIndices())
                continue;
            const u8* from = reinterpret_cast<const u8*>(buffer->getIndices());
            for (u32 j = 0; j < buffer->getIndexCount(); ++j) {
                u16 index;
                std::memcpy(&index, from + 2 * j, sizeof(index));
                // A module's indices count from its own first vertex. After a module of 100
                // vertices, index 7 of the next one becomes 107.
                indexArea[at++] = static_cast<u16>(index + firstVertex);
            }
        }
        firstVertex += m;
    }
    return firstVertex;
}

void CColladaModularSkinnedMesh::buildMeshBuffer(const SBufferLayout& layout, u32 vertexCount, u16* indexArea)
{
    // The buffer's material is a copy, so that it outlives the module it
    // came from (a module may go without a rebuild).
    IColladaSkinnedMesh* first = layout.First;
    Material = first->getMeshBufferCount() && first->getMeshBuffer(0) ? first->getMeshBuffer(0)->getMaterial()
                                                                      : video::SMaterial();
    collada::SMaterial* record = first->BufferMaterials.empty() ? nullptr : first->BufferMaterials[0];
    const u32 indexCount = static_cast<u32>(layout.Indices);
    // An existing buffer is re-pointed, not replaced, so whoever holds it keeps a live object and
    // sees its change counters rise. The cast relies on the buffer having been made by the other
    // branch.
    if (MeshBuffers.size() == 1)
        static_cast<CColladaMeshBufferRef*>(MeshBuffers[0])
            ->setReferences(Material, VertexArrays, 0, vertexCount, indexArea, indexCount, BoundingBox);
    else
        MeshBuffers.push_back(new (EMH_DEFAULT) CColladaMeshBufferRef(Material, VertexArrays, 0, vertexCount, indexArea,
                                                                      indexCount, BoundingBox));
    BufferMaterials.set_used(1);
    BufferMaterials[0] = record;
}

s32 CColladaModularSkinnedMesh::updateBuffer(bool scratchBuffer)
{
    Scratch = scratchBuffer;
    const SBufferLayout layout = measureLayout(scratchBuffer);
    if (const s32 failed = allocateBlock(layout.Size))
        return failed;
    // Stride must be stored before copyModules, which steps through the block by it, and only once
    // the block is secured, so that a failed build leaves the former value.
    Stride = layout.Stride;
    layStreams(layout);

    u16* indexArea = Block ? reinterpret_cast<u16*>(Block + layout.VertexBytes) : nullptr;
    const u32 vertexCount = copyModules(indexArea);

    // Without a module there is nothing to draw: no buffer is left
    // pointing at memory of modules or blocks that are gone.
    if (!layout.First) {
        releaseBuffer();
        ModuleVertexCounts.set_used(Modules.size());
        for (u32 i = 0; i < Modules.size(); ++i)
            ModuleVertexCounts[i] = 0;
        return 0;
    }
    buildMeshBuffer(layout, vertexCount, indexArea);
    return 0;
}

s32 CColladaModularSkinnedMesh::setModule(u32 index, IColladaSkinnedMesh* module)
{
    if (index >= Modules.size() || Modules[index] == module)
        return 0;
    if (module)
        module->grab();
    if (Modules[index])
        Modules[index]->drop();
    Modules[index] = module;
    return updateBuffer(Scratch);
}

s32 CColladaModularSkinnedMesh::setModules(IColladaSkinnedMesh** modules, u32 count)
{
    // A count of 0 keeps the present number of slots. A null modules array empties the slots
    // instead of leaving them alone.
    if (count == 0)
        count = Modules.size();
    resizeModules(count);
    for (u32 i = 0; i < count; ++i) {
        IColladaSkinnedMesh* module = modules ? modules[i] : nullptr;
        if (module)
            module->grab();
        if (Modules[i])
            Modules[i]->drop();
        Modules[i] = module;
    }
    return updateBuffer(Scratch);
}

s32 CColladaModularSkinnedMesh::setModuleCount(u32 count, bool rebuild)
{
    const u32 former = Modules.size();
    resizeModules(count);
    // Growing brings no vertices, so the block still fits. After shrinking without a rebuild, the
    // buffer goes on drawing the data copied from the modules that went.
    if (rebuild && count < former)
        return updateBuffer(Scratch);
    return 0;
}

IMeshBuffer* CColladaModularSkinnedMesh::getMeshBuffer(u32 nr) const
{
    return nr < MeshBuffers.size() ? MeshBuffers[nr] : nullptr;
}

void CColladaModularSkinnedMesh::computeBoundingBox()
{
    bool found = false;
    for (u32 i = 0; i < Modules.size(); ++i) {
        if (!Modules[i])
            continue;
        const core::aabbox3df& box = Modules[i]->getBoundingBox();
        // The first box replaces the old value instead of being merged, so neither the initial box
        // nor an earlier pose enlarges the result. With no modules the old box stays.
        if (!found) {
            BoundingBox = box;
            found = true;
        } else {
            BoundingBox.addInternalPoint(box.MaxEdge);
            BoundingBox.addInternalPoint(box.MinEdge);
        }
    }
    BoundingBoxDirty = false;
}

const core::aabbox3df& CColladaModularSkinnedMesh::getBoundingBox() const
{
    // OnAnimate only marks the box, so several animation steps cost one pass over the modules when
    // the box is next asked for. The mesh buffer refers to the same member and sees the new value
    // too.
    if (BoundingBoxDirty)
        const_cast<CColladaModularSkinnedMesh*>(this)->computeBoundingBox();
    return BoundingBox;
}

void CColladaModularSkinnedMesh::OnAnimate(u32 timeMs)
{
    for (u32 i = 0; i < Modules.size(); ++i)
        if (Modules[i])
            Modules[i]->OnAnimate(timeMs);
    BoundingBoxDirty = true;
}

void CColladaModularSkinnedMesh::onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step)
{
    if (!SkinningEnabled)
        return;
    if (skinsAtStep(step, Block))
        skin();
}

void CColladaModularSkinnedMesh::skin()
{
    // The destinations come from VertexArrays, not from Block, so that an outer modular mesh can
    // lend this one a slice, which it then divides among its own modules. Without a position
    // stream there is nowhere to write.
    u8* position = static_cast<u8*>(VertexArrays.Position.Data);
    u8* normal = static_cast<u8*>(VertexArrays.Normal.Data);
    if (!position)
        return;
    const u32 positionStride = VertexArrays.Position.Stride;
    const u32 normalStride = VertexArrays.Normal.Stride;
    for (u32 i = 0; i < Modules.size() && i < ModuleVertexCounts.size(); ++i) {
        IColladaSkinnedMesh* module = Modules[i];
        if (!module)
            continue;
        const u32 m = ModuleVertexCounts[i];
        // A module whose pool changed since the last rebuild would write
        // past its slice: it waits for the rebuild.
        if (moduleVertexCount(module) == m) {
            // The module's arrays point at the lent slice only for the length of the call.
            // restoreSkinBufferStreams then gives it back its own streams, so that it keeps no
            // address in a block a rebuild may free.
            SArrays& a = module->getVertexArrays();
            a.Position.Data = position;
            a.Position.Stride = positionStride;
            a.Normal.Data = normal;
            a.Normal.Stride = normal ? normalStride : 0;
            module->skin();
            module->restoreSkinBufferStreams();
        }
        // Moves on by the recorded count even when the module was passed over for a changed count,
        // so that the next one finds its own slice: 100 vertices at stride 36 are 3600 bytes.
        position += static_cast<size_t>(m) * positionStride;
        if (normal)
            normal += static_cast<size_t>(m) * normalStride;
    }
}

void CColladaModularSkinnedMesh::setIsSkinningEnabled(bool enabled)
{
    // A scratch mesh ignores the switch, for itself and for its modules alike.
    if (Scratch)
        return;
    for (u32 i = 0; i < Modules.size(); ++i)
        if (Modules[i])
            Modules[i]->setIsSkinningEnabled(enabled);
    SkinningEnabled = enabled;
}

} // namespace scene
} // namespace vdr
