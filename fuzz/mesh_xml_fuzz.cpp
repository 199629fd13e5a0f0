// The engine XML mesh loader on arbitrary text.
#include "support/FuzzMeshLoader.h"
#include "loaders/CVdrMeshFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::CVdrMeshFileLoader(c.smgr, c.fs);
    (void)c;
    fuzzmesh::load(loader, data, size, "f.vdrmesh");
    return 0;
}
