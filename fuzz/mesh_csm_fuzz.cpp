// The CSM map loader on arbitrary bytes.
#include "support/FuzzMeshLoader.h"
#include "loaders/CCSMLoader.h"

// The loader is a function static built from the shared context, so later inputs meet the same
// object, as f.csm.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::CCSMLoader(c.smgr, c.fs);
    (void)c;
    fuzzmesh::load(loader, data, size, "f.csm");
    return 0;
}
