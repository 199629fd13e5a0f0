// The OBJ loader on arbitrary text, with the bytes after the first zero byte
// as the material library every "mtllib" line names.
#include <cstring>

#include "support/FuzzMeshLoader.h"
#include "loaders/COBJMeshFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::COBJMeshFileLoader(c.smgr, c.fs);
    const uint8_t* zero = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
    const size_t objSize = zero ? static_cast<size_t>(zero - data) : size;
    const size_t mtlSize = zero ? size - objSize - 1 : 0;
    c.write("f.mtl", zero ? zero + 1 : data, mtlSize);
    fuzzmesh::load(loader, data, objSize, "f.obj");
    return 0;
}
