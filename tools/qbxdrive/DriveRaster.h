// QBXDRIVE_DRAW=shots: the frames nobody looks at are not rasterised.
#ifndef QBX_DRIVE_RASTER_H_INCLUDED
#define QBX_DRIVE_RASTER_H_INCLUDED

//! True when QBXDRIVE_DRAW is "shots": only the frames written as named
//! frames are drawn in full.
bool DrawOnlyShots();

//! Whether the frame about to be drawn is rasterised in full. A frame that is
//! not goes through every call of the game's drawing, state for state, but
//! the GL viewport is one pixel, so the software rasteriser fills nothing
//! else; the game never reads its pixels back but for a written frame.
void RasteriseFrame(bool full);

#include <string>

//! Whether a frame may be written at path: false, said on standard error,
//! when the file there is one the run reads (the program, a file of the data
//! folder, or one it has read). Every named frame is asked first.
bool FramePathFree(const std::string& path);

//! Writes the frame the screen shows now (the last one drawn) as a PNG file;
//! false when it cannot be read or written (FramePathFree). For the states that draw their
//! own frames inside their update (the intro, the splash, a match's loading),
//! which a frame asked for before the game draws never sees.
bool WriteShownFrame(const std::string& path);

#include <cstdint>

//! A hash of the pixels of the frame the screen shows now (the last one
//! drawn); 0 when it cannot be read.
uint64_t ShownFrameHash();

#include <vector>

//! The pixels (ARGB) of the frame the screen shows now, as the window holds
//! them (320 x 480, the landscape screen turned a quarter: its point (x, y)
//! is the window's pixel (319 - y, x)); empty when it cannot be read.
std::vector<uint32_t> ShownFramePixels(int& width, int& height);

#endif
