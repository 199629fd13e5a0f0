// The MY3D loader on arbitrary bytes, and the RLE codec's decoder and a
// round trip through its encoder on the same bytes.
#include <vector>

#include "support/FuzzMeshLoader.h"
#include "loaders/CMY3DMeshFileLoader.h"
#include "loaders/rle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzmesh::Context& c = fuzzmesh::context();
    static vdr::scene::IMeshLoader* loader = new (vdr::EMH_DEFAULT) vdr::scene::CMY3DMeshFileLoader(c.smgr, c.fs);
    fuzzmesh::load(loader, data, size, "f.my3d");

    const vdr::s32 n = static_cast<vdr::s32>(size < 65536 ? size : 65536);
    std::vector<uint8_t> out(static_cast<size_t>(n) + 1);
    vdr::core::rle_decode(data, n, out.data(), static_cast<vdr::s32>(out.size()));
    std::vector<uint8_t> packed(static_cast<size_t>(n) * 2 + 16);
    const vdr::s32 p = vdr::core::rle_encode(data, n, packed.data(), static_cast<vdr::s32>(packed.size()));
    if (vdr::core::rle_decode(packed.data(), p, out.data(), static_cast<vdr::s32>(out.size())) != n ||
        !std::equal(data, data + n, out.begin()))
        std::abort();
    return 0;
}
