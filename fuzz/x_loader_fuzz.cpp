// The X loader over untrusted bytes, text and binary. Seeds: text files with
// frames, meshes, normals, coordinates, colours, material lists, named
// materials, skin weights and animation sets, and binary files of the tests'
// writer with 4- and 8-byte floats.
#include "animated/CXMeshFileLoader.h"
#include "support/FuzzSkinnedMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vdr::scene::CXMeshFileLoader loader(nullptr, nullptr);
    fuzzSkinnedMeshLoader(loader, data, size, "fuzz.x");
    return 0;
}
