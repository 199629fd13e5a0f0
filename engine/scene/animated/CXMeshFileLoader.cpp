/*
 * Turns one X file into a finalised skinned mesh, parsing first and building buffers afterwards.
 * createMesh makes the mesh that the parse fills through AnimatedMesh, load runs both passes, and
 * clearReadState then lets go of the parsed meshes and the file's bytes. The parse leaves each
 * mesh as an SXMesh with its own vertex numbering. assembleMesh sorts those vertices and triangles
 * into one buffer per material, then rewrites the joints' weights from that numbering to buffer
 * and vertex pairs.
 */
#include "CXMeshFileLoader.h"

#include "IReadFile.h"
#include "os.h"

namespace vdr
{
namespace scene
{

CXMeshFileLoader::CXMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs)
    : SceneManager(smgr), FileSystem(fs), AnimatedMesh(nullptr), IsBinary(false), ListValuesLeft(0), FileData(nullptr),
      ReadPos(nullptr), DataEnd(nullptr), FloatWidth(0), FrameDepth(0)
{}

CXMeshFileLoader::~CXMeshFileLoader()
{
    clearReadState();
}

// Deletes the SXMesh objects, which the loader owns, but not the buffers they point to, which
// belong to the skinned mesh. A second call, as from the destructor after createMesh, finds
// nothing left to free.
void CXMeshFileLoader::clearReadState()
{
    IsBinary = false;
    ListValuesLeft = 0;
    FloatWidth = 0;
    FrameDepth = 0;
    ReadPos = nullptr;
    DataEnd = nullptr;
    FileBlock.release();
    FileData = nullptr;
    NamedMaterials.clear();
    for (u32 i = 0; i < Meshes.size(); ++i)
        delete Meshes[i];
    Meshes.clear();
}

IAnimatedMesh* CXMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    // The member is set only while load runs, so the parse and assembly stages must not be called
    // outside it. The local pointer carries the mesh past the reset below.
    AnimatedMesh = new (EMH_DEFAULT) CSkinnedMesh();
    CSkinnedMesh* mesh = AnimatedMesh;
    if (load(file)) {
        mesh->finalize();
    } else {
        // Gives up the reference made by new, which discards the partly filled mesh.
        mesh->drop();
        mesh = nullptr;
    }
    AnimatedMesh = nullptr;
    clearReadState();
    return mesh;
}

bool CXMeshFileLoader::load(io::IReadFile* file)
{
    if (!readFileIntoMemory(file))
        return false;
    // A broken object ends the parse; what was read before it is
    // assembled, unless the file was cut short.
    if (!parseFile()) {
        os::Printer::log(CUT_SHORT, file->getFileName(), ELL_ERROR);
        return false;
    }
    // Assembly waits for the end of the parse because weights name joints by index, and an index
    // past the joint list is skipped.
    for (u32 n = 0; n < Meshes.size(); ++n)
        assembleMesh(*Meshes[n]);
    return true;
}

void CXMeshFileLoader::assembleMesh(SXMesh& mesh)
{
    if (mesh.Materials.empty())
        mesh.Materials.push_back(video::SMaterial());
    // Taken before this mesh adds its buffers. With 3 buffers already present, material 1 of this
    // mesh ends up in buffer 4.
    const u32 bufferOffset = AnimatedMesh->getMeshBufferCount();
    const u32 materialCount = mesh.Materials.size();

    core::array<ISkinnedMesh::SJoint*>& joints = AnimatedMesh->getAllJoints();
    mesh.Buffers.reallocate(materialCount);
    for (u32 i = 0; i < materialCount; ++i) {
        SSkinMeshBuffer* buffer = AnimatedMesh->createBuffer();
        mesh.Buffers.push_back(buffer);
        buffer->Material = mesh.Materials[i];
        // A mesh without skin weights moves rigidly with the joint of its frame, so its buffers
        // are attached there. A JointIndex of -1 means there is no such joint.
        if (!mesh.HasSkinWeights && mesh.JointIndex >= 0 && static_cast<u32>(mesh.JointIndex) < joints.size())
            joints[static_cast<u32>(mesh.JointIndex)]->AttachedMeshes.push_back(AnimatedMesh->getMeshBufferCount() - 1);
    }

    // Triangles that name a vertex or a material the mesh lacks are left
    // out. A mesh without a material list draws every triangle with its
    // first material (the default one when it has none).
    const u32 triangleCount = mesh.TriangleIndices.size() / 3;
    core::array<s32> triangleMaterial;
    triangleMaterial.set_used(triangleCount);
    bool dropped = false;
    for (u32 t = 0; t < triangleCount; ++t) {
        const u32 m = t < mesh.TriangleMaterials.size() ? mesh.TriangleMaterials[t] : 0;
        bool valid = m < materialCount;
        for (u32 c = 0; c < 3 && valid; ++c)
            valid = mesh.TriangleIndices[3 * t + c] < mesh.Vertices.size();
        // The -1 keeps this array parallel to the triangles; every later pass skips such a
        // triangle, so its bad indices are never used.
        triangleMaterial[t] = valid ? static_cast<s32>(m) : -1;
        dropped = dropped || !valid;
    }
    if (dropped)
        os::Printer::log("X loader: triangles naming missing vertices or materials left out", ELL_WARNING);

    if (!mesh.HasVertexColors) {
        for (u32 t = 0; t < triangleCount; ++t) {
            if (triangleMaterial[t] < 0)
                continue;
            const video::SColor color = mesh.Buffers[static_cast<u32>(triangleMaterial[t])]->Material.DiffuseColor;
            for (u32 c = 0; c < 3; ++c)
                mesh.Vertices[mesh.TriangleIndices[3 * t + c]].Color = color;
        }
    }

    // Vertex split: a vertex claimed by triangles of two materials is
    // copied for each corner of the later material.
    core::array<s32> vertexMaterial;
    // Holds the material that claimed each vertex, or -1 for none. It must grow together with
    // mesh.Vertices, since both are indexed by the same corner value.
    vertexMaterial.set_used(mesh.Vertices.size());
    for (u32 i = 0; i < vertexMaterial.size(); ++i)
        vertexMaterial[i] = -1;
    bool warned = false;
    for (u32 t = 0; t < triangleCount; ++t) {
        const s32 m = triangleMaterial[t];
        if (m < 0)
            continue;
        for (u32 c = 0; c < 3; ++c) {
            u32& corner = mesh.TriangleIndices[3 * t + c];
            if (vertexMaterial[corner] != -1 && vertexMaterial[corner] != m) {
                if (!warned) {
                    os::Printer::log("X loader", "Duplicated vertex, animation might be corrupted.", ELL_WARNING);
                    warned = true;
                }
                // Copied to a local first, so push_back is not handed a reference into the array
                // it may reallocate. With 10 vertices, a clash on vertex 5 appends vertex 10 and
                // points this corner at it, while vertex 5 stays with its first material.
                const video::S3DVertex copy = mesh.Vertices[corner];
                mesh.Vertices.push_back(copy);
                corner = mesh.Vertices.size() - 1;
                vertexMaterial.push_back(-1);
            }
            vertexMaterial[corner] = m;
        }
    }

    // Vertices into their material's buffer, in mesh order.
    core::array<u32> vertexCounts;
    vertexCounts.set_used(materialCount);
    core::array<u32> triangleCounts;
    triangleCounts.set_used(materialCount);
    for (u32 i = 0; i < materialCount; ++i)
        vertexCounts[i] = triangleCounts[i] = 0;
    for (u32 i = 0; i < vertexMaterial.size(); ++i)
        if (vertexMaterial[i] >= 0)
            ++vertexCounts[static_cast<u32>(vertexMaterial[i])];
    for (u32 t = 0; t < triangleCount; ++t)
        if (triangleMaterial[t] >= 0)
            ++triangleCounts[static_cast<u32>(triangleMaterial[t])];
    for (u32 i = 0; i < materialCount; ++i) {
        mesh.Buffers[i]->Vertices_Standard.reallocate(vertexCounts[i]);
        mesh.Buffers[i]->Indices.reallocate(triangleCounts[i] * 3);
    }
    // Maps a mesh vertex to its place inside its buffer. Vertices with materials 0, 1, 0 get the
    // places 0, 0, 1. Unclaimed vertices get a 0 that has no meaning, so vertexMaterial has to be
    // checked first.
    core::array<u32> bufferIndex;
    bufferIndex.set_used(mesh.Vertices.size());
    for (u32 i = 0; i < mesh.Vertices.size(); ++i) {
        bufferIndex[i] = 0;
        if (vertexMaterial[i] < 0)
            continue;
        SSkinMeshBuffer* buffer = mesh.Buffers[static_cast<u32>(vertexMaterial[i])];
        bufferIndex[i] = buffer->Vertices_Standard.size();
        buffer->Vertices_Standard.push_back(mesh.Vertices[i]);
    }
    bool tooMany = false;
    for (u32 t = 0; t < triangleCount; ++t) {
        if (triangleMaterial[t] < 0)
            continue;
        const u32* corners = &mesh.TriangleIndices[3 * t];
        // 16-bit indices reach the first 65536 vertices of a buffer only.
        if (bufferIndex[corners[0]] > 0xFFFF || bufferIndex[corners[1]] > 0xFFFF || bufferIndex[corners[2]] > 0xFFFF) {
            tooMany = true;
            continue;
        }
        SSkinMeshBuffer* buffer = mesh.Buffers[static_cast<u32>(triangleMaterial[t])];
        for (u32 c = 0; c < 3; ++c)
            buffer->Indices.push_back(static_cast<u16>(bufferIndex[corners[c]]));
    }
    if (tooMany)
        os::Printer::log("X loader: triangles past 65536 vertices of a buffer left out", ELL_WARNING);

    // Weights follow the vertex the file named into its buffer.
    for (u32 w = 0; w < mesh.WeightJointIndices.size(); ++w) {
        const u32 jointIndex = mesh.WeightJointIndices[w];
        if (jointIndex >= joints.size() || mesh.WeightSlots[w] >= joints[jointIndex]->Weights.size())
            continue;
        ISkinnedMesh::SWeight& weight = joints[jointIndex]->Weights[mesh.WeightSlots[w]];
        if (weight.VertexId >= bufferIndex.size()) {
            os::Printer::log("X loader: Weight id out of range", ELL_WARNING);
            // A bad id becomes vertex 0 with no strength and then goes through the normal mapping.
            // The size test below still matters, as a mesh without vertices has no vertex 0
            // either.
            weight.Strength = 0.f;
            weight.VertexId = 0;
        }
        if (weight.VertexId >= vertexMaterial.size() || vertexMaterial[weight.VertexId] < 0) {
            // A vertex in no buffer: the weight moves nothing.
            weight.Strength = 0.f;
            weight.BufferId = static_cast<u16>(bufferOffset);
            weight.VertexId = 0;
            continue;
        }
        // BufferId must be set before VertexId is overwritten, because both lookups use the mesh's
        // own vertex number.
        weight.BufferId = static_cast<u16>(static_cast<u32>(vertexMaterial[weight.VertexId]) + bufferOffset);
        weight.VertexId = bufferIndex[weight.VertexId];
    }
}

} // namespace scene
} // namespace vdr
