// The peer side of the mesh-loading benchmarks: the Debian asset importer
// reading the same file with no post-processing.
#pragma once

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdint>
#include <string>

namespace qbxbench
{

//! Reads the file through the importer and returns its face count (0 when
//! the importer refuses it).
inline uint64_t loadAssimp(const std::string& path)
{
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    uint64_t faces = 0;
    for (unsigned i = 0; scene && i < scene->mNumMeshes; ++i)
        faces += scene->mMeshes[i]->mNumFaces;
    return faces;
}

} // namespace qbxbench
