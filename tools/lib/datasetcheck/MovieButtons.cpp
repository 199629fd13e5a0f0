#include "MovieButtons.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "lib/moviecheck/MovieCheck.h"
#include "menulayer/RazidaZO.h"
#include "player/button.h"
#include "player/character_def.h"
#include "base/kx_file.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/place_object.h"
#include "player/player.h"
#include "player/root.h"
#include "player/sprite_definition.h"
#include "player/sprite_instance.h"

namespace datacheck
{
namespace
{
// The game's landscape screen, on which a menu movie is drawn whole.
constexpr double SCREEN_WIDTH = 480.0;

kxswf::place_object_2* placement(kxswf::execute_tag* tag)
{
    return dynamic_cast<kxswf::place_object_2*>(tag);
}

// What takes a tap in the game: what the player itself answers the pointer
// for (a button, a clip given a mouse handler), or what the menu layer's hit
// test stops at (its "btn" rule).
bool takesTaps(kxswf::character* c)
{
    return c->can_handle_mouse_event() || RazidaZO::CanHandleMouseEvent(c);
}

bool empty(const kxswf::rect& r)
{
    return r.x_max <= r.x_min || r.y_max <= r.y_min;
}

class Walker
{
public:
    Walker(kxswf::movie_definition_sub* owner, std::vector<MovieButton>* out, double scale)
        : m_owner(owner), m_out(out), m_scale(scale)
    {}

    //! Every frame of the clip, and of the clips it shows, as the player
    //! places them: a control is measured wherever a frame puts it.
    void walk(kxswf::sprite_instance* clip, const std::string& path, int depth)
    {
        if (depth > MAX_DEPTH)
            return;
        for (int f = 0; f < clip->get_frame_count(); ++f) {
            // Places, moves and removes as the frame does; the frame's
            // scripts (the menus' animations and commands) stay unrun.
            clip->goto_frame(f);
            kxswf::display_list& list = clip->get_display_list();
            for (int i = 0; i < list.size(); ++i) {
                const kxswf::smart_ptr<kxswf::character> c(list.get_character(i));
                const std::string name = c->get_name().c_str();
                const std::string here = name.empty() ? path : path.empty() ? name : path + "." + name;
                const kxswf::matrix& m = c->get_world_matrix();
                const auto key = std::make_tuple(here, c->get_character_def(), m.sx, m.r1, m.tx, m.r0, m.sy, m.ty);
                if (!m_seen.insert(key).second)
                    continue;
                auto* sprite = c->is(kxswf::AS_SPRITE) ? static_cast<kxswf::sprite_instance*>(c.get_ptr()) : nullptr;
                // A clip a frame has just made runs its first frame's
                // scripts, as on the game's next frame: they may give its
                // controls their handlers.
                if (sprite && !sprite->is_loaded())
                    sprite->advance(0.0f);
                if (takesTaps(c.get_ptr()))
                    measure(c.get_ptr(), here, m);
                if (sprite)
                    walk(sprite, here, depth + 1);
            }
        }
    }

private:
    static constexpr int MAX_DEPTH = 16;

    //! What the definition's first frame draws, in its own twips; empty
    //! (all zero) when nothing.
    kxswf::rect idleBound(kxswf::character_def* def, int depth)
    {
        kxswf::rect bound;
        auto* sprite = dynamic_cast<kxswf::sprite_definition*>(def);
        if (!sprite) {
            if (def)
                def->get_bound(&bound);
            return bound;
        }
        if (depth > MAX_DEPTH || sprite->get_frame_count() < 1)
            return bound;
        kxswf::array<kxswf::execute_tag*>& tags = sprite->get_playlist(0);
        for (int i = 0; i < tags.size(); ++i) {
            kxswf::place_object_2* p = placement(tags[i]);
            if (!p || p->m_place_type == kxswf::place_object_2::MOVE)
                continue;
            include(bound, idleBound(m_owner->get_character_def(p->m_character_id), depth + 1),
                    p->m_has_matrix ? p->m_matrix : kxswf::matrix());
        }
        return bound;
    }

    //! Where a control takes its taps when idle, in its own twips: a
    //! button's hit records, a clip's or shape's first frame.
    kxswf::rect touchBound(kxswf::character* c)
    {
        auto* button = dynamic_cast<kxswf::button_character_definition*>(c->get_character_def());
        if (!button)
            return idleBound(c->get_character_def(), 0);
        kxswf::rect bound;
        for (int i = 0; i < button->m_button_records.size(); ++i) {
            const kxswf::button_record& r = button->m_button_records[i];
            if (r.m_hit_test && r.m_character_def)
                include(bound, idleBound(r.m_character_def, 1), r.m_button_matrix);
        }
        return bound;
    }

    static void include(kxswf::rect& bound, const kxswf::rect& part, const kxswf::matrix& m)
    {
        if (empty(part))
            return;
        kxswf::rect placed;
        placed.enclose_transformed_rect(m, part);
        if (empty(bound))
            bound = placed;
        else
            bound.expand_to_rect(placed);
    }

    void measure(kxswf::character* c, const std::string& path, const kxswf::matrix& world)
    {
        kxswf::rect shown;
        include(shown, touchBound(c), world);
        MovieButton b;
        b.path = path;
        b.width = (shown.x_max - shown.x_min) / 20.0 * m_scale;
        b.height = (shown.y_max - shown.y_min) / 20.0 * m_scale;
        // One entry per size a control takes.
        if (m_sizes.insert(std::make_tuple(path, b.width, b.height)).second)
            m_out->push_back(b);
    }

    kxswf::movie_definition_sub* m_owner;
    std::vector<MovieButton>* m_out;
    double m_scale;
    std::set<std::tuple<std::string, kxswf::character_def*, float, float, float, float, float, float>> m_seen;
    std::set<std::tuple<std::string, double, double>> m_sizes;
};
} // namespace

bool MovieButtons(const std::string& file, std::vector<MovieButton>* buttons, std::string* why)
{
    buttons->clear();
    const kxswf::file_opener_callback installed = kxswf::get_file_opener_callback();
    kxswf::register_file_opener_callback(moviecheck::openMovie);
    bool ok = false;
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        kxswf::movie_def_impl* def = p->create_movie(file.c_str());
        // As the game's player loads a movie: its root, frame 0 placed.
        kxswf::smart_ptr<kxswf::root> r = def ? def->create_instance() : nullptr;
        auto* movie = r.get_ptr() ? dynamic_cast<kxswf::sprite_instance*>(r->get_root_movie()) : nullptr;
        if (!movie) {
            *why = "cannot be read as a movie";
        } else {
            // The first frame, as the game plays it on loading: every clip
            // it shows runs its first frame's scripts, which give the
            // controls their handlers.
            r->advance(def->get_frame_rate() > 0 ? 1.0f / def->get_frame_rate() : 1.0f);
            // A movie is drawn over the whole screen; one without a stage
            // size is measured as it stands.
            Walker w(def, buttons, def->get_width_pixels() > 0 ? SCREEN_WIDTH / def->get_width_pixels() : 1.0);
            w.walk(movie, "", 0);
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
        if (std::min(b.width, b.height) >= MIN_TOUCH_PIXELS)
            continue;
        char size[64];
        std::snprintf(size, sizeof size, "%.0f x %.0f", b.width, b.height);
        faults.push_back("the button " + b.path + " is " + size + " pixels, under the " +
                         std::to_string(static_cast<int>(MIN_TOUCH_PIXELS)) + " of a fingertip on its short side");
    }
    return faults;
}
} // namespace datacheck
