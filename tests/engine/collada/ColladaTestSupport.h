#ifndef QBX_COLLADA_TEST_SUPPORT_H_INCLUDED
#define QBX_COLLADA_TEST_SUPPORT_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppFolder.h"
#include "lib/bdaewriter/Bdae.h"
#include "CColladaDatabase.h"
#include "CNullDriver.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"
#include "FakeTexture.h"
#include "IImage.h"
#include "ITexture.h"
#include "TestDevice.h"
#include "vdrDevice.h"

namespace collada_test
{

using namespace vdr;

using vdrtest::FakeTexture;

//! The driver base with its real texture cache, whose textures are made from
//! the decoded pictures without a GPU. It notes every texture request.
struct FakeDriver : public video::CNullDriver
{
    explicit FakeDriver(io::IFileSystem* fs) : CNullDriver(fs, core::dimension2d<s32>(320, 480)) {}

    video::ITexture* createDeviceDependentTexture(video::IImage* image, const c8* name) override
    {
        return new (EMH_DEFAULT) FakeTexture(name, image->getDimension());
    }

    using CNullDriver::getTexture;
    video::ITexture* getTexture(const c8* name) override
    {
        Requests.push_back(name ? name : "");
        return CNullDriver::getTexture(name);
    }
    video::ITexture* getTexture(io::IReadFile* file, bool flag) override
    {
        Requests.push_back(std::string("file:") + (file ? file->getFileName() : ""));
        return CNullDriver::getTexture(file, flag);
    }

    video::ITexture* find(const std::string& name) { return findTexture(name.c_str()); }

    std::vector<std::string> Requests;
};

//! Keeps every log line of the device, with its level, and absorbs it.
struct LogLines : public IEventReceiver
{
    bool OnEvent(const SEvent& e) override
    {
        if (e.EventType != EET_LOG_TEXT_EVENT)
            return false;
        lines.push_back(e.LogEvent.Text);
        levels.push_back(e.LogEvent.Level);
        return true;
    }
    bool has(const std::string& text) const
    {
        for (const std::string& l : lines)
            if (l == text)
                return true;
        return false;
    }
    void clear()
    {
        lines.clear();
        levels.clear();
    }
    std::vector<std::string> lines;
    std::vector<ELOG_LEVEL> levels;
};

//! The image a description gives; fails the test on a description error.
inline bdae::BuiltImage buildImage(const std::string& description, bdae::Fault fault = bdae::Fault::None)
{
    bdae::BuiltImage image;
    std::string error;
    EXPECT_TRUE(bdae::write(description, image, error)) << error;
    EXPECT_TRUE(bdae::applyFault(image, fault)) << bdae::faultName(fault);
    return image;
}

//! A test device with the fake driver.
struct TestDevice : public vdrtest::TestDevice
{
    explicit TestDevice(IEventReceiver* receiver) : vdrtest::TestDevice(vdrtest::testDeviceParams(receiver))
    {
        Driver = new (EMH_DEFAULT) FakeDriver(FileSystem);
        install(Driver);
    }

    FakeDriver* Driver;
};

//! A fresh application folder, a device over it with the fake driver, and
//! helpers to put scene files and pictures into the folder.
class SceneFileTest : public AppFolder
{
protected:
    void SetUp() override
    {
        AppFolder::SetUp();
        savedBehavior = collada::CColladaDatabase::VersionCheckBehavior;
        device = new (EMH_DEFAULT) TestDevice(&log);
        log.clear();
    }

    void TearDown() override
    {
        device->drop();
        collada::CColladaDatabase::VersionCheckBehavior = savedBehavior;
        AppFolder::TearDown();
    }

    collada::CResFileManager* cache() const { return device->cache(); }
    FakeDriver* driver() const { return device->Driver; }

    void writeScene(const std::string& name, const std::string& description)
    {
        app->write(name, buildImage(description).bytes);
    }

    //! A picture made by ImageMagick in the application folder.
    void makePicture(const std::string& name, int w = 4, int h = 2)
    {
        const std::string command = "convert -size " + std::to_string(w) + "x" + std::to_string(h) + " xc:red PNG32:'" +
                                    app->path(name) + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    LogLines log;
    TestDevice* device = nullptr;
    s32 savedBehavior = 0;
};

//! A memory file over a copy of the bytes, which it owns: a loaded image may
//! be relocated inside it.
inline io::IReadFile* memoryFile(const std::vector<uint8_t>& bytes, const char* name)
{
    c8* copy = new (EMH_DEFAULT) c8[bytes.size() ? bytes.size() : 1];
    std::memcpy(copy, bytes.data(), bytes.size());
    return new (EMH_DEFAULT) io::CMemoryReadFile(copy, static_cast<s32>(bytes.size()), name, true);
}

//! A small scene with one record of most kinds.
extern const char* const SmallScene;

} // namespace collada_test

#endif
