/*
 * Checks the mesh record, then its buffer list, before reading either, and builds one buffer per
 * list entry. A failure ends construction early and leaves the members at the values reached so
 * far.
 */
#include "CColladaMesh.h"

#include "os.h"

namespace vdr
{
namespace scene
{

CColladaMesh::CColladaMesh(const collada::CColladaDatabase& database, collada::SGeometry* geometry)
    : IColladaMesh(database), Geometry(geometry), BoundingBox(0.f, 0.f, 0.f, 0.f, 0.f, 0.f)
{
    collada::CResFile* file = Database.getResFile();
    if (!Geometry || !file)
        return;
    setId(Geometry->Id.c_str());

    const res::File& image = file->getImage();
    if (!image.reaches(Geometry->Mesh, sizeof(collada::SMesh))) {
        os::Printer::log("mesh record outside the scene file", getId(), ELL_ERROR);
        return;
    }
    collada::SMesh* mesh = Geometry->Mesh.get();
    const res::f32le* b = mesh->BoundingBox;
    BoundingBox = core::aabbox3df(b[0], b[1], b[2], b[3], b[4], b[5]);
    if (!image.holds(mesh->Buffers)) {
        os::Printer::log("mesh buffer list outside the scene file", getId(), ELL_ERROR);
        return;
    }

    const u32 n = mesh->Buffers.size();
    MeshBuffers.reallocate(n);
    // Sized together with the buffers, so one index serves both arrays.
    BufferMaterials.set_used(n);
    for (u32 i = 0; i < n; ++i) {
        CColladaMeshBuffer* buffer = new (EMH_DEFAULT) CColladaMeshBuffer(&mesh->Buffers[i], mesh, image);
        if (buffer->getError())
            os::Printer::log(buffer->getError(), getId(), ELL_ERROR);
        // A refused buffer is still added; skipping it would shift every later index away from its
        // record.
        MeshBuffers.push_back(buffer);
    }
}

CColladaMesh::~CColladaMesh()
{
    // Gives back the reference each buffer got from new; other holders keep theirs.
    for (u32 i = 0; i < MeshBuffers.size(); ++i)
        MeshBuffers[i]->drop();
}

IMeshBuffer* CColladaMesh::getMeshBuffer(u32 nr) const
{
    return nr < MeshBuffers.size() ? MeshBuffers[nr] : nullptr;
}

} // namespace scene
} // namespace vdr
