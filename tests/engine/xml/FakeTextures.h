#ifndef QBX_TESTS_FAKE_TEXTURES_H_INCLUDED
#define QBX_TESTS_FAKE_TEXTURES_H_INCLUDED

#include <map>
#include <string>

#include "CNullDriver.h"
#include "ITexture.h"

namespace xmltest
{

using namespace vdr;

//! A texture that is only a name.
class FakeTexture : public video::ITexture
{
public:
    explicit FakeTexture(const c8* name) : ITexture(name) {}
    void* lock(bool) override { return nullptr; }
    void unlock() override {}
    const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
    const core::dimension2d<s32>& getSize() const override { return Size; }
    video::E_DRIVER_TYPE getDriverType() const override { return video::E_DRIVER_TYPE(0); }
    video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
    u32 getPitch() const override { return 0; }
    void regenerateMipMapLevels() override {}

private:
    core::dimension2d<s32> Size;
};

//! A driver whose texture cache knows the textures added to it, by their
//! lower-cased names, and loads nothing else.
class FakeDriver : public video::CNullDriver
{
public:
    FakeDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    ~FakeDriver() override
    {
        for (auto& t : Cache)
            t.second->drop();
    }

    //! Adds a texture to the cache and returns it (borrowed).
    FakeTexture* add(const c8* name)
    {
        FakeTexture* t = new (EMH_DEFAULT) FakeTexture(name);
        Cache[t->getName().c_str()] = t;
        return t;
    }

    using CNullDriver::getTexture;
    video::ITexture* getTexture(const c8* filename) override
    {
        ++Requests;
        core::stringc key(filename);
        key.make_lower();
        auto it = Cache.find(key.c_str());
        return it == Cache.end() ? nullptr : it->second;
    }

    std::map<std::string, FakeTexture*> Cache;
    int Requests = 0;
};

} // namespace xmltest

#endif
