#ifndef VDR_C_COLLADA_MODULAR_SKINNED_MESH_H_INCLUDED
#define VDR_C_COLLADA_MODULAR_SKINNED_MESH_H_INCLUDED

#include "IColladaSkinnedMesh.h"

namespace vdr
{
namespace collada
{
class IRootSceneNode;
}

namespace scene
{

class CColladaMeshBufferRef;

//! A skinned mesh assembled from exchangeable modules (skinned meshes):
//! their texture coordinates, colours and indices are packed into one
//! combined block and drawn as one buffer, and each module skins straight
//! into its slice of the block's positions and normals.
//!
//! Block layout for V vertices and I indices: V interleaved vertices of
//! stride S (position, normal, texture coordinates 0 and 1, colours 0 and 1,
//! each present when some module has it; no position or normal in scratch
//! mode), padded to 4 bytes, then I 16-bit indices.
class CColladaModularSkinnedMesh : public IColladaSkinnedMesh
{
public:
    //! How the combined block is sized.
    enum E_ALLOCATION_MODE
    {
        EAM_GROW_ONLY = 0,
        EAM_EXACT = 1,
        EAM_FIXED = 2
    };

    //! Modules from the controller's modular skin data. A block size above 0
    //! allocates a fixed block of that size, 0 sizes it exactly at every
    //! rebuild, below 0 lets it only grow.
    CColladaModularSkinnedMesh(const collada::CColladaDatabase& database, collada::SController* controller,
                               collada::IRootSceneNode* root, s32 blockSize, bool scratchBuffer);
    //! Takes count ready modules (one reference each, null allowed).
    CColladaModularSkinnedMesh(const collada::CColladaDatabase& database, s32 count, IColladaSkinnedMesh** modules,
                               s32 blockSize, bool scratchBuffer);
    ~CColladaModularSkinnedMesh() override;

    //! Rebuilds the combined block and buffer: 0 done, 1 allocation failed,
    //! 2 the layout needs more than the fixed block.
    s32 updateBuffer(bool scratchBuffer);
    //! Replaces one module (index below the module count); 0 when the slot
    //! already holds it, else updateBuffer's result.
    s32 setModule(u32 index, IColladaSkinnedMesh* module);
    //! Replaces the modules of the first count slots (0: every slot) and
    //! drops the rest; updateBuffer's result.
    s32 setModules(IColladaSkinnedMesh** modules, u32 count);
    //! Resizes the module list; rebuilds only when asked and the list
    //! shrank. 0 or updateBuffer's result.
    s32 setModuleCount(u32 count, bool rebuild);
    //! Replaces the combined block by one of the size: 0 done, 1 failed.
    //! The combined buffer goes with the old block until the next rebuild.
    s32 realloc(u32 size);
    void computeBoundingBox();

    E_TYPE getType() const override { return ET_MODULAR_SKIN; }
    u32 getMeshBufferCount() const override { return MeshBuffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    using IColladaSkinnedMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override;
    void OnAnimate(u32 timeMs) override;
    void onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step) override;
    void skin() override;
    void setIsSkinningEnabled(bool enabled) override;

    u32 getModuleCount() const { return Modules.size(); }
    IColladaSkinnedMesh* getModule(u32 index) const { return index < Modules.size() ? Modules[index] : nullptr; }
    E_ALLOCATION_MODE getAllocationMode() const { return AllocationMode; }
    u8* getBlock() const { return Block; }
    u32 getBlockSize() const { return BlockSize; }
    //! Bytes from one vertex of the combined block to the next.
    u32 getStride() const { return Stride; }

private:
    //! What the modules need of the combined block: the fields present, the
    //! vertex stride and the sizes.
    struct SBufferLayout
    {
        bool Positions;
        bool Normals;
        bool TexCoord0;
        bool TexCoord1;
        bool Color0;
        bool Color1;
        u64 Vertices;
        u64 Indices;
        u32 Stride;
        //! Bytes of vertices, rounded up to 4; the indices follow them.
        u64 VertexBytes;
        u64 Size;
        //! The first module, whose material the combined buffer copies.
        IColladaSkinnedMesh* First;
    };

    // The steps of updateBuffer.
    SBufferLayout measureLayout(bool scratchBuffer) const;
    //! A block of at least size bytes under the allocation mode; 0, or
    //! updateBuffer's error.
    s32 allocateBlock(u64 size);
    //! Points the skinning and vertex streams into the block.
    void layStreams(const SBufferLayout& layout);
    //! Copies every module's coordinates, colours and indices (offset by the
    //! vertices before it); returns the vertices laid out.
    u32 copyModules(u16* indexArea);
    //! Sets up the combined buffer over the block.
    void buildMeshBuffer(const SBufferLayout& layout, u32 vertexCount, u16* indexArea);

    void setAllocationMode(s32 blockSize);
    //! Replaces the block without touching what points into it.
    s32 reallocBlock(u32 size);
    //! Drops the combined buffer and clears every stream that points into
    //! the block.
    void releaseBuffer();
    //! Empties the slots at and beyond count and sizes the list to it.
    void resizeModules(u32 count);

    core::array<IColladaSkinnedMesh*> Modules;
    core::array<IMeshBuffer*> MeshBuffers;
    //! Vertices of each slot's module at the last rebuild: its slice of the
    //! block.
    core::array<u32> ModuleVertexCounts;
    //! The combined buffer's material: a copy of the first module's.
    video::SMaterial Material;
    E_ALLOCATION_MODE AllocationMode;
    u8* Block;
    u32 BlockSize;
    u32 Stride;
    core::aabbox3df BoundingBox;
    bool BoundingBoxDirty;
    //! The last rebuild's scratch-buffer flag: the mesh then has no position
    //! stream of its own, and later rebuilds keep that mode.
    bool Scratch;
};

} // namespace scene
} // namespace vdr

#endif
