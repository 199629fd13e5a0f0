// Drawing a frame of the match in software costs more than playing it: a run
// that only keeps its named frames spares the rasteriser every other one. The
// game's viewport calls are wrapped at link time, so the viewport it asked for
// comes back as it was whenever a frame is drawn in full.
#include "DriveRaster.h"

#include "data/GameReads.h"
#include "lib/toolcli/CommandLine.h"
#include "menulayer/AbstractMenu.h"
#include "IImage.h"
#include "IVideoDriver.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

namespace
{

struct Viewport
{
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
    bool known = false;
};

//! The viewport the game asked for last.
Viewport g_asked;
//! The frame under way goes into one pixel.
bool g_onePixel = false;

void apply()
{
    if (g_onePixel)
        __real_glViewport(0, 0, 1, 1);
    else if (g_asked.known)
        __real_glViewport(g_asked.x, g_asked.y, g_asked.width, g_asked.height);
}

} // namespace

extern "C" void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    g_asked.x = x;
    g_asked.y = y;
    g_asked.width = width;
    g_asked.height = height;
    g_asked.known = true;
    apply();
}

bool DrawOnlyShots()
{
    static const bool shots = [] {
        const char* v = std::getenv("QBXDRIVE_DRAW");
        return v && std::strcmp(v, "shots") == 0;
    }();
    return shots;
}

void RasteriseFrame(bool full)
{
    if (g_onePixel == !full)
        return;
    if (!g_asked.known) {
        // No viewport asked for yet: the context's own is the one to come back to.
        GLint v[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, v);
        g_asked.x = v[0];
        g_asked.y = v[1];
        g_asked.width = v[2];
        g_asked.height = v[3];
        g_asked.known = true;
    }
    g_onePixel = !full;
    apply();
}

bool FramePathFree(const std::string& path)
{
    const std::string read = GameReadsFile(path.c_str());
    const std::string error = read.empty() ? cli::readByRun(path) : "";
    if (read.empty() && error.empty())
        return true;
    if (!read.empty())
        std::fprintf(stderr, "qbxdrive: cannot write %s: it is %s, which the run reads (the frame is not written)\n",
                     path.c_str(), read.c_str());
    else
        std::fprintf(stderr, "qbxdrive: %s\n", error.c_str());
    return false;
}

bool WriteShownFrame(const std::string& path)
{
    if (!FramePathFree(path))
        return false;
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    vdr::video::IImage* image = driver ? driver->createScreenShot() : nullptr;
    const bool ok = image && driver->writeImageToFile(image, path.c_str());
    if (image)
        image->drop();
    return ok;
}

uint64_t ShownFrameHash()
{
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    vdr::video::IImage* image = driver ? driver->createScreenShot() : nullptr;
    if (!image)
        return 0;
    // FNV-1a over the rows as the image holds them.
    uint64_t h = 1469598103934665603ull;
    const auto* bytes = static_cast<const unsigned char*>(image->lock());
    const size_t size = bytes ? static_cast<size_t>(image->getImageDataSizeInBytes()) : 0;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    image->unlock();
    image->drop();
    return h;
}

std::vector<uint32_t> ShownFramePixels(int& width, int& height)
{
    std::vector<uint32_t> pixels;
    width = height = 0;
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    vdr::video::IImage* image = driver ? driver->createScreenShot() : nullptr;
    if (!image)
        return pixels;
    width = image->getDimension().Width;
    height = image->getDimension().Height;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(image->getPixel(static_cast<vdr::u32>(x), static_cast<vdr::u32>(y)).color);
    image->drop();
    return pixels;
}
