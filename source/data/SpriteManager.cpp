/*
 * Shares sprite sheets by reference count and lays out text with sheets used as fonts. Grab and
 * Drop work on two parallel arrays, the sheets and their counts, where a sheet exists exactly
 * while its count is above zero. DrawString and DrawNumber turn characters or digits into
 * animation numbers and pass them one by one to DrawAnimAsCharacter, which measures, paints and
 * moves the pen. The pen is the caller's x, so successive calls continue where the last one
 * stopped.
 */
#include "SpriteManager.h"

#include <cstring>

#include "ASprite.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;

// A slot number is an index into this table, so the order of the rows decides which sheet a
// caller's number gets.
const SpriteManager::SheetFile SpriteManager::SpriteFileName[SLOT_COUNT] = {
    {"font_med.bsprite", nullptr, false},         {"maneuver_icons.bsprite", nullptr, false},
    {"playbook_module.bsprite", nullptr, true},   {"splash.bsprite", nullptr, false},
    {"exhibition_logos.bsprite", nullptr, false}, {"mini_logos.bsprite", nullptr, false},
};

namespace
{
// Slots are compared unsigned, so negative numbers fall outside as well.
bool validSlot(int32_t slot)
{
    return static_cast<uint32_t>(slot) < static_cast<uint32_t>(SpriteManager::SLOT_COUNT);
}

// Pen moves saturate instead of wrapping around.
void movePen(int32_t& x, int64_t by)
{
    const int64_t to = static_cast<int64_t>(x) + by;
    x = to > INT32_MAX ? INT32_MAX : to < INT32_MIN ? INT32_MIN : static_cast<int32_t>(to);
}

// The text routines' result: the distance covered without the trailing spacing.
int32_t penWidth(int32_t start, int32_t end, int32_t spacing)
{
    // With no movement there is no trailing spacing to take off; the subtraction below would
    // return -spacing.
    if (end == start)
        return 0;
    // Three glyphs 8 wide with spacing 1 at scale 1 move the pen by 27 left to right, and the
    // result is 26.
    const int64_t w = static_cast<int64_t>(end) - start - spacing;
    return w > INT32_MAX ? INT32_MAX : w < INT32_MIN ? INT32_MIN : static_cast<int32_t>(w);
}
} // namespace

SpriteManager* SpriteManager::GetInstance()
{
    static SpriteManager instance;
    return &instance;
}

SpriteManager::SpriteManager()
{
    for (uint32_t& c : m_counts)
        c = 0;
}

ASprite* SpriteManager::Grab(int32_t slot)
{
    if (!validSlot(slot))
        return nullptr;
    // The count goes up on each grab, but the sheet is made on the step from 0 to 1 and later
    // grabs share that pointer. The manager keeps ownership: a caller pairs each successful Grab
    // with one Drop and does not delete the sheet itself.
    if (m_counts[slot]++ == 0) {
        const SheetFile& f = SpriteFileName[slot];
        m_sprites[slot] = new ASprite(f.sheet, f.image, f.cpuImage);
    }
    return m_sprites[slot];
}

bool SpriteManager::Drop(int32_t slot)
{
    if (!validSlot(slot) || m_counts[slot] == 0)
        return false;
    if (--m_counts[slot] != 0)
        return false;
    // Pointers handed out by earlier grabs dangle from here on. Clearing the entry keeps it in
    // step with the zero count, and the next Grab loads the sheet anew.
    delete m_sprites[slot];
    m_sprites[slot] = nullptr;
    return true;
}

bool SpriteManager::IsAllocated(int32_t slot) const
{
    return validSlot(slot) && m_counts[slot] != 0;
}

bool SpriteManager::IsAnyAllocated() const
{
    for (uint32_t c : m_counts)
        if (c != 0)
            return true;
    return false;
}

bool SpriteManager::isPointInsideAFrame(ASprite& sprite, const vdr::core::position2d<int32_t>& p, int32_t anim,
                                        int32_t frame)
{
    return sprite.GetAnimFrameBoundingRect(anim, frame).contains(p.X, p.Y);
}

bool SpriteManager::isPointInsideFrame(const ASprite& sprite, const vdr::core::position2d<int32_t>& p, int32_t frame)
{
    return sprite.GetFrameBoundingRect(frame).contains(p.X, p.Y);
}

void SpriteManager::DrawAnimAsCharacter(ASprite* sprite, int32_t anim, int32_t& x, int32_t y, int32_t spacing,
                                        bool rightToLeft, bool measureOnly, uint8_t alpha, float scale)
{
    if (!sprite)
        return;
    const SpriteRect r = sprite->GetAnimFrameBoundingRect(anim, 0);
    // A glyph that measured nothing (no picture, no such animation) keeps
    // its start rectangle, right below left: it has no width.
    const int64_t width = r.right >= r.left ? static_cast<int64_t>(r.right) - r.left : 0;
    // Worked out when measuring too, so a measuring pass moves the pen exactly as a drawing pass
    // does. Width 10 and spacing 2 at scale 1.5 advance by 18.
    const int32_t advance = sat_cast<int32_t>(static_cast<float>(width + spacing) * scale);
    // Right to left, the glyph is painted at the moved pen: from x = 100 with an advance of 18 it
    // is painted at 82, where the next glyph's advance begins.
    if (rightToLeft)
        movePen(x, -static_cast<int64_t>(advance));
    if (!measureOnly)
        sprite->PaintAFrame(anim, 0, x, y, 0, scale, alpha);
    if (!rightToLeft)
        movePen(x, advance);
}

int32_t SpriteManager::DrawString(ASprite* sprite, const char* text, int32_t firstGlyph, int32_t& x, int32_t y,
                                  int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale)
{
    const int32_t start = x;
    if (!text || !text[0])
        return 0;
    const std::size_t n = std::strlen(text);
    for (std::size_t k = 0; k < n; ++k) {
        // Right to left starts with the last character, so the text still reads normally and grows
        // leftwards from x.
        const std::size_t i = rightToLeft ? n - 1 - k : k;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            movePen(x, rightToLeft ? -SPACE_WIDTH : SPACE_WIDTH);
        } else if (c >= 33 && c <= 126) {
            // '!' is character 33 and takes firstGlyph itself; 'A' is 65 and takes firstGlyph +
            // 32. Characters outside 33 to 126, other than the space, draw nothing and leave the
            // pen alone.
            DrawAnimAsCharacter(sprite, firstGlyph + c - 33, x, y, spacing, rightToLeft, measureOnly, alpha, scale);
            // The two fonts that have the pair draw "YA" closer.
            if (!rightToLeft && c == 'Y' && text[i + 1] == 'A') {
                if (firstGlyph == 0)
                    movePen(x, -6);
                else if (firstGlyph == 94)
                    movePen(x, -4);
            }
        }
    }
    return penWidth(start, x, spacing);
}

int32_t SpriteManager::DrawNumber(ASprite* sprite, int32_t digitBase, int32_t number, int32_t& x, int32_t y,
                                  int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale)
{
    const int32_t start = x;
    // Least significant first; ten digits hold any 32-bit magnitude.
    int32_t digits[10];
    int32_t count = 0;
    // Widened before negating, because the magnitude of INT32_MIN does not fit in 32 bits.
    int64_t v = number < 0 ? -static_cast<int64_t>(number) : number;
    // The body runs once before the test, so the number 0 still yields one digit.
    do {
        digits[count++] = static_cast<int32_t>(v % 10);
        v /= 10;
    } while (v != 0);
    for (int32_t k = 0; k < count; ++k) {
        // 305 is stored as 5, 0, 3. Left to right reads it from the back as 3, 0, 5; right to left
        // paints the 5 first and the others to its left.
        const int32_t d = rightToLeft ? digits[k] : digits[count - 1 - k];
        DrawAnimAsCharacter(sprite, digitBase + d, x, y, spacing, rightToLeft, measureOnly, alpha, scale);
    }
    return penWidth(start, x, spacing);
}

int32_t SpriteManager::DrawNumberCst(ASprite* sprite, int32_t digitBase, int32_t number, int32_t x, int32_t y,
                                     int32_t spacing, bool rightToLeft, bool measureOnly, uint8_t alpha, float scale)
{
    return DrawNumber(sprite, digitBase, number, x, y, spacing, rightToLeft, measureOnly, alpha, scale);
}
