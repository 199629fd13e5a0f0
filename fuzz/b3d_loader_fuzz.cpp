// The B3D loader over untrusted bytes. Seeds: files of the tests' B3D
// writer (textures, brushes, nested nodes, meshes sharing vertices between
// triangle chunks, bones and keys).
#include "animated/CB3DMeshFileLoader.h"
#include "support/FuzzSkinnedMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vdr::scene::CB3DMeshFileLoader loader(nullptr);
    fuzzSkinnedMeshLoader(loader, data, size, "fuzz.b3d");
    return 0;
}
