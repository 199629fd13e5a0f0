#ifndef QBX_SPRITE_MANAGER_H_INCLUDED
#define QBX_SPRITE_MANAGER_H_INCLUDED

#include <cstdint>

#include "position2d.h"

class ASprite;

//! The registry of the six sprite sheets shared by the HUD, the in-match
//! states, the pad controller and the menus: a sheet is loaded on its first
//! grab and destroyed on its last drop. Also the sprite-font text routines:
//! a font is a sheet in which each animation is one glyph (its frame 0).
class SpriteManager
{
public:
    static constexpr int32_t SLOT_COUNT = 6;
    //! What a space moves the pen by, whatever the scale and the spacing.
    static constexpr int32_t SPACE_WIDTH = 5;

    struct SheetFile
    {
        const char* sheet;
        //! Null: the sheet derives its picture from its own name.
        const char* image;
        //! Handed to the sheet: the picture becomes a CPU image.
        bool cpuImage;
    };
    static const SheetFile SpriteFileName[SLOT_COUNT];

    static SpriteManager* GetInstance();

    //! One more reference on the slot's sheet, loaded when it had none;
    //! null and nothing counted for a slot outside 0-5.
    ASprite* Grab(int32_t slot);
    //! One reference less; true when that was the last one and the sheet was
    //! destroyed. False for a slot outside 0-5 or without references.
    bool Drop(int32_t slot);
    bool IsAllocated(int32_t slot) const;
    bool IsAnyAllocated() const;

    //! True when p lies inside the bounding rectangle of the animation frame
    //! painted at the origin, bounds included.
    static bool isPointInsideAFrame(ASprite& sprite, const vdr::core::position2d<int32_t>& p, int32_t anim,
                                    int32_t frame);
    //! The same test on the stored box of a frame of the sheet.
    static bool isPointInsideFrame(const ASprite& sprite, const vdr::core::position2d<int32_t>& p, int32_t frame);

    //! Draws frame 0 of the animation as one glyph at (x, y) and moves x by
    //! its advance (width + spacing, times scale): before painting when
    //! rightToLeft (to the left), after it otherwise.
    static void DrawAnimAsCharacter(ASprite* sprite, int32_t anim, int32_t& x, int32_t y, int32_t spacing,
                                    bool rightToLeft, bool measureOnly, uint8_t alpha, float scale);
    //! Draws the printable characters of text with the glyphs from
    //! firstGlyph ('!' onwards); returns the width without the trailing
    //! spacing (negative right to left), and leaves the pen in x.
    static int32_t DrawString(ASprite* sprite, const char* text, int32_t firstGlyph, int32_t& x, int32_t y,
                              int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale);
    //! Draws the decimal digits of number with the glyphs from digitBase
    //! (the digit 0); right to left the number ends at x. A negative number
    //! is drawn by its digits, without a sign. Returns the width as
    //! DrawString does and leaves the pen in x.
    static int32_t DrawNumber(ASprite* sprite, int32_t digitBase, int32_t number, int32_t& x, int32_t y,
                              int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale);
    //! DrawNumber without moving the caller's x.
    static int32_t DrawNumberCst(ASprite* sprite, int32_t digitBase, int32_t number, int32_t x, int32_t y,
                                 int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale);

    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

private:
    SpriteManager();
    //! Leaves the sheets still held: at process exit their driver may be gone.
    ~SpriteManager() {}

    ASprite* m_sprites[SLOT_COUNT] = {};
    uint32_t m_counts[SLOT_COUNT];
};

#endif
