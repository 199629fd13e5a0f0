// The Ogre binary mesh reader and its assembly on arbitrary bytes.
#include "support/FuzzMeshLoader.h"
#include "loaders/COgreMeshFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::COgreMeshFileLoader(c.fs, c.driver);
    (void)c;
    fuzzmesh::load(loader, data, size, "f.mesh");
    return 0;
}
