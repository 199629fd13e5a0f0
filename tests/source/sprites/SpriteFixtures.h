// Sprite sheets shared by the sprite suites, written with the data tool.
#ifndef QBX_TESTS_SPRITE_FIXTURES_H_INCLUDED
#define QBX_TESTS_SPRITE_FIXTURES_H_INCLUDED

#include <string>
#include <vector>

#include "lib/qbxdata_writer/SheetWriter.h"

namespace spritefx
{

//! Modules 0 (10x10 at 0,0), 1 (20x5 at 10,0), 2 (a marker), 3 (100x30 at
//! 0,10); frame 0 "Walk" = module 0 at (2,3) and module 1 at (5,6) mirrored
//! horizontally (flag bit 0), with a marker at (7,8); frame 1 = frame 0 at
//! (1,1); frame 2 "Wide" = module 3, 100x30; animation 0 "run" of frames 0,
//! 1, 0 lasting 3, 2 and 5 ticks; animation 1 "none" without frames;
//! animation 2 of frame 2 with offset (4, -2) and x negated.
inline qbxdata::SpriteSheet sheet()
{
    qbxdata::SpriteSheet s;
    qbxdata::SpriteImage im;
    im.width = 4;
    im.palette = {0xFF112233u, 0x80445566u};
    im.pixels = {0, 1, 0, 1, 1, 1, 0, 0};
    s.images.push_back(im);
    s.modules = {{0, 0, 0, 0, 10, 10}, {0, 0, 10, 0, 20, 5}, {5, 0, 0, 0, 1, 1}, {0, 0, 0, 10, 100, 30}};
    s.frames.push_back({"Walk", 0, 30, 0, 20, {{0, 2, 3, 0}, {1, 5, 6, 1}, {2, 7, 8, 0}}});
    s.frames.push_back({"Nested", 0, 30, 0, 20, {{0, 1, 1, 8}}});
    s.frames.push_back({"Wide", 0, 100, 0, 30, {{3, 0, 0, 0}}});
    s.anims.push_back({"run", {{0, 3, 0, 0, 0}, {1, 2, 0, 0, 0}, {0, 5, 0, 0, 0}}});
    s.anims.push_back({"none", {}});
    s.anims.push_back({"wide", {{2, 4, 4, -2, 0x10}}});
    return s;
}

inline std::vector<uint8_t> bytes(const qbxdata::SpriteSheet& s = sheet())
{
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

} // namespace spritefx

#endif
