// The BMP image loader on arbitrary bytes.
#include "CImageLoaderBMP.h"
#include "image_loader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(vdr::video::createImageLoaderBMP, data, size);
}
