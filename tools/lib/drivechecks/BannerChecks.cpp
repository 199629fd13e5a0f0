#include "BannerChecks.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "data/ASprite.h"
#include "presentation/Hud.h"
#include "states/MatchQuery.h"
#include "TapChecks.h"

namespace drivechecks
{
using drivefindings::BannerFinding;
using drivefindings::Box;
using drivefindings::Note;

namespace
{
//! Glyphs of a sprite font: the printable codes 33 to 126.
constexpr int32_t GLYPHS = 94;
//! Below this a fading glyph is no longer read.
constexpr int32_t READABLE_ALPHA = 128;

bool inside(const Box& b, const Box& o)
{
    return b.left >= o.left && b.right <= o.right && b.top >= o.top && b.bottom <= o.bottom;
}

//! The screen box of a painted frame, its rectangle measured once per sheet,
//! animation and frame.
Box boxOf(const ASprite& sheet, const PaintedSprite& p)
{
    static const ASprite* measuredSheet = nullptr;
    static std::map<std::pair<int32_t, int32_t>, SpriteRect> rects;
    if (measuredSheet != &sheet) {
        rects.clear();
        measuredSheet = &sheet;
    }
    const std::pair<int32_t, int32_t> key(p.anim, p.aframe);
    auto found = rects.find(key);
    if (found == rects.end())
        found = rects.emplace(key, sheet.GetAnimFrameBoundingRect(p.anim, p.aframe)).first;
    const SpriteRect& r = found->second;
    auto at = [&p](int32_t origin, int32_t v) {
        return origin + static_cast<int32_t>(static_cast<float>(v) * p.scale);
    };
    return {at(p.x, r.left), at(p.y, r.top), at(p.x, r.right), at(p.y, r.bottom)};
}

//! The frames in a row that showed an opened pill, and the text it carried.
long g_shownFrames = 0;
std::string g_shownText;

void closeBanner(long frame)
{
    if (g_shownFrames > 0) {
        BannerFinding shown;
        shown.kind = BannerFinding::Kind::Shown;
        shown.frame = frame;
        shown.frames = g_shownFrames;
        shown.text = g_shownText;
        Note(shown);
    }
    g_shownFrames = 0;
    g_shownText.clear();
}
} // namespace

void CheckBanners(long frame)
{
    MatchQuery::Banner banner;
    if (!MatchQuery::BannerOf(banner)) {
        closeBanner(frame);
        return;
    }
    const ASprite* sheet = banner.sheet;
    const int32_t firstGlyph = banner.firstGlyph;
    // The pill: the frame the shown animation paints. The opening and the
    // closing paint it too, or an empty frame.
    const int32_t pillFrame = sheet->GetFrameFromAFrame(Hud::ANIM_POPUP_SHOWN, 0);
    auto popupAnim = [](int32_t a) {
        return a == Hud::ANIM_POPUP_OPEN || a == Hud::ANIM_POPUP_SHOWN || a == Hud::ANIM_POPUP_CLOSE;
    };
    const std::vector<PaintedSprite>& painted = SpritesOnScreen();
    bool shown = false;
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const PaintedSprite& pill = painted[i];
        if (pill.sheet != sheet || !popupAnim(pill.anim) ||
            sheet->GetFrameFromAFrame(pill.anim, pill.aframe) != pillFrame)
            continue;
        const bool opened = pill.anim == Hud::ANIM_POPUP_SHOWN;
        shown = shown || opened;
        const Box in = boxOf(*sheet, pill);
        // The pill's text: the banner font's glyphs painted over it, up to
        // the next pill. Only the opened pill holds it still: the opening
        // and the closing zoom it in and out.
        int32_t glyphs = 0;
        for (std::size_t k = i + 1; k < painted.size(); ++k) {
            const PaintedSprite& g = painted[k];
            if (g.sheet != sheet)
                continue;
            if (popupAnim(g.anim))
                break;
            if (g.anim < firstGlyph || g.anim >= firstGlyph + GLYPHS || g.alpha < READABLE_ALPHA)
                continue;
            ++glyphs;
            const Box b = boxOf(*sheet, g);
            if (opened && !inside(b, in)) {
                BannerFinding outside;
                outside.kind = BannerFinding::Kind::TextOutside;
                outside.frame = frame;
                outside.glyph = b;
                outside.pill = in;
                Note(outside);
                break;
            }
        }
        if (glyphs == 0) {
            BannerFinding empty;
            empty.kind = BannerFinding::Kind::NoText;
            empty.frame = frame;
            Note(empty);
        }
    }
    if (!shown) {
        closeBanner(frame);
        return;
    }
    ++g_shownFrames;
    if (g_shownText.empty())
        g_shownText = banner.text;
}

} // namespace drivechecks
