#ifndef QBX_TEST_FAKE_TEXTURE_H_INCLUDED
#define QBX_TEST_FAKE_TEXTURE_H_INCLUDED

#include "ITexture.h"

namespace vdrtest
{

//! A texture of a fake driver: a name and the size of its picture, no pixels.
struct FakeTexture : public vdr::video::ITexture
{
    FakeTexture(const vdr::c8* name, const vdr::core::dimension2d<vdr::s32>& size) : ITexture(name), Size(size) {}
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const vdr::core::dimension2d<vdr::s32>& getOriginalSize() const override { return Size; }
    const vdr::core::dimension2d<vdr::s32>& getSize() const override { return Size; }
    vdr::video::E_DRIVER_TYPE getDriverType() const override { return vdr::video::EDT_NULL; }
    vdr::video::ECOLOR_FORMAT getColorFormat() const override { return vdr::video::ECF_A8R8G8B8; }
    vdr::u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}
    vdr::core::dimension2d<vdr::s32> Size;
};

} // namespace vdrtest

#endif
