// The Ogre material script parser on arbitrary text, read beside an empty
// mesh and then used for a one-triangle mesh naming the material "m".
#include "support/FuzzMeshLoader.h"
#include "loaders/COgreMeshFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    // Each run parses its script into a fresh loader: materials accumulate.
    vdr::scene::COgreMeshFileLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::COgreMeshFileLoader(c.fs, c.driver);
    c.write("f.material", data, size);
    static const uint8_t mesh[] = {0x00, 0x10, '[', 'M', 'e', 's', 'h', 'S', 'e', 'r', 'i', 'a', 'l', 'i', 'z', 'e',
                                   'r', '_', 'v', '1', '.', '4', '0', ']', '\n',
                                   // mesh chunk: not skeletal, one sub-mesh "m" of three indices
                                   0x00, 0x30, 25, 0, 0, 0, 0, 0x00, 0x40, 18, 0, 0, 0, 'm', '\n', 1, 3, 0, 0, 0, 0, 0,
                                   0, 1, 0, 2, 0};
    fuzzmesh::load(loader, mesh, sizeof mesh, "f.mesh");
    loader->drop();
    return 0;
}
