// Shared body of the image loader fuzz targets: the content test, then a
// load, then a walk over every pixel of the image the loader returns.
#ifndef QBX_FUZZ_IMAGE_LOADER_FUZZ_H_INCLUDED
#define QBX_FUZZ_IMAGE_LOADER_FUZZ_H_INCLUDED

#include <cstddef>
#include <cstdint>

#include "IImageLoader.h"
#include "IReadFile.h"

inline int fuzzImageLoader(vdr::video::IImageLoader* (*create)(), const uint8_t* data, size_t size)
{
    using namespace vdr;
    static video::IImageLoader* loader = create();
    if (size > 0x1000000)
        return 0;
    static const uint8_t empty = 0;
    io::IReadFile* file = io::createMemoryReadFile(size ? data : &empty, static_cast<s32>(size), "fuzz", false);
    loader->isALoadableFileFormat(file);
    file->seek(0);
    video::IImage* image = loader->loadImage(file);
    if (image) {
        // Every byte of the buffer must be there.
        const uint8_t* pixels = static_cast<const uint8_t*>(image->lock());
        volatile uint32_t sum = 0;
        for (u32 i = 0; pixels && i < image->getImageDataSizeInBytes(); ++i)
            sum = sum + pixels[i];
        image->unlock();
        image->drop();
    }
    file->drop();
    return 0;
}

#endif
