#ifndef QBX_FUZZ_SCENE_FILE_H_INCLUDED
#define QBX_FUZZ_SCENE_FILE_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "CMemoryReadFile.h"
#include "CResFileManager.h"

//! Hands the bytes to load(file, inPlace) as a ".bdae" file, streamed and
//! then in place, each time from a copy of exactly the input so that any
//! read past it is caught. The cache is emptied after each.
template <class Load>
int fuzzSceneFile(const uint8_t* data, size_t size, Load load)
{
    using namespace vdr;
    static collada::CResFileManager* cache = new (EMH_DEFAULT) collada::CResFileManager(nullptr);
    if (size > (1u << 24))
        return 0;
    for (bool inPlace : {false, true}) {
        c8* copy = new (EMH_DEFAULT) c8[size ? size : 1];
        if (size)
            std::memcpy(copy, data, size);
        io::IReadFile* file = new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(size), "fuzz.bdae", true);
        load(file, inPlace);
        cache->unloadAll();
        file->drop();
    }
    return 0;
}

#endif
