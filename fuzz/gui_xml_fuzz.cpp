// GUI files from untrusted bytes, loaded into a fresh GUI environment as
// loadGUI reads them, then drawn, given a few pointer and key events, drawn
// again and saved. Every draw reaches a driver that records the rectangles
// and glyph runs; a drawn image always names a texture.
// Seeds: GUI files saved from the environment (UTF-32) and the same in
// UTF-8, and small hand-written documents with bad counts and nesting.
#include <cstddef>
#include <cstdint>

#include "CFileSystem.h"
#include "CGUIEnvironment.h"
#include "CNullDriver.h"
#include "GuiTestSupport.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "support/FuzzAppFolder.h"

using namespace vdr;
using guitest::mouse;

namespace
{

//! Counts what the GUI draws.
class RecordingDriver : public video::CNullDriver
{
public:
    explicit RecordingDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<s32>(480, 320)) {}

    using CNullDriver::draw2DImage;
    using CNullDriver::draw2DRectangle;
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, video::SColor, bool) override
    {
        fuzzCheck(texture != nullptr);
        ++Images;
    }
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>&,
                     const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices, s32,
                     const core::rect<s32>*, video::SColor, bool) override
    {
        fuzzCheck(texture != nullptr);
        for (u32 i = 0; i < indices.size(); ++i)
            fuzzCheck(static_cast<u32>(indices[i]) < sourceRects.size());
        ++Images;
    }
    void draw2DImage(const video::ITexture* texture, const core::rect<s32>&, const core::rect<s32>&,
                     const core::rect<s32>*, const video::SColor* const, bool) override
    {
        fuzzCheck(texture != nullptr);
        ++Images;
    }
    void draw2DRectangle(video::SColor, const core::rect<s32>&, const core::rect<s32>*) override { ++Rects; }
    void draw2DRectangle(const core::rect<s32>&, video::SColor, video::SColor, video::SColor, video::SColor,
                         const core::rect<s32>*) override
    {
        ++Rects;
    }

    u64 Images = 0;
    u64 Rects = 0;
};

//! The file system, kept in the working folder: a file-open dialog that a
//! file makes, clicked, must not move the whole run elsewhere.
class FixedFolderFileSystem : public io::CFileSystem
{
public:
    bool changeWorkingDirectoryTo(const c8*) override { return false; }
};

//! A file that takes every byte and keeps only the count.
class CountingWriteFile : public io::IWriteFile
{
public:
    s32 write(const void*, u32 sizeToWrite) override
    {
        Size += sizeToWrite;
        return static_cast<s32>(sizeToWrite);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return static_cast<s32>(Size); }
    const c8* getFileName() const override { return "saved.xml"; }
    u64 Size = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static io::IFileSystem* fs = new (EMH_DEFAULT) FixedFolderFileSystem();
    static RecordingDriver* driver = new (EMH_DEFAULT) RecordingDriver(fs);
    if (size > (1u << 20))
        return 0;

    gui::CGUIEnvironment* env = new (EMH_DEFAULT) gui::CGUIEnvironment(fs, driver, nullptr);
    static const u8 empty = 0;
    io::IReadFile* file = io::createMemoryReadFile(size ? data : &empty, static_cast<s32>(size), "fuzz.xml", false);
    env->loadGUI(file, nullptr);
    file->drop();

    env->drawAll();
    // A click, a drag and some typing on whatever the file made.
    for (const core::position2d<s32> p : {core::position2d<s32>(50, 50), core::position2d<s32>(240, 160)}) {
        env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, p.X, p.Y));
        env->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, p.X, p.Y));
        env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, p.X + 7, p.Y + 5));
        env->postEventFromUser(mouse(EMIE_LMOUSE_LEFT_UP, p.X + 7, p.Y + 5));
    }
    env->postEventFromUser(guitest::typed(L'a', guitest::K_A));
    env->postEventFromUser(guitest::key(guitest::K_BACK));
    env->postEventFromUser(guitest::key(guitest::K_RETURN));
    env->drawAll();

    CountingWriteFile* out = new (EMH_DEFAULT) CountingWriteFile();
    fuzzCheck(env->saveGUI(out, nullptr));
    out->drop();

    env->drop();
    driver->removeAllTextures();
    return 0;
}
