// The PNG image loader on arbitrary bytes.
#include "CImageLoaderPNG.h"
#include "image_loader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(vdr::video::createImageLoaderPNG, data, size);
}
