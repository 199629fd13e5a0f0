// Helpers of the GUI drawing tests: a driver base that keeps its textures'
// images and records every 2D draw, marked font images written from ASCII
// art, and an environment over a fresh application folder.
#ifndef QBX_TESTS_GUI_DRAW_SUPPORT_H_INCLUDED
#define QBX_TESTS_GUI_DRAW_SUPPORT_H_INCLUDED

#include <string>
#include <vector>

#include "AppFolder.h"
#include "CFileSystem.h"
#include "CGUIEnvironment.h"
#include "CImage.h"
#include "CNullDriver.h"
#include "LogRecorder.h"

namespace guidraw
{

using namespace vdr;
using namespace vdr::gui;

//! A texture that keeps a copy of the image it was made from.
class ImageTexture : public video::ITexture
{
public:
    ImageTexture(video::IImage* image, const c8* name)
        : ITexture(name), Image(new (EMH_DEFAULT) video::CImage(image->getColorFormat(), image)),
          Size(image->getDimension())
    {}
    ~ImageTexture() override { Image->drop(); }
    void* lock(bool) override { return Image->lock(); }
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
    video::ECOLOR_FORMAT getColorFormat() const override { return Image->getColorFormat(); }
    u32 getPitch() const override { return Image->getPitch(); }
    void regenerateMipMapLevels() override {}

    video::CImage* Image;
    core::dimension2d<s32> Size;
};

//! One draw2DImage call.
struct ImageDraw
{
    const video::ITexture* texture;
    core::position2d<s32> pos;
    core::rect<s32> source;
    const core::rect<s32>* clip;
    video::SColor color;
    bool alpha;
};

//! One draw2DRectangle call; a one-colour fill has four equal colours.
struct RectDraw
{
    core::rect<s32> rect;
    video::SColor ul, ur, ll, lr;
    bool gradient;
    const core::rect<s32>* clip;
};

inline bool operator==(const RectDraw& a, const RectDraw& b)
{
    return a.rect == b.rect && a.ul == b.ul && a.ur == b.ur && a.ll == b.ll && a.lr == b.lr &&
           a.gradient == b.gradient && a.clip == b.clip;
}

inline std::ostream& operator<<(std::ostream& os, const RectDraw& d)
{
    os << "(" << d.rect.UpperLeftCorner.X << ", " << d.rect.UpperLeftCorner.Y << ", " << d.rect.LowerRightCorner.X
       << ", " << d.rect.LowerRightCorner.Y << ")" << std::hex << " " << d.ul.color;
    if (d.gradient)
        os << "/" << d.ur.color << "/" << d.ll.color << "/" << d.lr.color;
    return os << std::dec << (d.clip ? " clipped" : "");
}

inline RectDraw fill(s32 x1, s32 y1, s32 x2, s32 y2, video::SColor c, const core::rect<s32>* clip = nullptr)
{
    return {core::rect<s32>(x1, y1, x2, y2), c, c, c, c, false, clip};
}

inline RectDraw gradient(s32 x1, s32 y1, s32 x2, s32 y2, video::SColor ul, video::SColor ur, video::SColor ll,
                         video::SColor lr, const core::rect<s32>* clip = nullptr)
{
    return {core::rect<s32>(x1, y1, x2, y2), ul, ur, ll, lr, true, clip};
}

//! The driver base with real textures and a record of the 2D draws, the
//! colour-key requests and the mip-map option at each texture load by name.
class RecordingDriver : public video::CNullDriver
{
public:
    explicit RecordingDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<s32>(480, 320)) {}

    using CNullDriver::draw2DImage;
    using CNullDriver::draw2DRectangle;
    using CNullDriver::getTexture;

    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos,
                     const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, video::SColor color,
                     bool useAlphaChannelOfTexture) override
    {
        Images.push_back({texture, destPos, sourceRect, clipRect, color, useAlphaChannelOfTexture});
    }
    void draw2DRectangle(video::SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip) override
    {
        Rects.push_back({pos, color, color, color, color, false, clip});
    }
    void draw2DRectangle(const core::rect<s32>& pos, video::SColor ul, video::SColor ur, video::SColor ll,
                         video::SColor lr, const core::rect<s32>* clip) override
    {
        Rects.push_back({pos, ul, ur, ll, lr, true, clip});
    }
    void makeColorKeyTexture(video::ITexture* texture, core::position2d<s32> pos) const override
    {
        ColorKeyed.push_back({texture, pos});
    }
    video::ITexture* getTexture(const core::stringc& filename) override
    {
        MipmapsAtLoad.push_back(getOption(16));
        return CNullDriver::getTexture(filename);
    }

    std::vector<ImageDraw> Images;
    std::vector<RectDraw> Rects;
    mutable std::vector<std::pair<video::ITexture*, core::position2d<s32>>> ColorKeyed;
    std::vector<bool> MipmapsAtLoad;

protected:
    video::ITexture* createDeviceDependentTexture(video::IImage* surface, const c8* name) override
    {
        return surface ? new (EMH_DEFAULT) ImageTexture(surface, name) : nullptr;
    }
};

//! Marked-image colours (A8R8G8B8).
const u32 UPPER_LEFT = 0xFFFF0000;
const u32 LOWER_RIGHT = 0xFF0000FF;
const u32 BACKGROUND = 0xFFFF00FF;
const u32 INK = 0xFFFFFFFF;
const u32 GREY = 0xFF808080;

//! An image from ASCII art: 'U' upper-left marker, 'L' lower-right marker,
//! '.' background, '#' white ink, 'g' grey ink.
inline video::CImage* artImage(const std::vector<std::string>& art, video::ECOLOR_FORMAT format)
{
    const s32 w = static_cast<s32>(art[0].size()), h = static_cast<s32>(art.size());
    video::CImage* image = new (EMH_DEFAULT) video::CImage(format, core::dimension2d<s32>(w, h));
    for (s32 y = 0; y < h; ++y)
        for (s32 x = 0; x < w; ++x) {
            u32 c = BACKGROUND;
            switch (art[y][x]) {
            case 'U':
                c = UPPER_LEFT;
                break;
            case 'L':
                c = LOWER_RIGHT;
                break;
            case '#':
                c = INK;
                break;
            case 'g':
                c = GREY;
                break;
            default:
                break;
            }
            image->setPixel(x, y, video::SColor(c));
        }
    return image;
}

//! An environment (with its built-in font and default skin) over the real
//! file system of a fresh application folder and a recording driver.
class GuiDrawTest : public AppFolder
{
protected:
    void SetUp() override
    {
        AppFolder::SetUp();
        fs = new (EMH_DEFAULT) io::CFileSystem();
        driver = new (EMH_DEFAULT) RecordingDriver(fs);
        env = new (EMH_DEFAULT) CGUIEnvironment(fs, driver, nullptr);
    }
    void TearDown() override
    {
        env->drop();
        driver->drop();
        fs->drop();
        AppFolder::TearDown();
    }

    //! Writes the art as a PNG file of the application folder.
    void writeArt(const std::string& name, const std::vector<std::string>& art,
                  video::ECOLOR_FORMAT format = video::ECF_A8R8G8B8)
    {
        video::CImage* image = artImage(art, format);
        ASSERT_TRUE(driver->writeImageToFile(image, name.c_str()));
        image->drop();
    }

    io::CFileSystem* fs = nullptr;
    RecordingDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    vdrtest::LogRecorder logs;
};

} // namespace guidraw

#endif
