#ifndef VDR_C_KEYFRAME_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_KEYFRAME_MESH_FILE_LOADER_H_INCLUDED

#include "IMeshLoader.h"
#include "IReadFile.h"

#include <cstring>

namespace vdr
{
namespace scene
{

//! A loader of a keyframe mesh class that reads its own file: it accepts a
//! name holding the extension anywhere (case-sensitive) and hands the file
//! to a new mesh, which is dropped when it cannot read it.
template <class TMesh>
class CKeyframeMeshFileLoader : public IMeshLoader
{
public:
    explicit CKeyframeMeshFileLoader(const c8* extension) : Extension(extension) {}

    bool isALoadableFileExtension(const c8* filename) const override
    {
        return filename && std::strstr(filename, Extension) != nullptr;
    }

    IAnimatedMesh* createMesh(io::IReadFile* file) override
    {
        TMesh* mesh = new (EMH_DEFAULT) TMesh();
        if (read(mesh, file))
            return mesh;
        mesh->drop();
        return nullptr;
    }

protected:
    virtual bool read(TMesh* mesh, io::IReadFile* file) = 0;

private:
    const c8* Extension;
};

} // namespace scene
} // namespace vdr

#endif
