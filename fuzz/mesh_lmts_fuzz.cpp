// The LMTS loader on arbitrary bytes.
#include "support/FuzzMeshLoader.h"
#include "loaders/CLMTSMeshFileLoader.h"

// Unlike its siblings this loader is built from the file system, driver and scene parameters; it
// is created once and reads f.lmts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader =
        new (vdr::EMH_DEFAULT) vdr::scene::CLMTSMeshFileLoader(c.fs, c.driver, c.smgr->getParameters());
    (void)c;
    fuzzmesh::load(loader, data, size, "f.lmts");
    return 0;
}
