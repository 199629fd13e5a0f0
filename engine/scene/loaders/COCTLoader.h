#ifndef VDR_C_OCT_LOADER_H_INCLUDED
#define VDR_C_OCT_LOADER_H_INCLUDED

#include "IMeshLoader.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class ISceneManager;
class ISceneNode;

//! Reads OCT maps: polygons with a texture and a 128 x 128 light map each,
//! into light-mapped buffers, one per texture and light-map pair (more when
//! one fills up). A file whose sections do not fit its size, or whose record
//! ids fall outside their slots, gives null with a log line; a face whose
//! vertices lie outside the vertex section is left out.
class COCTLoader : public IMeshLoader
{
public:
    COCTLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~COCTLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! Adds a light node per light record under the parent (null: the root),
    //! the stored y and z exchanged.
    void OCTLoadLights(io::IReadFile* file, ISceneNode* parent = nullptr, f32 radius = 500.0f,
                       f32 intensityScale = 0.0000001f * 2.5f, bool rewind = true);

private:
    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
};

} // namespace scene
} // namespace vdr

#endif
