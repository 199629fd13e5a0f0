// The HUD's sheet (slot 0, "font_med") made of one plain 40 x 40 frame at the
// origin for every animation, over a white 2 x 2 picture, in a test
// application folder; a recording driver on a test device measures its
// frames, so buttons and gauges hit-test at (0, 0)-(40, 40).
#ifndef QBX_TESTS_HUD_SHEET_FIXTURE_H_INCLUDED
#define QBX_TESTS_HUD_SHEET_FIXTURE_H_INCLUDED

#include <vector>

// First: its engine names must not meet the game's event receiver.
#include "../../engine/driver/DriverTestSupport.h"

#include "app/Application.h"
#include "CFileSystem.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "TestAppFolder.h"
#include "TestDevice.h"

class HudSheet
{
public:
    static std::vector<uint8_t> Sheet()
    {
        qbxdata::SpriteSheet s;
        s.images.push_back(qbxdata::SpriteImage{});
        s.modules = {{0, 0, 0, 0, 40, 40}};
        s.frames.push_back({"", 0, 40, 0, 40, {{0, 0, 0, 0}}});
        for (int a = 0; a < 441; ++a)
            s.anims.push_back({"", {{0, 3, 0, 0, 0}}});
        std::string error;
        return qbxdata::bspriteBytes(s, error);
    }

    //! Writes the sheet and its picture and installs the device; false when
    //! the folder could not be made.
    bool Install(Application* app)
    {
        if (!folder.ok())
            return false;
        folder.write("font_med.bsprite", Sheet());
        // An uncompressed 32-bit TGA, opaque white.
        std::vector<unsigned char> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
        tga.resize(tga.size() + 16, 0xFF);
        folder.write("font_med.tga", tga);
        device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
        fs = vdr::io::createFileSystem();
        device->install(new drvtest::RecordingDriver(fs));
        app->m_device = device;
        return true;
    }

    void Remove(Application* app)
    {
        app->m_device = nullptr;
        if (device)
            device->drop();
        if (fs)
            fs->drop();
        device = nullptr;
        fs = nullptr;
    }

    TestAppFolder folder;
    vdrtest::TestDevice* device = nullptr;
    vdr::io::IFileSystem* fs = nullptr;
};

#endif
