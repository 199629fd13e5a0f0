// The zip reader over untrusted archives: indexing, lookups by every stored
// name under both case and path rules, and opening and reading every entry
// must stay inside the archive and the buffers; an entry that opens must
// deliver exactly its stated size and nothing past it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CZipReader.h"

using namespace vdr;
using namespace vdr::io;

namespace
{
void readWhole(IReadFile* f)
{
    const s32 size = f->getSize();
    if (size < 0)
        std::abort();
    char buf[4096];
    s64 total = 0;
    for (;;) {
        const s32 n = f->read(buf, sizeof(buf));
        if (n < 0 || n > static_cast<s32>(sizeof(buf)))
            std::abort();
        if (n == 0)
            break;
        total += n;
        if (total > size)
            std::abort();
    }
    if (total != size)
        std::abort();
}

void exercise(const uint8_t* data, size_t size, bool ignoreCase, bool ignorePaths)
{
    c8* block = new (EMH_DEFAULT) c8[size + 1];
    if (size)
        std::memcpy(block, data, size);
    IReadFile* file = createMemoryReadFile(block, static_cast<s32>(size), "fuzz.zip", true);
    CZipReader* reader = new (EMH_DEFAULT) CZipReader(file, ignoreCase, ignorePaths);
    file->drop();

    for (s32 i = 0; i < reader->getFileCount(); ++i) {
        const SZipFileEntry* entry = reader->getFileInfo(i);
        // Without path dropping every stored name finds an entry (a '\\' in a
        // stored name is no separator, but is one in a key).
        if (!entry || (!ignorePaths && reader->findFile(entry->storedName.c_str()) == -1))
            std::abort();
        IReadFile* f = reader->openFile(i);
        if (f) {
            readWhole(f);
            f->drop();
        }
    }
    IReadFile* missing = reader->openFile("no such entry\\in/the archive");
    if (missing)
        missing->drop();
    reader->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Bounded input keeps the largest possible deflated entry small.
    if (size > (64u << 10))
        return 0;
    exercise(data, size, true, true);
    exercise(data, size, false, false);
    return 0;
}
