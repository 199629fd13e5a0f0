// Helpers of the video tests: memory files, a log recorder and pixel access.
#ifndef QBX_TESTS_IMAGE_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_IMAGE_TEST_SUPPORT_H_INCLUDED

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CImage.h"
#include "CLogger.h"
#include "IEventReceiver.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "LogRecorder.h"
#include "os.h"

namespace imgtest
{

using namespace vdr;
using Bytes = std::vector<uint8_t>;

//! Drops an engine object when its smart pointer goes.
struct Dropper
{
    void operator()(IReferenceCounted* o) const
    {
        if (o)
            o->drop();
    }
};
using ImagePtr = std::unique_ptr<video::IImage, Dropper>;
using LoaderPtr = std::unique_ptr<video::IImageLoader, Dropper>;
using WriterPtr = std::unique_ptr<video::IImageWriter, Dropper>;

//! A write file that collects the bytes; it accepts at most Limit bytes in
//! all, to provoke short writes.
class MemoryWriteFile : public io::IWriteFile
{
public:
    explicit MemoryWriteFile(size_t limit = SIZE_MAX) : Limit(limit) {}
    s32 write(const void* buffer, u32 size) override
    {
        size_t n = size;
        if (Data.size() + n > Limit)
            n = Limit > Data.size() ? Limit - Data.size() : 0;
        Data.insert(Data.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + n);
        return static_cast<s32>(n);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return static_cast<s32>(Data.size()); }
    const c8* getFileName() const override { return "memory"; }

    Bytes Data;
    size_t Limit;
};

using vdrtest::LogRecorder;

//! Loads bytes through a loader; the image carries one reference for the caller.
inline video::IImage* loadBytes(video::IImageLoader* loader, const Bytes& bytes, const char* name = "test")
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
    video::IImage* image = loader->loadImage(file);
    file->drop();
    return image;
}

//! The same, owned.
inline ImagePtr load(video::IImageLoader* loader, const Bytes& bytes)
{
    return ImagePtr(loadBytes(loader, bytes));
}

inline Bytes writeBytes(video::IImageWriter* writer, video::IImage* image, u32 param = 0, bool* ok = nullptr)
{
    MemoryWriteFile file;
    const bool result = writer->writeImage(&file, image, param);
    if (ok)
        *ok = result;
    return file.Data;
}

//! Memory bytes of the image's pixel (x, y).
inline const uint8_t* pixelBytes(video::IImage* image, u32 x, u32 y)
{
    return static_cast<const uint8_t*>(image->lock()) + y * image->getPitch() + x * image->getBytesPerPixel();
}

inline uint32_t word32(video::IImage* image, u32 x, u32 y)
{
    uint32_t w;
    std::memcpy(&w, pixelBytes(image, x, y), 4);
    return w;
}

inline uint16_t word16(video::IImage* image, u32 x, u32 y)
{
    uint16_t w;
    std::memcpy(&w, pixelBytes(image, x, y), 2);
    return w;
}

inline void put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(Bytes& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline void putBE16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

inline void putBE32(Bytes& b, uint32_t v)
{
    putBE16(b, v >> 16);
    putBE16(b, v & 0xFFFF);
}

inline Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

} // namespace imgtest

#endif
