// The 3DS loader on arbitrary bytes.
#include "support/FuzzMeshLoader.h"
#include "loaders/C3DSMeshFileLoader.h"

// Hands the input, under the name f.3ds, to one loader that is built on the first call and reused
// afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::C3DSMeshFileLoader(c.smgr, c.fs);
    (void)c;
    fuzzmesh::load(loader, data, size, "f.3ds");
    return 0;
}
