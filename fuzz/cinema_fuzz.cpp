// Movie files from untrusted bytes: the movie stand-in's reader refuses what
// is no movie and decodes the rest, every frame scaled and set on the
// portrait window as it would be shown.
#include <cstdint>
#include <string>
#include <vector>

#include "CinemaClip.h"
#include "CinemaFrame.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    const std::string path = fuzzWriteFile("f.m4v", data, size);
    if (path.empty())
        return 0;
    CinemaClip::quietLibrary(true);
    CinemaClip clip;
    if (!clip.open(path.c_str()))
        return 0;
    // These bounds are checked first because the sizes below are computed from them.
    fuzzCheck(clip.width() > 0 && clip.width() <= CinemaClip::MAX_SIDE);
    fuzzCheck(clip.height() > 0 && clip.height() <= CinemaClip::MAX_SIDE);
    fuzzCheck(clip.length() > 0 && clip.length() <= CinemaClip::MAX_LENGTH);
    constexpr int WIDTH = 320, HEIGHT = 480;
    const CinemaPlacement place = PlaceMovie(clip.width(), clip.height(), WIDTH, HEIGHT);
    // The placement gives the picture's size before turning, so a turned one covers the window
    // with its sides swapped: 480 by 320 takes up 320 by 480.
    const int shownWidth = place.turned ? place.height : place.width;
    const int shownHeight = place.turned ? place.width : place.height;
    fuzzCheck(place.width > 0 && place.height > 0 && place.x >= 0 && place.y >= 0);
    fuzzCheck(place.x + shownWidth <= WIDTH && place.y + shownHeight <= HEIGHT);
    // Three bytes per pixel, with the sides widened before multiplying so that the product is not
    // computed in int.
    std::vector<uint8_t> picture(static_cast<size_t>(place.width) * static_cast<size_t>(place.height) * 3);
    std::vector<uint8_t> window(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    long at = 0, before = 0;
    // The frame count is tested before next, so no frame is decoded beyond the 200th.
    for (int frames = 0; frames < 200 && clip.next(&at); ++frames) {
        // Times may repeat but must not run backwards.
        fuzzCheck(at >= before && at <= CinemaClip::MAX_LENGTH);
        before = at;
        // A frame that yields no picture is skipped and the loop carries on.
        if (clip.picture(place.width, place.height, picture.data()))
            ComposeFrame(place, picture.data(), WIDTH, HEIGHT, window.data());
    }
    return 0;
}
