// Helpers of the pixel tests of the GL driver: the device the game creates,
// frames read back from GL, and comparisons with reference images under
// tests/data/gles/. A frame that does not match is written as a PNG next to
// the test log (build folder, Testing/Temporary); with QBX_WRITE_REFERENCES=1
// the frames are written as the new references instead.
#ifndef QBX_TESTS_GLES_PIXEL_SUPPORT_H_INCLUDED
#define QBX_TESTS_GLES_PIXEL_SUPPORT_H_INCLUDED

#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "COpenGLESDriver.h"
#include "OwnProcess.h"
#include "vdrDevice.h"

namespace glpix
{

using namespace vdr;

//! The device as the game creates it: driver type 3, 320 by 480, 16 bits.
inline VideruroDevice* gameDevice()
{
    return createDevice(video::EDT_OGLES, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
}

//! A frame read back from GL, top row first, RGBA.
struct Frame
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;

    const unsigned char* at(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
};

//! Reads the back buffer (before endScene: after the swap it is undefined).
inline Frame readFrame(int width = 320, int height = 480)
{
    Frame f;
    f.Width = width;
    f.Height = height;
    std::vector<unsigned char> gl(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    f.Rgba.resize(gl.size());
    for (int y = 0; y < height; ++y)
        std::copy(gl.begin() + static_cast<long>(height - 1 - y) * width * 4,
                  gl.begin() + static_cast<long>(height - y) * width * 4,
                  f.Rgba.begin() + static_cast<long>(y) * width * 4);
    return f;
}

//! The colour of GL pixel (x, y), y counted from the bottom.
inline std::vector<int> glPixel(const Frame& f, int x, int y)
{
    const unsigned char* p = f.at(x, f.Height - 1 - y);
    return {p[0], p[1], p[2]};
}

inline bool writePng(const std::string& path, const Frame& f)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(f.Width);
    image.height = static_cast<png_uint_32>(f.Height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, f.Rgba.data(), 0, nullptr) != 0;
}

inline bool readPng(const std::string& path, Frame& f)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    f.Rgba.resize(PNG_IMAGE_SIZE(image));
    f.Width = static_cast<int>(image.width);
    f.Height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, f.Rgba.data(), 0, nullptr) != 0;
}

//! Where a frame that failed its comparison is written.
inline std::string failurePath(const std::string& name)
{
    const std::string dir = std::string(QBX_BINARY_DIR) + "/Testing";
    mkdir(dir.c_str(), 0755);
    mkdir((dir + "/Temporary").c_str(), 0755);
    return dir + "/Temporary/" + name + ".png";
}

//! Compares the frame with the reference tests/data/<folder>/<name>.png: every
//! channel of at least 99.5 % of the pixels within the tolerance, none off by
//! more than four times it (edges may fall on other pixels under another
//! rasteriser, colours may round differently).
inline void expectMatchesReference(const Frame& frame, const std::string& name, int tolerance = 12,
                                   const std::string& folder = "gles")
{
    const std::string reference = std::string(QBX_TEST_DATA_DIR) + "/" + folder + "/" + name + ".png";
    const char* write = std::getenv("QBX_WRITE_REFERENCES");
    if (write && std::string(write) == "1") {
        ASSERT_TRUE(writePng(reference, frame)) << reference;
        return;
    }
    Frame ref;
    ASSERT_TRUE(readPng(reference, ref)) << "no reference " << reference;
    ASSERT_EQ(ref.Width, frame.Width);
    ASSERT_EQ(ref.Height, frame.Height);
    size_t off = 0, far = 0;
    for (size_t i = 0; i < ref.Rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(ref.Rgba[i + c]) - int(frame.Rgba[i + c])));
        off += worst > tolerance;
        far += worst > 4 * tolerance;
    }
    const size_t pixels = ref.Rgba.size() / 4;
    const bool ok = off * 200 <= pixels && far * 1000 <= pixels;
    if (!ok)
        writePng(failurePath(name), frame);
    EXPECT_TRUE(ok) << off << " of " << pixels << " pixels differ from " << reference << " (" << far
                    << " by far); the frame is in " << failurePath(name);
}

} // namespace glpix

#endif
