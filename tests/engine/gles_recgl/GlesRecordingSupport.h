// Helpers of the call-level driver tests: a driver over the recording GL and
// a small replay of the recorded calls into the state they leave in GL.
#ifndef QBX_TESTS_GLES_RECORDING_SUPPORT_H_INCLUDED
#define QBX_TESTS_GLES_RECORDING_SUPPORT_H_INCLUDED

#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <map>

#include "../driver/DriverTestSupport.h"
#include "COpenGLESDriver.h"
#include "RecordingGL.h"

namespace glrec
{

using namespace vdr;

inline SVideruroCreationParameters driverParameters()
{
    SVideruroCreationParameters p{};
    p.DriverType = video::EDT_OGLES;
    p.WindowSize = core::dimension2d<s32>(320, 480);
    p.Bits = 16;
    p.ZBufferBits = 16;
    return p;
}

//! A fresh recording GL (with the answers the test set before) and a driver
//! created over it, dropped at the end.
struct RecDriver
{
    RecDriver()
        : Driver(static_cast<video::COpenGLESDriver*>(video::createOpenGLDriver(driverParameters(), nullptr, nullptr)))
    {}
    ~RecDriver()
    {
        if (Driver)
            Driver->drop();
    }
    video::COpenGLESDriver* operator->() const { return Driver; }

    video::COpenGLESDriver* Driver;
};

//! The GL state that the recorded calls leave, replayed from the start.
struct ReplayedState
{
    std::map<unsigned, std::map<unsigned, double>> TexEnv; // unit -> pname -> value
    std::map<unsigned, bool> Enabled;
    unsigned ActiveUnit = 0;
    double BlendSrc = GL_ONE, BlendDst = GL_ZERO;
    double AlphaFunc = GL_ALWAYS, AlphaRef = 0;

    ReplayedState()
    {
        // GL's defaults, which the driver's cache starts from and never sends.
        for (unsigned unit = 0; unit < 4; ++unit) {
            std::map<unsigned, double>& e = TexEnv[unit];
            e[GL_TEXTURE_ENV_MODE] = e[GL_COMBINE_RGB] = e[GL_COMBINE_ALPHA] = GL_MODULATE;
            e[GL_SRC0_RGB] = e[GL_SRC0_ALPHA] = GL_TEXTURE;
            e[GL_SRC1_RGB] = e[GL_SRC1_ALPHA] = GL_PREVIOUS;
            e[GL_SRC2_RGB] = e[GL_SRC2_ALPHA] = GL_CONSTANT;
            e[GL_OPERAND0_RGB] = e[GL_OPERAND1_RGB] = GL_SRC_COLOR;
            e[GL_OPERAND0_ALPHA] = e[GL_OPERAND1_ALPHA] = e[GL_OPERAND2_RGB] = e[GL_OPERAND2_ALPHA] = GL_SRC_ALPHA;
            e[GL_RGB_SCALE] = e[GL_ALPHA_SCALE] = 1.0;
        }
        for (const recgl::Call& c : recgl::calls()) {
            if (c.name == "glActiveTexture")
                ActiveUnit = static_cast<unsigned>(c.arg(0)) - GL_TEXTURE0;
            else if (c.name == "glTexEnvi" || c.name == "glTexEnvf")
                TexEnv[ActiveUnit][static_cast<unsigned>(c.arg(1))] = c.arg(2);
            else if (c.name == "glEnable" || c.name == "glDisable")
                Enabled[static_cast<unsigned>(c.arg(0))] = c.name == "glEnable";
            else if (c.name == "glBlendFunc") {
                BlendSrc = c.arg(0);
                BlendDst = c.arg(1);
            } else if (c.name == "glAlphaFunc") {
                AlphaFunc = c.arg(0);
                AlphaRef = c.arg(1);
            }
        }
    }
    double env(unsigned unit, unsigned pname) const
    {
        const auto u = TexEnv.find(unit);
        if (u == TexEnv.end())
            return -1;
        const auto p = u->second.find(pname);
        return p == u->second.end() ? -1 : p->second;
    }
    bool on(unsigned cap) const
    {
        const auto it = Enabled.find(cap);
        return it != Enabled.end() && it->second;
    }
};

//! A material of the type with a texture on layers 0 and 1.
inline video::SMaterial materialOfType(s32 type, video::ITexture* texture = nullptr, f32 param1 = 0.f)
{
    video::SMaterial m;
    m.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(type));
    m.setTexture(0, texture);
    m.setTexture(1, texture);
    m.setParam1(param1);
    return m;
}

//! Sets the material and applies it as the next 3D draw would.
inline void apply(video::CCommonGLDriver* driver, const video::SMaterial& m)
{
    driver->setMaterial(m);
    driver->setRenderStates3DMode();
}

} // namespace glrec

#endif
