// What a player sees of a sprite control: a frame of a sheet composed over
// transparency as the game paints it, cut into its drawn parts, and whether
// each part carries a label or a pictogram or is only a plain shape. The data
// checker asks it of every control of the match's sheets; the scripted player
// asks it of the control under each of its taps.
#ifndef DATACHECK_CONTROL_LABELS_H_INCLUDED
#define DATACHECK_CONTROL_LABELS_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ASprite.h"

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

// The match's controls: what the game takes touches on, by sheet. The HUD's
// sheet: the kick gauges' buttons 195-196 and 199-200 (GSKick), the pause
// button 207-208, the play call's titles with the buttons each level accepts
// and their presses 211-217 (GSMenuPlayBook), the replay's exit 406-407
// (GSActionReplay), the coin call's and the kick-off choice's buttons
// 424-426, 428-429, 431-435 (GSPresentation). The icons' sheet: the choice
// icons 4-12 and 58 (GameplayIcons), the receiver icons 28-57 (two tables of
// five receivers, three coverages each), the pad's action buttons by state,
// released and pressed, 59-68, 73 and 74 (DPadController).
constexpr const char* HUD_SHEET = "font_med.bsprite";
constexpr const char* HUD_CONTROLS = "195-196 199-200 207-208 211-217 406-407 424-426 428-429 431-435";
constexpr const char* ICONS_SHEET = "maneuver_icons.bsprite";
constexpr const char* ICON_CONTROLS = "4-12 28-68 73-74";
//! The control animations of the sheet (by its file name) as ranges; "" for none.
const char* controlsOf(const std::string& sheet);

//! The HUD's animations that draw buttons of the button table
//! (Arrays::Bouttons), where the game takes their touch: the play call's
//! titles with the buttons their level accepts and its presses, at the origin
//! (GSMenuPlayBook: 0 OK, 1 next, 2 back), and the replay's exit at (417, 0)
//! (GSActionReplay: 3). A title draws no control over the buttons its level
//! refuses.
struct AreaUse
{
    int32_t anim;
    int32_t x, y;
    const char* drawn;
    const char* refused;
};
extern const AreaUse BUTTON_AREAS[];
extern const std::size_t BUTTON_AREA_COUNT;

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

//! Where the game takes the touch of a frame painted so, in screen pixels,
//! bounds included as the game's hit tests take them: the records of the
//! button table the animation draws (BUTTON_AREAS), else the painted frame's
//! own rectangle (an icon's touch rectangle, a sprite's hit test). None for a
//! frame that is no control.
std::vector<SpriteRect> touchAreas(const OnScreen& painted);

//! What a tap at a screen point meets among the frames on screen, painted in
//! order (the last on top).
struct TapMeets
{
    //! The topmost control whose touch area holds the point; -1 for none.
    int32_t control = -1;
    //! The topmost frame that shows a drawn part within 3 pixels of it; -1 for none.
    int32_t drawn = -1;
    //! The control shows a label or a pictogram on its part there.
    bool labelled = false;
};
TapMeets tapMeets(const std::vector<OnScreen>& screen, int32_t x, int32_t y);
//! The animation exists and each of its frames shows at least one control
//! and a label or pictogram on every control it shows.
bool animLabelled(const ASpriteData& sheet, const Picture& picture, int32_t anim);
} // namespace controllabels

#endif
