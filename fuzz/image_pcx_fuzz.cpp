// The PCX image loader on arbitrary bytes.
#include "CImageLoaderPCX.h"
#include "image_loader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(vdr::video::createImageLoaderPCX, data, size);
}
