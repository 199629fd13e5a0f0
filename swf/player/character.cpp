/*
 * Gives display objects their shared behaviour: cached world transforms, queries passed up the
 * parent chain, mouse dragging, the host's drawing callback and the script properties laid over
 * the local placement. A local change only sets a dirty flag; the world getters later find the
 * outermost dirty ancestor and recompute from there. Code that writes m_matrix or
 * m_color_transform must therefore set the matching flag, or readers keep the old world transform.
 * Lengths are held in twips, 20 to a pixel, while scripts see pixels, percent and degrees, so
 * get_member and set_member convert in opposite directions.
 */
#include "character.h"

#include <cmath>

#include "action_buffer.h"
#include "character_def.h"
#include "render_handler.h"
#include "standard_members.h"

namespace kxswf
{
namespace
{
// Degrees per radian as the float nearest 180/pi.
const float DEGREES_PER_RADIAN = 57.295776f;
const float SMALLEST_NORMAL = 1.17549435e-38f; // 2^-126

// Script values can convert to NaN or infinity. One of these in a matrix or colour transform would
// spread to the world transforms concatenated from it, so it becomes 0 here.
float finite_or_zero(double v)
{
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}
} // namespace

// Both dirty flags start true, so the first reader computes the world transforms and does not use
// the default-constructed caches.
character::character(player* player_ptr, character* parent, int id)
    : as_object(player_ptr), m_id(id), m_depth(0), m_world_cxform_dirty(true), m_world_matrix_dirty(true),
      m_ratio(0.0f), m_clip_depth(0), m_visible(true), m_has_mouse_handler(false), m_display_callback(nullptr),
      m_display_callback_data(nullptr)
{
    if (parent)
        m_parent = parent;
    // A script that makes display objects (clips, fields, copies, drawings)
    // pays for each from its budget, as for the actions that make it.
    spend_actions(ACTIONS_PER_DISPLAY_OBJECT);
}

// The link is weak, so the result can be null and callers must test it. An object without a live
// parent acts as the top of its chain.
character* character::get_parent()
{
    return m_parent.get_ptr();
}

void character::get_mouse_state(int* x, int* y, int* buttons)
{
    // The request climbs until an override answers it; if none does, the object at the top writes
    // the zeros, so the outputs are set on that path too.
    if (character* parent = get_parent()) {
        parent->get_mouse_state(x, y, buttons);
        return;
    }
    *x = 0;
    *y = 0;
    *buttons = 0;
}

movie_definition* character::get_movie_definition()
{
    character* parent = get_parent();
    return parent ? parent->get_movie_definition() : nullptr;
}

const character::drag_state* character::get_drag_state()
{
    character* parent = get_parent();
    return parent ? parent->get_drag_state() : nullptr;
}

character* character::get_root_movie()
{
    character* parent = get_parent();
    return parent ? parent->get_root_movie() : nullptr;
}

character* character::get_world_matrix_root_change()
{
    character* found = nullptr;
    // The walk goes on after a match, and each later match replaces the earlier one, so it ends
    // with the dirty object nearest the root.
    for (character* ch = this; ch; ch = ch->get_parent())
        if (ch->m_world_matrix_dirty)
            found = ch;
    return found;
}

character* character::get_world_cxform_root_change()
{
    character* found = nullptr;
    for (character* ch = this; ch; ch = ch->get_parent())
        if (ch->m_world_cxform_dirty)
            found = ch;
    return found;
}

// The reference is to the cache itself, so a later update changes what the caller sees; copy it to
// keep a value.
const matrix& character::get_world_matrix()
{
    // The outermost dirty object goes first because the matrices below it are built on its own.
    // When no flag is set up the chain, the cache is returned as it stands.
    if (character* dirty = get_world_matrix_root_change()) {
        dirty->update_world_matrix();
        // An ancestor without children of its own to refresh leaves this
        // cache behind.
        if (m_world_matrix_dirty)
            update_world_matrix();
    }
    return m_world_matrix;
}

const cxform& character::get_world_cxform()
{
    // The same two steps as for the matrix, with a separate flag, so a colour change alone does
    // not recompute matrices.
    if (character* dirty = get_world_cxform_root_change()) {
        dirty->update_world_cxform();
        if (m_world_cxform_dirty)
            update_world_cxform();
    }
    return m_world_cxform;
}

void character::update_world_matrix()
{
    // The parent's getter refreshes the parent first, so a dirty chain is recomputed from the top
    // down. Matrix products depend on order: start from the parent's, then concatenate the local
    // one.
    if (character* parent = get_parent())
        m_world_matrix = parent->get_world_matrix();
    else
        m_world_matrix.set_identity();
    m_world_matrix.concatenate(m_matrix);
    m_world_matrix_dirty = false;
}

void character::update_world_cxform()
{
    if (character* parent = get_parent())
        m_world_cxform = parent->get_world_cxform();
    else
        m_world_cxform = cxform::identity;
    m_world_cxform.concatenate(m_color_transform);
    m_world_cxform_dirty = false;
}

int character::get_blend_mode()
{
    int mode = 0;
    // With modes 3 here, 0 on the parent and 5 on the grandparent, the result is 5; zeros never
    // overwrite a mode already found.
    for (character* ch = this; ch; ch = ch->get_parent())
        if (ch->m_effect.m_blend_mode != 0)
            mode = ch->m_effect.m_blend_mode;
    return mode;
}

void character::get_bound(rect* bound)
{
    character_def* def = get_character_def();
    // Without a definition the caller's rectangle is left untouched.
    if (!def)
        return;
    def->get_bound(bound);
    m_matrix.transform(bound);
}

float character::get_width()
{
    rect bound;
    get_bound(&bound);
    float w = bound.x_max - bound.x_min;
    // Written so that a negative, subnormal or NaN difference fails the test and gives 0.
    return w >= SMALLEST_NORMAL ? w : 0.0f;
}

float character::get_height()
{
    rect bound;
    get_bound(&bound);
    float h = bound.y_max - bound.y_min;
    return h >= SMALLEST_NORMAL ? h : 0.0f;
}

void character::do_display_callback()
{
    if (!m_display_callback)
        return;
    render_handler* rh = get_render_handler();
    if (rh)
        rh->begin_display_callback();
    render_state state;
    state.m_object = this;
    state.m_world_matrix = get_world_matrix();
    state.m_world_cxform = get_world_cxform();
    m_display_callback(state, m_display_callback_data);
    // The callback may have removed the handler.
    if ((rh = get_render_handler()) != nullptr)
        rh->end_display_callback();
}

void character::do_mouse_drag()
{
    const drag_state* ds = get_drag_state();
    if (!ds || ds->m_character != this)
        return;
    int x = 0, y = 0, buttons = 0;
    if (character* root_movie = get_root_movie())
        root_movie->get_mouse_state(&x, &y, &buttons);
    // Pointer pixels become twips to match the drag bounds: with x bounds 0 to 2000, a pointer at
    // 150 gives 3000, held to 2000.
    point world(static_cast<float>(x) * 20.0f, static_cast<float>(y) * 20.0f);
    if (ds->m_bound) {
        world.x = std::fmax(ds->m_bound_x0, std::fmin(world.x, ds->m_bound_x1));
        world.y = std::fmax(ds->m_bound_y0, std::fmin(world.y, ds->m_bound_y1));
    }
    if (!ds->m_lock_center)
        return;
    point local = world;
    // m_matrix is relative to the parent, so the world point is taken back through the parent's
    // world matrix. Without a parent, world and local space coincide.
    if (character* parent = get_parent())
        parent->get_world_matrix().transform_by_inverse(&local, world);
    m_matrix.tx = finite_or_zero(local.x);
    m_matrix.ty = finite_or_zero(local.y);
    m_world_matrix_dirty = true;
}

bool character::get_member(const kx_stringi& name, as_value* val)
{
    switch (get_standard_member(name)) {
    case M_X:
        val->set_double(m_matrix.tx / 20.0);
        return true;
    case M_Y:
        val->set_double(m_matrix.ty / 20.0);
        return true;
    case M_XSCALE:
        val->set_double(m_matrix.get_x_scale() * 100.0);
        return true;
    case M_YSCALE:
        val->set_double(m_matrix.get_y_scale() * 100.0);
        return true;
    case M_ALPHA:
        val->set_double(m_color_transform.m_[3][0] * 100.0);
        return true;
    case M_VISIBLE:
        val->set_bool(get_visible());
        return true;
    case M_WIDTH:
        // Sizes drop the fraction but positions keep it: 250 twips read as 12 for a width and as
        // 12.5 for _x.
        val->set_double(std::trunc(get_width() / 20.0));
        return true;
    case M_HEIGHT:
        val->set_double(std::trunc(get_height() / 20.0));
        return true;
    case M_ROTATION:
        val->set_double(m_matrix.get_rotation() * DEGREES_PER_RADIAN);
        return true;
    case M_TARGET: {
        character* parent = get_parent();
        if (!parent) {
            val->set_string("/");
            return true;
        }
        as_value parent_target;
        // Each ancestor builds its own path first, giving "/" at the top, then "/a", then "/a/b".
        // The test below avoids a double slash under the top object.
        parent->get_member("_target", &parent_target);
        kx_string path = parent_target.to_kx_string();
        if (path != "/")
            path += "/";
        path += m_name.length() > 0 ? m_name : kx_string("noname");
        val->set_kx_string(path);
        return true;
    }
    case M_NAME:
        val->set_kx_string(m_name);
        return true;
    case M_DROPTARGET:
        val->set_string("/_root");
        return true;
    case M_URL:
        val->set_string("kxswf");
        return true;
    case M_HIGHQUALITY:
        val->set_bool(true);
        return true;
    case M_FOCUSRECT:
        val->set_bool(false);
        return true;
    case M_SOUNDBUFTIME:
        val->set_double(0.0);
        return true;
    case M_XMOUSE:
    case M_YMOUSE: {
        int x = 0, y = 0, buttons = 0;
        get_mouse_state(&x, &y, &buttons);
        point world(static_cast<float>(x) * 20.0f, static_cast<float>(y) * 20.0f);
        point local;
        get_world_matrix().transform_by_inverse(&local, world);
        val->set_double((get_standard_member(name) == M_XMOUSE ? local.x : local.y) / 20.0);
        return true;
    }
    case M_PARENT:
    case M_DOTDOT: {
        character* parent = get_parent();
        val->set_as_object(parent && parent->is(AS_OBJECT) ? parent : nullptr);
        return true;
    }
    case M_THIS_PROPERTY:
    case M_DOT:
        val->set_as_object(this);
        return true;
    case M_ROOT:
    case M_LEVEL0:
        val->set_as_object(get_root_movie());
        return true;
    case M_GLOBAL:
        val->set_as_object(get_global());
        return true;
    default:
        return as_object::get_member(name, val);
    }
}

bool character::set_member(const kx_stringi& name, const as_value& val)
{
    switch (get_standard_member(name)) {
    case M_X:
        m_matrix.tx = finite_or_zero(val.to_number() * 20.0);
        m_world_matrix_dirty = true;
        return true;
    case M_Y:
        m_matrix.ty = finite_or_zero(val.to_number() * 20.0);
        m_world_matrix_dirty = true;
        return true;
    case M_XSCALE:
        // The matrix is rebuilt from both scales and the rotation, so the two unchanged parts are
        // read back from it first.
        m_matrix.set_scale_rotation(static_cast<float>(val.to_number() / 100.0), m_matrix.get_y_scale(),
                                    m_matrix.get_rotation());
        m_world_matrix_dirty = true;
        return true;
    case M_YSCALE:
        m_matrix.set_scale_rotation(m_matrix.get_x_scale(), static_cast<float>(val.to_number() / 100.0),
                                    m_matrix.get_rotation());
        m_world_matrix_dirty = true;
        return true;
    case M_ROTATION:
        m_matrix.set_scale_rotation(m_matrix.get_x_scale(), m_matrix.get_y_scale(),
                                    static_cast<float>(val.to_number() * 3.1415927 / 180.0));
        m_world_matrix_dirty = true;
        return true;
    case M_WIDTH:
    case M_HEIGHT: {
        bool is_width = get_standard_member(name) == M_WIDTH;
        double wanted = val.to_number();
        double current = (is_width ? get_width() : get_height()) / 20.0;
        // A non-finite size is ignored yet reported as handled, so it does not reach as_object.
        if (!std::isfinite(wanted))
            return true;
        // An empty bound cannot be scaled to a size: both scales become 0.
        if (!(current > 0.0)) {
            m_matrix.set_scale_rotation(0.0f, 0.0f, m_matrix.get_rotation());
            m_world_matrix_dirty = true;
            return true;
        }
        // This follows the empty-bound test, so a zero or negative size leaves a non-empty object
        // unchanged.
        if (!(wanted > 0.0))
            return true;
        float x_scale = m_matrix.get_x_scale();
        float y_scale = m_matrix.get_y_scale();
        // The measured size already includes the present scale, so that scale is corrected by the
        // ratio: 50 pixels wide at scale 1, set to 100, gives 1 / (50 / 100) = 2.
        if (is_width)
            x_scale = static_cast<float>(x_scale / (current / wanted));
        else
            y_scale = static_cast<float>(y_scale / (current / wanted));
        m_matrix.set_scale_rotation(x_scale, y_scale, m_matrix.get_rotation());
        m_world_matrix_dirty = true;
        return true;
    }
    case M_ALPHA:
        m_color_transform.m_[3][0] = finite_or_zero(val.to_number() / 100.0);
        m_world_cxform_dirty = true;
        return true;
    case M_VISIBLE:
        set_visible(val.to_bool());
        return true;
    case M_NAME:
        m_name = val.to_kx_string();
        return true;
    // These writes are accepted and dropped; reads keep giving the fixed values in get_member.
    case M_HIGHQUALITY:
    case M_FOCUSRECT:
    case M_SOUNDBUFTIME:
        return true;
    default:
        // Names that only get_member handles, such as _target, also arrive here when written, but
        // reading them still gives the computed value.
        return as_object::set_member(name, val);
    }
}
} // namespace kxswf
