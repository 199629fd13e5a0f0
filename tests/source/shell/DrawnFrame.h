// A frame qbxdrive saved, looked at the way the walks' tests look at one that
// has no reference picture: read back whole, the portrait window's size, and
// more than one colour.
#ifndef QBX_DRAWN_FRAME_H_INCLUDED
#define QBX_DRAWN_FRAME_H_INCLUDED

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "../../engine/gles/GlesPixelSupport.h"

inline void expectDrawnFrame(const std::string& path)
{
    glpix::Frame frame;
    ASSERT_TRUE(glpix::readPng(path, frame)) << path;
    EXPECT_EQ(frame.Width, 320);
    EXPECT_EQ(frame.Height, 480);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < frame.Rgba.size() && colours.size() < 2; i += 4)
        colours.insert(static_cast<uint32_t>(frame.Rgba[i] << 16 | frame.Rgba[i + 1] << 8 | frame.Rgba[i + 2]));
    EXPECT_EQ(colours.size(), 2u) << "one colour only";
}

#endif
