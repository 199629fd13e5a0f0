#ifndef VDR_C_COLLADA_SKINNED_MESH_H_INCLUDED
#define VDR_C_COLLADA_SKINNED_MESH_H_INCLUDED

#include "IColladaSkinnedMesh.h"

namespace vdr
{
namespace collada
{
class IRootSceneNode;
}

namespace scene
{

class ISceneNode;

//! The mesh of a skin controller: the vertices of a source mesh (a geometry
//! or another controller's mesh) deformed by the joints of a skeleton, on
//! the CPU. The skinned vertices are in world space. Each source buffer is
//! offered through a proxy whose vertices are the vertex arrays.
//!
//! The skin data are checked against the file and the source's vertex pool
//! when the mesh is built; a skin that fails is logged and deforms nothing.
class CColladaSkinnedMesh : public IColladaSkinnedMesh
{
public:
    //! One joint: its skinning matrix (joint · inverse bind · bind shape)
    //! and the joint node's absolute transformation (borrowed; null when no
    //! node has the joint's scope id, which then counts as the identity).
    struct SMatrixCacheEntry
    {
        core::matrix4 Matrix;
        const core::matrix4* Joint;
    };

    //! With scratchBuffer the mesh keeps no skin buffer: its node skins into
    //! a scratch block at each draw. names is kept, never read.
    CColladaSkinnedMesh(const collada::CColladaDatabase& database, collada::SController& controller,
                        res::vector<res::String>* names, collada::IRootSceneNode* root, bool scratchBuffer);
    ~CColladaSkinnedMesh() override;

    //! A skin of its own in this one's state over the same source mesh, skin
    //! data and bind data, for a copy of the scene under skeletonRoot: its
    //! own skin buffer (zeroed, as a new skin's), vertex arrays over it,
    //! proxies and matrices. Its joints stay this skin's nodes until
    //! remapJoints. Null unless the source is a static mesh (or there is
    //! none), which nothing changes per skin.
    CColladaSkinnedMesh* clone(ISceneNode* skeletonRoot) const;
    //! Points each joint at jointOf(its transformation now), the matching
    //! node's of the copy. False when jointOf answers null for one: the
    //! skin is then unfit for use.
    template <class JointOf>
    bool remapJoints(JointOf jointOf)
    {
        for (u32 i = 0; i < MatrixCache.size(); ++i)
            if (MatrixCache[i].Joint && !(MatrixCache[i].Joint = jointOf(MatrixCache[i].Joint)))
                return false;
        return true;
    }

    //! Builds the source mesh from the skin's source id (a geometry, else a
    //! controller); false when neither exists.
    bool instanciateMesh(collada::IRootSceneNode* root);
    //! Sets up the skin buffer (none with scratchBuffer), the vertex arrays
    //! and one proxy per source buffer.
    void prepareSkinBuffer(bool scratchBuffer);
    //! Binds the joints to the nodes under root with their scope ids.
    void attach(ISceneNode* root);
    //! Looks the joint nodes up again when due.
    void prepareSkeletonMtxPtrCache();
    //! Rebuilds the skinning matrices.
    void prepareSkeletonMtxCache();
    //! The box of the joints (their boxes, or their positions), world space.
    void computeBoundingBox();

    E_TYPE getType() const override { return ET_SKIN; }
    u32 getMeshBufferCount() const override;
    //! The proxy while the vertex arrays have positions, else the source's
    //! buffer; null past the last buffer.
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    using IColladaSkinnedMesh::getMeshBuffer;
    //! Rebuilt from the joints first when the matrices are dirty.
    const core::aabbox3df& getBoundingBox() const override;
    void OnAnimate(u32 timeMs) override;
    void onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step) override;
    void skin() override;
    void setIsSkinningEnabled(bool enabled) override;

    bool isBindShapeIdentity() const { return BindShapeIsIdentity; }
    const core::matrix4& getBindShapeMatrix() const { return BindShapeMatrix; }
    IColladaMesh* getSourceMesh() const { return SourceMesh; }
    collada::SSkin* getSkin() const { return Skin; }
    ISceneNode* getSkeletonRoot() const { return SkeletonRoot; }
    res::vector<res::String>* getNames() const { return Names; }
    const core::array<SMatrixCacheEntry>& getMatrixCache() const { return MatrixCache; }
    bool areMatricesDirty() const { return MatricesDirty; }
    //! The number of joints the skin deforms with; 0 for a skin that failed
    //! its checks.
    u32 getJointCount() const { return JointCount; }

private:
    //! The copy of source (clone).
    CColladaSkinnedMesh(const CColladaSkinnedMesh& source, ISceneNode* skeletonRoot);
    //! Sets up the skin buffer (with ownBuffer; normals beside the positions
    //! with normals), the floats of the skinned streams, the vertex arrays'
    //! positions and normals over it and one proxy per source buffer, over
    //! the vertex arrays as they stand.
    void setUpSkinStreams(bool ownBuffer, bool normals);
    //! Checks the skin data against the file and the source's vertex pool;
    //! null when sound, else the reason.
    const c8* checkSkin() const;
    void lookUpJoints();
    //! The scope id of joint i, or null.
    const c8* jointScopeId(u32 i) const;
    //! The source's buffer 0, or null.
    IMeshBuffer* sourceBuffer() const;

    bool BindShapeIsIdentity;
    bool MatricesDirty;
    bool JointCacheDirty;
    //! The skin data passed every check.
    bool SkinValid;
    u32 JointCount;
    //! Vertices of the source's pool when the skin was checked; skinning
    //! never goes past it.
    u32 VertexCount;
    core::matrix4 BindShapeMatrix;
    //! Read from the skin once, one per joint.
    core::array<core::matrix4> InverseBindMatrices;
    core::array<SMatrixCacheEntry> MatrixCache;
    core::aabbox3df BoundingBox;
    core::array<IMeshBuffer*> ProxyBuffers;
    IColladaMesh* SourceMesh;
    collada::SSkin* Skin;
    res::vector<res::String>* Names;
    ISceneNode* SkeletonRoot;
    //! Positions (and normals) of the own skin buffer; null in scratch mode.
    f32* SkinBuffer;
};

} // namespace scene
} // namespace vdr

#endif
