// The pak reader over untrusted archives: reading the directory, lookups by
// every stored name under both case and path rules, and opening and reading
// every entry must stay inside the archive; every entry that is listed must
// deliver exactly its stated length.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "CPakReader.h"

using namespace vdr;
using namespace vdr::io;

namespace
{
void exercise(const uint8_t* data, size_t size, bool ignoreCase, bool ignorePaths)
{
    c8* block = new (EMH_DEFAULT) c8[size + 1];
    if (size)
        std::memcpy(block, data, size);
    IReadFile* file = createMemoryReadFile(block, static_cast<s32>(size), "fuzz.pak", true);
    CPakReader* reader = new (EMH_DEFAULT) CPakReader(file, ignoreCase, ignorePaths);
    file->drop();

    for (s32 i = 0; i < reader->getFileCount(); ++i) {
        const SPakFileEntry* entry = reader->getFileInfo(i);
        // Without path dropping every stored name finds an entry (a '\\' in a
        // stored name is no separator, but is one in a key).
        if (!entry || (!ignorePaths && reader->findFile(entry->storedName.c_str()) == -1))
            std::abort();
        IReadFile* f = reader->openFile(i);
        if (!f || f->getSize() != static_cast<s32>(entry->length) || f->getPos() != 0)
            std::abort();
        char buf[4096];
        s64 total = 0;
        for (s32 n; (n = f->read(buf, sizeof(buf))) > 0;)
            total += n;
        if (total != f->getSize())
            std::abort();
        f->drop();
    }
    reader->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    exercise(data, size, true, true);
    exercise(data, size, false, false);
    return 0;
}
