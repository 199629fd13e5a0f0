// The PSD image loader on arbitrary bytes.
#include "CImageLoaderPSD.h"
#include "image_loader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzImageLoader(vdr::video::createImageLoaderPSD, data, size);
}
