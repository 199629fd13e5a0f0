// What a player sees of a sprite control: a frame of a sheet composed over
// transparency as the game paints it, cut into its drawn parts, and whether
// each part carries a label or a pictogram or is only a plain shape. The data
// checker asks it of every control of the match's sheets; the scripted player
// asks it of the control under each of its taps.
#ifndef CONTROLLABELS_CONTROL_LABELS_H_INCLUDED
#define CONTROLLABELS_CONTROL_LABELS_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ASprite.h"
#include "data/MatchControls.h"

namespace vdr
{
namespace video
{
class IImage;
}
} // namespace vdr

namespace controllabels
{
//! A picture as 0xAARRGGBB pixels, row by row from the top.
struct Picture
{
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

//! Decodes a PNG (by the name's extension) or TGA picture with the engine's
//! loaders, as its video driver does; null when it does not decode. The
//! caller drops it.
vdr::video::IImage* decodeImage(const std::string& name, const std::vector<uint8_t>& bytes);
//! The image's pixels; false for none or a picture too large to measure.
bool pictureOf(const vdr::video::IImage* image, Picture& out);
//! decodeImage and pictureOf in one.
bool decodePicture(const std::string& name, const std::vector<uint8_t>& bytes, Picture& out);
//! Reads and decodes the picture file at path.
bool loadPicture(const std::string& path, Picture& out);

//! The pixels a frame paints, in the coordinates of its painting origin: the
//! pixel (x, y) is argb[(y - top) * width + (x - left)].
struct Composed
{
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> argb;
    //! The pixel at (x, y), transparent outside.
    uint32_t at(int32_t x, int32_t y) const;
};

//! Largest side a frame is composed to; a frame reaching further is taken as
//! painting nothing.
constexpr int32_t MAX_SIDE = 2048;

//! Frame `aframe` of animation `anim` as the game paints it through the
//! sheet's texture at the origin with the paint flags (ASprite::FLAG_FLIP_X,
//! FLAG_FLIP_Y) at scale 1: the frame's offset, the transforms of the frame
//! and of each of its modules, and sub-frames. Empty for an animation, frame
//! or module the sheet lacks.
Composed composeAFrame(const ASpriteData& sheet, const Picture& picture, int32_t anim, int32_t aframe,
                       uint32_t flags = 0);

//! One drawn part of a composed frame: pixels of at least half opacity
//! connected to each other side by side.
struct Part
{
    //! Its extent, right and bottom excluded, in the frame's coordinates.
    SpriteRect box;
    int32_t pixels = 0;
    //! Large enough to be a control (the measure below looks only at those).
    bool realSize = false;
    //! The pixels of the marks that count (shapes in a second colour inside it).
    int32_t labelPixels = 0;
    //! A real-size part whose marks make a label or a pictogram.
    bool labelled = false;
};

// The measure. A part of real size holds at least MIN_PART_PIXELS pixels and
// spans MIN_PART_SIDE in both directions. Its ground is its most frequent
// colour; a mark is a shape of pixels (touching at edges or corners) that
// differ from the ground by MARK_CONTRAST in some channel, that does not touch
// the part's rim (an outline, however wide, is no label), and whose edge is
// sharp: at least MIN_SHARP_PIXELS of it lie within 2 pixels of a pixel of
// the ground's colour (within GROUND_TOLERANCE), which a shading does not
// give. Marks of fewer than MIN_MARK_PIXELS pixels are anti-aliasing. The
// part is labelled when its marks together hold MIN_LABEL_PIXELS pixels and
// span at least 3 pixels one way and 6 the other: a glyph of the small font
// does, a dot does not.
constexpr int32_t MIN_PART_PIXELS = 100;
constexpr int32_t MIN_PART_SIDE = 10;
constexpr int32_t MARK_CONTRAST = 80;
constexpr int32_t GROUND_TOLERANCE = 40;
constexpr int32_t MIN_MARK_PIXELS = 4;
constexpr int32_t MIN_SHARP_PIXELS = 3;
constexpr int32_t MIN_LABEL_PIXELS = 12;

//! A composed frame cut into its parts, each measured.
class MeasuredFrame
{
public:
    explicit MeasuredFrame(Composed frame);

    const Composed& frame() const { return m_frame; }
    const std::vector<Part>& parts() const { return m_parts; }
    //! The part under (x, y) in the frame's coordinates, or the one under the
    //! nearest drawn pixel within `reach` pixels of it (of pixels equally
    //! near, the first in reading order); -1 for none.
    int32_t partAt(int32_t x, int32_t y, int32_t reach = 3) const;
    //! At least one part of real size, and every one of them labelled.
    bool everyControlLabelled() const;

private:
    int32_t partIndex(int32_t x, int32_t y) const;

    Composed m_frame;
    //! Per pixel its part, -1 for an undrawn pixel.
    std::vector<int32_t> m_partOf;
    std::vector<Part> m_parts;
};

//! The animation numbers of ranges such as "188-190 207".
std::vector<int32_t> animsOf(const char* ranges);

// The match's controls, as the game declares them (MatchControls.h): the
// sheets, and every control the checks measure unless they are asked about
// another list (a planted one).
using MatchControls::HUD_SHEET;
using MatchControls::ICONS_SHEET;
using Controls = std::vector<MatchControls::Control>;
//! The controls the game declares.
const Controls& matchControls();
//! The animations of the sheet (by its file name) that draw controls showing
//! a label or a pictogram, in order, once each.
std::vector<int32_t> labelledAnims(const std::string& sheet, const Controls& controls = matchControls());
//! The control's animations as ranges, "207-208", "426 428".
std::string rangesOf(const MatchControls::Control& control);

//! A frame as the game painted it on the screen: its sheet's file name, its
//! animation, its painting origin and scale, and its measure.
struct OnScreen
{
    std::string sheet;
    int32_t anim = -1;
    int32_t x = 0, y = 0;
    float scale = 1.0f;
    //! Painted faint (under half opacity): a player sees nothing there.
    bool faint = false;
    const MeasuredFrame* frame = nullptr;
};

//! Where the game takes the touch of a control: a rectangle, bounds included
//! as the game's hit tests take them, or a disc around a centre.
struct TouchArea
{
    SpriteRect rect;
    //! A disc: the points nearer to (cx, cy) than the square root of
    //! distanceSq, where the control's icon nearest to the touch takes it.
    bool disc = false;
    int32_t cx = 0, cy = 0;
    int64_t distanceSq = 0;
    //! The control of a disc.
    const MatchControls::Control* control = nullptr;
    bool contains(int32_t x, int32_t y) const;
};

//! Where the game takes the touch of a frame painted so, in screen pixels, as
//! its control declares (MatchControls::Touch): the rows of the button table
//! of the controls the animation draws, the painted frame's own rectangle
//! (a sprite's hit test), or the disc of its pick distance around the centre
//! of that rectangle (an icon's). None for a frame that is no control.
std::vector<TouchArea> touchAreas(const OnScreen& painted, const Controls& controls = matchControls());

//! What a tap at a screen point meets among the frames on screen, painted in
//! order (the last on top); of the icons of one control picked by the nearest
//! centre, the nearest.
struct TapMeets
{
    //! The topmost control that takes a touch at the point; -1 for none.
    int32_t control = -1;
    //! The topmost frame that shows a drawn part within 3 pixels of it; -1 for none.
    int32_t drawn = -1;
    //! The control shows a label or a pictogram on its part there.
    bool labelled = false;
};
TapMeets tapMeets(const std::vector<OnScreen>& screen, int32_t x, int32_t y,
                  const Controls& controls = matchControls());
//! The animation exists and each of its frames shows at least one control
//! and a label or pictogram on every control it shows.
bool animLabelled(const ASpriteData& sheet, const Picture& picture, int32_t anim);
//! The animations of the HUD's controls on rows of the button table that do
//! not draw their control over its row (covering nine tenths of it with a
//! labelled part reaching no more than 2 pixels beyond), or that show a label
//! over the row of another control of their screen that they do not draw (a
//! button the play call's level refuses), as "N (button B), ..."; "" when
//! every one is drawn where the game takes its touch.
std::string buttonsAway(const ASpriteData& sheet, const Picture& picture, const Controls& controls = matchControls());
} // namespace controllabels

#endif
