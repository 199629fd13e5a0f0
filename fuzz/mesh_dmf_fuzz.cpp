// The DMF map loader on arbitrary text.
#include "support/FuzzMeshLoader.h"
#include "loaders/CDMFLoader.h"

// Passes the bytes as f.dmf, with their length and no added terminator, to a loader that lives
// across runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::CDMFLoader(c.smgr, c.fs);
    (void)c;
    fuzzmesh::load(loader, data, size, "f.dmf");
    return 0;
}
