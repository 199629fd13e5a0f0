/*
 * Measures the buttons of a menu movie as drawn on screen and reports those too small to touch.
 * MovieButtons loads the movie through the player and lets one Walker descend its timelines,
 * carrying the accumulated matrix and the path of instance names. On a new path with a button
 * name, idleBound unites what the clip's first frame draws, and the result is turned from twips
 * into screen pixels. CheckMovieButtons compares the short sides with the minimum and drops the
 * listed exceptions.
 */
#include "MovieButtons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "character_def.h"
#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "place_object.h"
#include "player.h"
#include "sprite_definition.h"

namespace datacheck
{
namespace
{
// The game's landscape screen, on which a menu movie is drawn whole.
constexpr double SCREEN_WIDTH = 480.0;

// Buttons the menus keep smaller than a fingertip, by movie and path, with
// the reason each is left so. None: every control of the menus takes one.
struct Exception
{
    const char* movie;
    // Must equal the path Walker builds, with instance names joined by dots.
    const char* path;
    const char* reason;
};
const std::vector<Exception> EXCEPTIONS = {};

bool excepted(const std::string& movie, const std::string& path)
{
    for (const Exception& e : EXCEPTIONS)
        if (movie == e.movie && path == e.path)
            return true;
    return false;
}

// Opens the name exactly as given, so a full path works; null tells the player that the file
// cannot be opened.
kxswf::kx_file* openForReading(const char* name)
{
    std::FILE* fp = std::fopen(name, "rb");
    return fp ? new kxswf::kx_file(fp, true) : nullptr;
}

// Null for tags that place nothing, which both loops below skip.
kxswf::place_object_2* placement(kxswf::execute_tag* tag)
{
    return dynamic_cast<kxswf::place_object_2*>(tag);
}

class Walker
{
public:
    // Results are appended to out, which must outlive the walker.
    explicit Walker(std::vector<MovieButton>* out) : m_out(out) {}

    //! What the definition's first frame draws, in its own twips; empty
    //! (all zero) when nothing.
    kxswf::rect idleBound(kxswf::movie_definition_sub* owner, kxswf::character_def* def, int depth)
    {
        kxswf::rect bound;
        auto* sprite = dynamic_cast<kxswf::sprite_definition*>(def);
        if (!sprite) {
            if (def)
                def->get_bound(&bound);
            return bound;
        }
        // A sprite with no frames, or one nested too deep, counts as drawing nothing.
        if (depth > MAX_DEPTH || sprite->get_frame_count() < 1)
            return bound;
        // A fresh rect is all zero, and uniting with it would pull in the origin: a child from 100
        // to 300 would measure 0 to 300. The first child therefore replaces the bound.
        bool any = false;
        kxswf::array<kxswf::execute_tag*>& tags = sprite->get_playlist(0);
        for (int i = 0; i < tags.size(); ++i) {
            kxswf::place_object_2* p = placement(tags[i]);
            // A MOVE tag changes something already on the stage and brings no new character.
            if (!p || p->m_place_type == kxswf::place_object_2::MOVE)
                continue;
            kxswf::rect child = idleBound(owner, owner->get_character_def(p->m_character_id), depth + 1);
            if (child.x_max <= child.x_min || child.y_max <= child.y_min)
                continue;
            kxswf::rect placed;
            // The result is upright, so a rotated child contributes the box around it.
            placed.enclose_transformed_rect(p->m_has_matrix ? p->m_matrix : kxswf::matrix(), child);
            if (any) {
                bound.expand_to_rect(placed);
            } else {
                bound = placed;
                any = true;
            }
        }
        return bound;
    }

    //! Every placement of the timeline, through all its frames.
    void walk(kxswf::movie_definition_sub* owner, kxswf::movie_definition_sub* timeline, const kxswf::matrix& world,
              const std::string& path, int depth)
    {
        if (depth > MAX_DEPTH)
            return;
        for (int f = 0; f < timeline->get_frame_count(); ++f) {
            kxswf::array<kxswf::execute_tag*>& tags = timeline->get_playlist(f);
            for (int i = 0; i < tags.size(); ++i) {
                kxswf::place_object_2* p = placement(tags[i]);
                if (!p || p->m_place_type == kxswf::place_object_2::MOVE)
                    continue;
                // Characters are looked up in the movie, not in the sprite being walked, because
                // ids belong to the whole movie's dictionary.
                kxswf::character_def* def = owner->get_character_def(p->m_character_id);
                if (!def)
                    continue;
                const std::string name = p->m_name.c_str();
                // An unnamed clip passes on its parent's path: "btnPlay" inside an unnamed clip
                // inside "Menu" becomes "Menu.btnPlay".
                const std::string here = name.empty() ? path : path.empty() ? name : path + "." + name;
                // Works on a copy, so that siblings do not inherit this placement's matrix.
                kxswf::matrix m = world;
                if (p->m_has_matrix)
                    m.concatenate(p->m_matrix);
                // The name test comes first so that only button paths enter m_seen. The first
                // placement of a path is the one measured; later frames that place it again add
                // nothing.
                if (std::strstr(name.c_str(), "btn") && m_seen.insert(here).second) {
                    kxswf::rect own = idleBound(owner, def, 0);
                    kxswf::rect shown;
                    // The bound is taken in the button's own space and transformed once. A button
                    // that draws nothing stays 0 x 0 and so fails the minimum.
                    shown.enclose_transformed_rect(m, own);
                    MovieButton b;
                    b.path = here;
                    // There are 20 twips to a pixel: 1760 twips are 88 movie pixels, which at a
                    // scale of 0.5 make 44 on screen. Height uses the same factor, derived from
                    // the width.
                    b.width = (shown.x_max - shown.x_min) / 20.0 * m_scale;
                    b.height = (shown.y_max - shown.y_min) / 20.0 * m_scale;
                    m_out->push_back(b);
                }
                // Buttons are entered too, so a button nested in another is found under its longer
                // path.
                if (auto* sprite = dynamic_cast<kxswf::sprite_definition*>(def))
                    walk(owner, sprite, m, here, depth + 1);
            }
        }
    }

    // Screen pixels per movie pixel; it has to be set before walk, which uses it for every size.
    double m_scale = 1.0;

private:
    // Bounds the recursion of both walk and idleBound; depths 0 to 16 are visited.
    static constexpr int MAX_DEPTH = 16;
    std::vector<MovieButton>* m_out;
    std::set<std::string> m_seen;
};
} // namespace

// The list is cleared even when reading fails, and why is written only then.
bool MovieButtons(const std::string& file, std::vector<MovieButton>* buttons, std::string* why)
{
    buttons->clear();
    // The opener is global to the player library, so the installed one is remembered and put back
    // on both outcomes.
    const kxswf::file_opener_callback installed = kxswf::get_file_opener_callback();
    kxswf::register_file_opener_callback(openForReading);
    bool ok = false;
    {
        // The inner block releases the player before the former opener returns, so the player's
        // whole life is spent with this one.
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        kxswf::movie_def_impl* def = p->create_movie(file.c_str());
        if (!def) {
            *why = "cannot be read as a movie";
        } else {
            Walker w(buttons);
            // A movie is drawn over the whole screen; one without a stage
            // size is measured as it stands.
            w.m_scale = def->get_width_pixels() > 0 ? SCREEN_WIDTH / def->get_width_pixels() : 1.0;
            w.walk(def, def, kxswf::matrix(), "", 0);
            ok = true;
        }
    }
    kxswf::register_file_opener_callback(installed);
    return ok;
}

std::vector<std::string> CheckMovieButtons(const std::string& folder, const std::string& movie)
{
    std::vector<std::string> faults;
    std::vector<MovieButton> buttons;
    std::string why;
    // A movie the player cannot read is the movie check's fault, not a
    // button's.
    if (!MovieButtons(folder + movie, &buttons, &why))
        return faults;
    for (const MovieButton& b : buttons) {
        // Exactly 44 passes. A long but thin button fails, as the shorter side decides.
        if (std::min(b.width, b.height) >= MIN_TOUCH_PIXELS || excepted(movie, b.path))
            continue;
        char size[64];
        // Sizes are rounded for print only: a side of 43.6 fails the test yet appears as 44 in the
        // message.
        std::snprintf(size, sizeof size, "%.0f x %.0f", b.width, b.height);
        faults.push_back("the button " + b.path + " is " + size + " pixels, under the " +
                         std::to_string(static_cast<int>(MIN_TOUCH_PIXELS)) + " of a fingertip on its short side");
    }
    return faults;
}
} // namespace datacheck
