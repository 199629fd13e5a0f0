// Helpers shared by the animated mesh pictures: loading a corpus mesh through
// the scene manager, drawing one frame and telling two frames apart.
#ifndef QBX_TESTS_ANIMATED_GLES_SUPPORT_H_INCLUDED
#define QBX_TESTS_ANIMATED_GLES_SUPPORT_H_INCLUDED

#include <fstream>
#include <iterator>
#include <string>

#include "../gles/GlesPixelSupport.h"
#include "IReadFile.h"
#include "ISceneManager.h"

namespace glpix
{

//! Draws the scene and reads the frame back.
inline Frame drawScene(vdr::video::IVideoDriver* driver, vdr::scene::ISceneManager* smgr)
{
    smgr->update(0.0f, false);
    driver->beginScene(true, true, vdr::video::SColor(255, 30, 30, 40));
    smgr->drawAll();
    const Frame f = readFrame();
    driver->endScene();
    return f;
}

//! Loads the file at path through the scene manager under the given name,
//! which picks the loader.
inline vdr::scene::IAnimatedMesh* loadMesh(vdr::scene::ISceneManager* smgr, const std::string& path, const char* name)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    vdr::io::IReadFile* file =
        vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name, false);
    vdr::scene::IAnimatedMesh* mesh = smgr->getMesh(file);
    file->drop();
    return mesh;
}

//! Pixels whose red or green differ between the two frames.
inline size_t differingPixels(const Frame& a, const Frame& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 1 < a.Rgba.size() && i + 1 < b.Rgba.size(); i += 4)
        differing += a.Rgba[i] != b.Rgba[i] || a.Rgba[i + 1] != b.Rgba[i + 1];
    return differing;
}

} // namespace glpix

#endif
