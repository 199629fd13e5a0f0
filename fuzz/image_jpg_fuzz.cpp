// The JPG image loader on arbitrary bytes.
#include "CImageLoaderJPG.h"
#include "image_loader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(vdr::video::createImageLoaderJPG, data, size);
}
