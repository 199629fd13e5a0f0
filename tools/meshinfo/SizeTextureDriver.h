#ifndef QBX_TOOLS_SIZE_TEXTURE_DRIVER_H_INCLUDED
#define QBX_TOOLS_SIZE_TEXTURE_DRIVER_H_INCLUDED

// A null driver whose textures only know their image's size and format:
// enough for mesh loaders that need their textures to exist, without a
// window. Used by meshinfo and the mesh fuzz targets.

#include "video/CNullDriver.h"
#include "IImage.h"
#include "ITexture.h"

namespace meshinfo
{

class SizeTexture : public vdr::video::ITexture
{
public:
    SizeTexture(vdr::video::IImage* image, const vdr::c8* name)
        : ITexture(name), Size(image->getDimension()), Format(image->getColorFormat())
    {}
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const vdr::core::dimension2d<vdr::s32>& getOriginalSize() const override { return Size; }
    const vdr::core::dimension2d<vdr::s32>& getSize() const override { return Size; }
    vdr::video::E_DRIVER_TYPE getDriverType() const override { return vdr::video::EDT_NULL; }
    vdr::video::ECOLOR_FORMAT getColorFormat() const override { return Format; }
    vdr::u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

private:
    vdr::core::dimension2d<vdr::s32> Size;
    vdr::video::ECOLOR_FORMAT Format;
};

class SizeTextureDriver : public vdr::video::CNullDriver
{
public:
    explicit SizeTextureDriver(vdr::io::IFileSystem* fs) : CNullDriver(fs, vdr::core::dimension2d<vdr::s32>(320, 480))
    {}
    vdr::video::ITexture* createDeviceDependentTexture(vdr::video::IImage* image, const vdr::c8* name) override
    {
        return new (vdr::EMH_DEFAULT) SizeTexture(image, name);
    }
};

} // namespace meshinfo

#endif
