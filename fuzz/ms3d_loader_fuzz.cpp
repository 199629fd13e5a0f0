// The MS3D loader over untrusted bytes. Seeds: files of the tests' MS3D
// writer, versions 3 and 4, with materials, joints, keys and vertex extras.
#include "animated/CMS3DMeshFileLoader.h"
#include "support/FuzzSkinnedMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vdr::scene::CMS3DMeshFileLoader loader(nullptr);
    fuzzSkinnedMeshLoader(loader, data, size, "fuzz.ms3d");
    return 0;
}
