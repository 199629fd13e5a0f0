// The Ogre loader's assembly: mesh buffers from the records, their
// materials, and the clean-up between loads.

#include "CMeshBuffer.h"
#include "COgreMeshFileLoader.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! The floats from p on, zero for those past the buffer's data.
void readFloats(const std::vector<f32>& data, u64 p, f32* out, u32 count)
{
    // With 10 floats of data, p = 8 and count = 4, this gives the last two floats and then two
    // zeros.
    for (u32 i = 0; i < count; ++i)
        out[i] = p + i < data.size() ? data[static_cast<size_t>(p + i)] : 0.f;
}

//! Vertices from the declared elements; the extra pair of two-coordinate
//! vertices from the two floats after the first.
template <class T>
void fillVertices(CMeshBuffer<T>* mb, const COgreMeshFileLoader::OgreGeometry& geom, bool secondPair)
{
    mb->Vertices.set_used(static_cast<u32>(geom.VertexCount));
    // Elements may be missing from the declaration, so each vertex starts from its default values.
    for (u32 i = 0; i < mb->Vertices.size(); ++i)
        mb->Vertices[i] = T();
    for (u32 e = 0; e < geom.Elements.size(); ++e) {
        const COgreMeshFileLoader::OgreVertexElement& el = geom.Elements[e];
        // 1 fills the position, 4 the normal and 7 the texture coordinates. Other elements have no
        // place in these vertex types.
        if (el.Semantic != 1 && el.Semantic != 4 && el.Semantic != 7)
            continue;
        for (const COgreMeshFileLoader::OgreVertexBuffer& buffer : geom.Buffers) {
            if (buffer.BindIndex != el.Index)
                continue;
            for (s32 k = 0; k < geom.VertexCount; ++k) {
                // Counted in floats: with offset 3 and vertex size 8, vertex 2 starts at 3 + 16 =
                // 19.
                const u64 p = el.Offset + u64(k) * buffer.VertexSize;
                f32 f[4];
                readFloats(buffer.Data, p, f, 4);
                T& v = mb->Vertices[static_cast<u32>(k)];
                if (el.Semantic == 1) {
                    v.Position.set(f[0], f[1], f[2]);
                    v.Color = mb->Material.DiffuseColor;
                } else if (el.Semantic == 4) {
                    v.Normal.set(f[0], f[1], f[2]);
                } else {
                    v.TCoords.set(f[0], f[1]);
                    // Decided at compile time, because the plain vertex type has no TCoords2 and
                    // the assignment would not compile for it.
                    if constexpr (std::is_same<T, video::S3DVertex2TCoords>::value)
                        if (secondPair)
                            v.TCoords2.set(f[2], f[3]);
                }
            }
        }
    }
}

//! Whole triangles whose corners all name vertices that exist.
void fillIndices(core::array<u16>& out, const core::array<s32>& indices, s32 vertexCount)
{
    // Room for all indices at once; fewer are used when triangles are dropped.
    out.reallocate(indices.size());
    // One or two indices left over at the end are ignored: of 7, those from 0 to 5 are read.
    for (u32 i = 0; i + 2 < indices.size(); i += 3) {
        // A bad corner drops its whole triangle. Leaving out a single index would shift the
        // corners of all triangles after it.
        bool ok = true;
        for (u32 k = 0; k < 3; ++k)
            ok &= indices[i + k] >= 0 && indices[i + k] < vertexCount;
        if (!ok)
            continue;
        // The cast loses nothing, since composeObject admits no geometry whose vertex numbers
        // exceed 16 bits.
        for (u32 k = 0; k < 3; ++k)
            out.push_back(static_cast<u16>(indices[i + k]));
    }
}

} // namespace

// Adds one buffer per sub-mesh to BuildMesh. On false, the buffers added so far stay there until
// createMesh drops the mesh.
bool COgreMeshFileLoader::composeObject(const OgreMesh& mesh)
{
    for (const OgreSubMesh& sub : mesh.SubMeshes) {
        const OgreGeometry& geom = sub.UsesSharedVertices ? mesh.Geometry : sub.Geometry;
        // 16-bit indices reach 65,536 vertices; more would wrap.
        if (static_cast<u64>(geom.VertexCount) > loader::MAX_BUFFER_VERTICES) {
            os::Printer::log("Ogre sub-mesh with more vertices than 16-bit indices reach", ELL_ERROR);
            return false;
        }
        IMeshBuffer* mb =
            TexCoordSets < 2 ? composeMeshBuffer(sub.Indices, geom) : composeMeshBufferLightMap(sub.Indices, geom);
        composeMeshBufferMaterial(mb, sub.MaterialName);
        BuildMesh->addMeshBuffer(mb);
        // Gives up the reference from the compose call, so the buffer now belongs to the mesh.
        mb->drop();
    }
    return true;
}

// The caller receives the buffer's first reference and has to drop it. The same holds for the
// light-map variant.
IMeshBuffer* COgreMeshFileLoader::composeMeshBuffer(const core::array<s32>& indices, const OgreGeometry& geom)
{
    CMeshBuffer<video::S3DVertex>* mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    fillIndices(mb->Indices, indices, geom.VertexCount);
    fillVertices(mb, geom, false);
    return mb;
}

IMeshBuffer* COgreMeshFileLoader::composeMeshBufferLightMap(const core::array<s32>& indices, const OgreGeometry& geom)
{
    CMeshBuffer<video::S3DVertex2TCoords>* mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>();
    fillIndices(mb->Indices, indices, geom.VertexCount);
    fillVertices(mb, geom, true);
    return mb;
}

// Takes the first material of that name that has a pass in its first technique, and uses that pass
// alone. If none matches, the buffer keeps the material it was created with.
void COgreMeshFileLoader::composeMeshBufferMaterial(IMeshBuffer* mb, const core::stringc& materialName)
{
    for (const OgreMaterial& material : MaterialRecords) {
        if (!(material.Name == materialName) || material.Techniques.empty() || material.Techniques[0].Passes.empty())
            continue;
        const OgrePass& pass = material.Techniques[0].Passes[0];
        mb->getMaterial() = pass.Material;
        if (pass.TextureFile.size() == 0 || !Driver)
            return;
        // The script's own path is tried first, and the bare file name in the mesh's folder after
        // that.
        video::ITexture* texture = Driver->getTexture(pass.TextureFile);
        if (!texture) {
            core::stringc base = pass.TextureFile;
            // Both separators are cut in turn, so mixed paths work too: "a\b/oak.png" becomes
            // "b/oak.png" and then "oak.png".
            s32 cut = base.findLast('\\');
            if (cut >= 0)
                base = base.subString(cut + 1, static_cast<s32>(base.size()) - cut - 1);
            cut = base.findLast('/');
            if (cut >= 0)
                base = base.subString(cut + 1, static_cast<s32>(base.size()) - cut - 1);
            // Without a folder the base name alone, never the root "/".
            texture = Driver->getTexture(LoadingFolder.size() ? LoadingFolder + "/" + base : base);
        }
        if (texture)
            mb->getMaterial().setTexture(0, texture);
        return;
    }
}

// Keeps the folder without its last separator: "models/robot.mesh" gives "models", and a bare
// "robot.mesh" gives an empty string. A backslash counts only if the name has no slash.
void COgreMeshFileLoader::setCurrentlyLoadingPath(io::IReadFile* file)
{
    const core::stringc name = file->getFileName();
    s32 cut = name.findLast('/');
    if (cut < 0)
        cut = name.findLast('\\');
    LoadingFolder = cut < 0 ? core::stringc() : name.subString(0, cut);
}

// Frees the memory of the records as well, so references obtained through getMeshRecords to single
// records end here. Materials are left alone.
void COgreMeshFileLoader::clearMeshes()
{
    MeshRecords.clear();
    MeshRecords.shrink_to_fit();
}

core::stringc COgreMeshFileLoader::getTextureFileName(const core::stringc& texture, const core::stringc& model) const
{
    s32 cut = model.findLast('/');
    if (cut < 0)
        cut = model.findLast('\\');
    if (cut < 0)
        return core::stringc();
    // Unlike LoadingFolder, this keeps the separator: "models/robot.mesh" and "skin.png" give
    // "models/skin.png".
    return model.subString(0, cut + 1) + texture;
}

} // namespace scene
} // namespace vdr
