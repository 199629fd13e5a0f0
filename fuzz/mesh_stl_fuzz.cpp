// The STL loader on arbitrary bytes, ASCII or binary.
#include "support/FuzzMeshLoader.h"
#include "loaders/CSTLMeshFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::CSTLMeshFileLoader();
    (void)c;
    fuzzmesh::load(loader, data, size, "f.stl");
    return 0;
}
