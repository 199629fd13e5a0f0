// The movie clip's children, members and host access: placing, replacing,
// cloning and removing children, the clip's script members, variables by
// path, bounds, pointer search, drawing and the collector hooks.
#include "sprite_instance.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

#include "action_buffer.h"
#include "as_function.h"
#include "canvas.h"
#include "character_def.h"
#include "edit_text_character.h"
#include "event_id.h"
#include "filter_engine.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "place_object.h"
#include "player.h"
#include "render_handler.h"
#include "root.h"
#include "sprite_definition.h"
#include "standard_members.h"

namespace kxswf
{
namespace
{
// Button-event handler names whose assignment makes a clip a pointer target.
const char* const FN_NAMES[8] = {"onKeyPress", "onRelease",        "onDragOver", "onDragOut",
                                 "onPress",    "onReleaseOutside", "onRollout",  "onRollover"};

// One hook shared by all clips. While it is null, a clip with no pointer handler of its own takes
// no mouse events.
sprite_mouse_event_callback s_mouse_event_callback = nullptr;

// Turns the rect inside out, minimum above maximum, so the first box merged into it sets all four
// sides. A rect that nothing is merged into stays inverted and has a negative width, which the
// size test in get_bound() relies on.
void set_empty(rect* r)
{
    r->x_min = FLT_MAX;
    r->y_min = FLT_MAX;
    r->x_max = -FLT_MAX;
    r->y_max = -FLT_MAX;
}
} // namespace

// Replaces whatever callback was set before; null switches the hook off.
void register_sprite_mouse_event_callback(sprite_mouse_event_callback callback)
{
    s_mouse_event_callback = callback;
}

// Members.

bool sprite_instance::get_member(const kx_stringi& name, as_value* val)
{
    // Built-in methods are looked up first, so neither a child nor a script member called "play"
    // can hide the method of that name.
    if (get_builtin(BUILTIN_SPRITE_METHOD, name, val))
        return true;
    int number = 0;
    switch (get_standard_member(name)) {
    case M_CURRENTFRAME:
        // Frames are kept from 0 but scripts count from 1: a stored 0 reads as 1.
        number = m_current_frame + 1;
        break;
    case M_TOTALFRAMES:
        number = get_frame_count();
        break;
    case M_FRAMESLOADED:
        number = get_loading_frame();
        break;
    case M_ENABLED:
        val->set_bool(m_enabled);
        return true;
    default:
        // Every name not handled above ends up here, standard members included. A child's instance
        // name is tried before the character's own members, so a child hides a variable with the
        // same name.
        if (character* child = m_display_list.get_character_by_name_i(name)) {
            val->set_as_object(child);
            return true;
        }
        return character::get_member(name, val);
    }
    // A negative count reads as undefined instead of as a number.
    if (number < 0)
        val->set_undefined();
    else
        val->set_double(number);
    return true;
}

// Only the enabled flag is stored in the clip itself. Writes to the frame counters get no special
// treatment and go to the base class like any other name.
bool sprite_instance::set_member(const kx_stringi& name, const as_value& val)
{
    if (get_standard_member(name) == M_ENABLED) {
        m_enabled = val.to_bool();
        return true;
    }
    return character::set_member(name, val);
}

// Turns the assignment of a handler into a flag, so that the pointer search can test
// m_has_mouse_handler instead of looking up eight members per clip. Only the name counts; the
// value is not looked at.
void sprite_instance::notify_set_member(const kx_stringi& name, const as_value& /*val*/)
{
    const char* text = name.c_str();
    // This name must match in case, while the pointer handlers below are compared without it.
    if (std::strcmp(text, "onEnterFrame") == 0) {
        m_on_enter_frame = true;
        return;
    }
    // Quick way out for ordinary members. The two letters must be lower case, so "OnPress" stops
    // here. With an empty name the first test already succeeds and text[1] is not read.
    if (text[0] != 'o' || text[1] != 'n')
        return;
    for (const char* handler : FN_NAMES) {
        // Case is ignored, so the table's "onRollout" also matches a script's "onRollOut".
        if (kx_string::stricmp(text, handler) == 0) {
            m_has_mouse_handler = true;
            return;
        }
    }
}

// Leaves the names on the environment's stack: first those of the base class, then those of the
// children.
void sprite_instance::enumerate(as_environment* env)
{
    character::enumerate(env);
    for (int i = 0; i < m_display_list.size(); ++i) {
        const kx_string& name = m_display_list.get_character(i)->get_name();
        // A child without a name cannot be reached by a script, so it is left out.
        if (name.length() > 0)
            env->push(as_value(name));
    }
}

// Children by character id.

character* sprite_instance::add_display_object(int id, const char* name, const array<swf_event*>* handlers, int depth,
                                               bool replace_if_depth_is_occupied, const cxform& color_xform,
                                               const matrix& mat, const effect& e, float ratio, uint16_t clip_depth)
{
    // Places a child from the clip's own dictionary. The result is null whenever no new child was
    // made: the id is unknown, the same child is already there, a limit was reached or the
    // definition gave no instance.
    character_def* def = m_def.get_ptr() ? m_def->get_character_def(id) : nullptr;
    if (!def) {
        log_error("sprite::add_display_object(): unknown cid = %d\n", id);
        return nullptr;
    }
    const char* instance_name = name ? name : "";
    // Starts at the list position for this depth and walks on while the depth stays the same,
    // since neighbours may share it. A negative position skips the loop.
    const int index = m_display_list.get_display_index(depth);
    for (int i = index; i >= 0 && i < m_display_list.size(); ++i) {
        character* existing = m_display_list.get_character(i);
        if (existing->get_depth() != depth)
            break;
        // The same id and name at the same depth count as the same child placed again. It is moved
        // rather than rebuilt, so its members and its playhead survive. A null name was turned
        // into an empty one above, so unnamed children match each other too.
        if (existing->get_id() == id && existing->get_name() == instance_name) {
            move_display_object(depth, true, color_xform, true, mat, true, e, ratio, clip_depth);
            return nullptr;
        }
    }
    // Both limits are tested before an instance exists, so a refusal leaves the display list
    // untouched.
    if (instantiation_too_deep(this, id) || movie_bound_reached(this, id))
        return nullptr;

    // Holds the new child until the display list has it. Once this function returns, the raw
    // pointer it hands out depends on the list's hold.
    const smart_ptr<character> obj(def->create_character_instance(this, id));
    if (!obj.get_ptr())
        return nullptr;
    obj->set_name(instance_name);
    if (handlers) {
        // Handlers become plain members under their event's function name. They must be set before
        // the CONSTRUCT event below, or a handler for that event would not be found.
        for (int i = 0; i < handlers->size(); ++i) {
            const swf_event* ev = (*handlers)[i];
            obj->set_member(kx_stringi(kx_string(ev->m_event.get_function_name())), ev->m_method);
        }
    }
    m_display_list.add_display_object(obj.get_ptr(), depth, replace_if_depth_is_occupied, color_xform, mat, e, ratio,
                                      clip_depth);
    // Sent only after placement, so the handler runs on a child that already has its name, depth
    // and parent list. The local obj keeps the child alive while the handler runs.
    obj->on_event(event_id(event_id::CONSTRUCT));
    return obj.get_ptr();
}

void sprite_instance::move_display_object(int depth, bool use_cxform, const cxform& color_xform, bool use_matrix,
                                          const matrix& mat, bool use_effect, const effect& e, float ratio,
                                          uint16_t clip_depth)
{
    m_display_list.move_display_object(depth, use_cxform, color_xform, use_matrix, mat, use_effect, e, ratio,
                                       clip_depth);
}

void sprite_instance::replace_display_object(int id, const char* name, int depth, bool use_cxform,
                                             const cxform& color_xform, bool use_matrix, const matrix& mat,
                                             bool use_effect, const effect& e, float ratio, uint16_t clip_depth)
{
    // Unlike add_display_object(), this does not look for a matching child: it makes a new
    // instance each time, attaches no handlers and sends no CONSTRUCT event.
    character_def* def = m_def.get_ptr() ? m_def->get_character_def(id) : nullptr;
    if (!def) {
        log_error("sprite::replace_display_object(): unknown cid = %d\n", id);
        return;
    }
    if (instantiation_too_deep(this, id) || movie_bound_reached(this, id))
        return;
    const smart_ptr<character> obj(def->create_character_instance(this, id));
    if (!obj.get_ptr())
        return;
    // With a null or empty name, the instance keeps the name it was created with.
    if (name && *name)
        obj->set_name(name);
    m_display_list.replace_display_object(obj.get_ptr(), depth, use_cxform, color_xform, use_matrix, mat, use_effect, e,
                                          ratio, clip_depth);
}

void sprite_instance::replace_display_object(character* ch, const char* name, int depth, bool use_cxform,
                                             const cxform& color_xform, bool use_matrix, const matrix& mat,
                                             bool use_effect, const effect& e, float ratio, uint16_t clip_depth)
{
    // Takes an instance that is already made. The caller must hold a reference to it during the
    // call and must have checked the movie's limits, as both replace_me() methods do.
    if (!ch)
        return;
    if (name && *name)
        ch->set_name(name);
    m_display_list.replace_display_object(ch, depth, use_cxform, color_xform, use_matrix, mat, use_effect, e, ratio,
                                          clip_depth);
}

void sprite_instance::remove_display_object(int depth, int id)
{
    m_display_list.remove_display_object(depth, id);
}

void sprite_instance::remove_display_object(character* ch)
{
    m_display_list.remove_display_object(ch);
}

void sprite_instance::remove_display_object(const kx_string& name)
{
    // The name is resolved to a child first and the removal then goes by that child's depth and
    // id. An unknown name does nothing.
    if (character* ch = m_display_list.get_character_by_name(name))
        remove_display_object(ch->get_depth(), ch->get_id());
}

void sprite_instance::clear_display_objects()
{
    m_display_list.clear();
}

int sprite_instance::get_id_at_depth(int depth) const
{
    // The result -1 means an empty depth, but a child made by attach_movie() also has the id -1,
    // so the value alone does not prove that the depth is free.
    character* ch = m_display_list.get_character_at_depth(depth);
    return ch ? ch->get_id() : -1;
}

// Children made by scripts.

sprite_instance* sprite_instance::attach_movie(const kx_string& symbol, const kx_string& instance_name, int depth)
{
    // The symbol is searched in this clip's movie and then up through its parents. Only sprite
    // definitions pass; the cast further down depends on this test, and any other exported
    // resource gives null.
    character_def* def = find_exported_resource(symbol);
    if (!def || !def->is(AS_SPRITE_DEFINITION))
        return nullptr;
    // The id -1 marks a clip attached by a script. clone_display_object() later goes by it.
    if (instantiation_too_deep(this, -1) || movie_bound_reached(this, -1))
        return nullptr;
    const smart_ptr<sprite_instance> child(new (swf::MEMHINT_DEFAULT) sprite_instance(
        get_player(), static_cast<sprite_definition*>(def), get_root_ptr(), this, -1));
    child->set_name(instance_name.c_str());
    m_display_list.add_display_object(child.get_ptr(), depth, true, m_color_transform, m_matrix, m_effect, 0.0f, 0);
    // Advances the child once right away, so the calling script gets a clip that has already taken
    // its first step instead of one that waits for the next tick.
    child->advance(1.0f);
    return child.get_ptr();
}

sprite_instance* sprite_instance::add_empty_movieclip(const char* name, int depth)
{
    // Makes a clip with a new definition of its own. It gets id 0, not the -1 of attach_movie(),
    // so clone_display_object() copies a drawing made on it.
    if (movie_bound_reached(this, 0))
        return nullptr;
    // The local reference to the definition ends with this function; afterwards the clip's m_def
    // keeps it alive.
    const smart_ptr<sprite_definition> def(new (swf::MEMHINT_DEFAULT) sprite_definition(get_player(), nullptr));
    const smart_ptr<sprite_instance> child(new (swf::MEMHINT_DEFAULT)
                                               sprite_instance(get_player(), def.get_ptr(), get_root_ptr(), this, 0));
    child->set_name(name ? name : "");
    m_display_list.add_display_object(child.get_ptr(), depth, true, cxform::identity, matrix::identity, effect(), 0.0f,
                                      0);
    return child.get_ptr();
}

character* sprite_instance::create_text_field(const char* name, int depth, int x, int y, int width, int height)
{
    if (movie_bound_reached(this, 0))
        return nullptr;
    // Width and height go into the new definition just as given, while x and y only set where the
    // field is placed.
    const smart_ptr<character_def> def(new (swf::MEMHINT_DEFAULT) edit_text_character_def(get_player(), width, height));
    const smart_ptr<character> field(def->create_character_instance(this, 0));
    if (!field.get_ptr())
        return nullptr;
    field->set_name(name ? name : "");
    matrix m;
    // A pixel is 20 twips: x = 10 and y = 5 give a translation of 200 and 100. The values become
    // floats before the multiplication, so a large integer cannot overflow.
    m.concatenate_translation(static_cast<float>(x) * 20.0f, static_cast<float>(y) * 20.0f);
    m_display_list.add_display_object(field.get_ptr(), depth, true, cxform::identity, m, effect(), 0.0f, 0);
    return field.get_ptr();
}

character* sprite_instance::clone_display_object(const kx_string& name, int depth)
{
    // The clone becomes a sibling, so a parent clip is needed to take it into its display list.
    // The root has none and cannot be cloned.
    character* parent = get_parent();
    if (!parent || !parent->is(AS_SPRITE)) {
        log_error("can't clone _root\n");
        return nullptr;
    }
    // A clip attached by a script (id -1) is cloned from its own definition,
    // whatever kind that is.
    const int clone_id = m_id == -1 ? -1 : 0;
    // The limit is tested against the parent, because the parent will hold the clone.
    if (movie_bound_reached(parent, clone_id))
        return nullptr;
    const smart_ptr<sprite_instance> clone(
        new (swf::MEMHINT_DEFAULT) sprite_instance(get_player(), m_def.get_ptr(), get_root_ptr(), parent, clone_id));
    clone->set_root_ptr(get_root_ptr());
    clone->set_name(name.c_str());
    // A script-made clip's drawing is not carried over.
    if (m_id != -1 && m_canvas.get_ptr()) {
        // m_canvas is tested first because get_canvas() would create a canvas for a clip that has
        // never drawn. The clone gets a canvas object of its own and the drawing is copied into
        // it, so the two clips do not draw on the same object.
        canvas* own = get_canvas();
        canvas* copy = clone->get_canvas();
        if (own && copy)
            *copy = *own;
    }
    // The clone starts with the original's colour, matrix, effect, ratio and clip depth, so it
    // appears in the same place. A child already at the given depth gives way to it.
    static_cast<sprite_instance*>(parent)->m_display_list.add_display_object(
        clone.get_ptr(), depth, true, m_color_transform, m_matrix, m_effect, m_ratio, m_clip_depth);
    // Members are copied last, when the clone already has its name, root and place in the list.
    copy_to(clone.get_ptr());
    return clone.get_ptr();
}

canvas* sprite_instance::get_canvas()
{
    // Makes the canvas on first use. The placed character is kept in m_canvas, but the return
    // value is its definition, which is the object that drawing calls change. Null means a limit
    // was reached or no canvas could be made.
    if (!m_canvas.get_ptr()) {
        if (movie_bound_reached(this, -1))
            return nullptr;
        // Each clip gets a separate canvas definition; a shared one would show one clip's drawing
        // in another.
        const smart_ptr<canvas> def(new (swf::MEMHINT_DEFAULT) canvas(get_player()));
        m_canvas = def->create_character_instance(this, -1);
        if (!m_canvas.get_ptr())
            return nullptr;
        // The canvas goes on top of the children present at this moment and keeps that depth.
        // Children placed later at a greater depth lie above it.
        m_display_list.add_display_object(m_canvas.get_ptr(), m_display_list.get_highest_depth(), true,
                                          m_color_transform, m_matrix, m_effect, 0.0f, 0);
    }
    character_def* def = m_canvas->get_character_def();
    return def && def->is(AS_CANVAS) ? static_cast<canvas*>(def) : nullptr;
}

void sprite_instance::clear_canvas()
{
    if (!m_canvas.get_ptr())
        return;
    // The local reference keeps the canvas alive through its removal. m_canvas is cleared first,
    // so nothing that runs during the removal finds the old canvas, and the next get_canvas()
    // starts an empty one.
    const smart_ptr<character> held = m_canvas;
    m_canvas = nullptr;
    remove_display_object(held.get_ptr());
}

character* sprite_instance::replace_me(character_def* def)
{
    // Puts an instance of another definition in this clip's place, under the same parent, name and
    // depth. The three false flags tell the display list not to apply the colour transform, matrix
    // and effect passed along with them.
    character* parent = get_parent();
    if (!parent) {
        log_error("character can't replace _root\n");
        return nullptr;
    }
    if (!def || !parent->is(AS_SPRITE) || movie_bound_reached(parent, 0))
        return nullptr;
    const smart_ptr<character> obj(def->create_character_instance(parent, 0));
    if (!obj.get_ptr())
        return nullptr;
    obj->set_parent(parent);
    static_cast<sprite_instance*>(parent)->replace_display_object(obj.get_ptr(), m_name.c_str(), m_depth, false,
                                                                  m_color_transform, false, m_matrix, false, m_effect,
                                                                  m_ratio, m_clip_depth);
    return obj.get_ptr();
}

character* sprite_instance::replace_me(movie_def_impl* def)
{
    // Replaces this clip with a whole movie. A clip without a parent is the root movie, so there
    // the player's root is exchanged; any other clip is replaced inside its parent.
    if (!def)
        return nullptr;
    character* parent = get_parent();
    if (!parent) {
        // The player holds the new root: the host holds only the old one.
        player* p = get_player();
        smart_ptr<root> r = def->create_instance();
        if (!r.get_ptr() || !p)
            return nullptr;
        p->adopt_root(r.get_ptr());
        return r->get_root_movie();
    }
    if (!parent->is(AS_SPRITE) || movie_bound_reached(parent, -1))
        return nullptr;
    // The movie itself becomes the child's definition. That is why find_exported_resource() and
    // the byte counters, which test for AS_MOVIE_DEF, work on the loaded movie from then on.
    const smart_ptr<sprite_instance> child(new (swf::MEMHINT_DEFAULT)
                                               sprite_instance(get_player(), def, get_root_ptr(), parent, -1));
    child->set_root_ptr(get_root_ptr());
    static_cast<sprite_instance*>(parent)->replace_display_object(child.get_ptr(), m_name.c_str(), m_depth, false,
                                                                  m_color_transform, false, m_matrix, false, m_effect,
                                                                  m_ratio, m_clip_depth);
    return child.get_ptr();
}

character_def* sprite_instance::find_exported_resource(const kx_string& symbol)
{
    // Searches the clip's own movie and then each parent clip in turn, so the nearest export of a
    // name wins. A definition that is not a whole movie passes the question straight up. The
    // search ends with null at the first parent that is missing or is not a clip.
    movie_definition* def = get_movie_definition();
    if (def && def->is(AS_MOVIE_DEF)) {
        if (character_def* found = static_cast<movie_def_impl*>(def)->get_exported_resource(symbol))
            return found;
    }
    character* parent = get_parent();
    if (parent && parent->is(AS_SPRITE))
        return static_cast<sprite_instance*>(parent)->find_exported_resource(symbol);
    return nullptr;
}

// Host access.

const char* sprite_instance::get_variable(const char* path)
{
    // Static, so that the returned text still has an owner after the return. The next call, on
    // this clip or another, overwrites it; the caller must copy the text before then.
    static as_value s_result;
    s_result = m_env.get_variable(kx_string(path ? path : ""), with_stack());
    return s_result.to_string();
}

namespace
{
// The host's set_variable: the value as a string, narrow or wide.
template <class C>
void set_variable_text(as_environment& env, const char* path, const C* value)
{
    // The path is checked before the value because the second message prints the path. In both
    // cases no variable is changed.
    if (!path) {
        log_error("error: NULL path_to_var passed to set_variable()\n");
        return;
    }
    if (!value) {
        log_error("error: NULL passed to set_variable('%s', NULL)\n", path);
        return;
    }
    env.set_variable(kx_string(path), as_value(value), with_stack());
}
} // namespace

void sprite_instance::set_variable(const char* path, const char* value)
{
    set_variable_text(m_env, path, value);
}

void sprite_instance::set_variable(const char* path, const wchar_t* value)
{
    set_variable_text(m_env, path, value);
}

as_value sprite_instance::call_method(const char* name, as_value* args, int nargs)
{
    // The called method may remove this very clip. The extra reference keeps the clip and its
    // m_env alive until the call is over.
    const smart_ptr<sprite_instance> hold(this);
    return as_value(kxswf::call_method(&m_env, this, name, args, nargs));
}

const char* sprite_instance::call_method_args(const char* name, const char* format, va_list args)
{
    // Held for the same reason as in call_method(). The argument list is used up by the parsing,
    // so the caller must not read from it again, only end it.
    const smart_ptr<sprite_instance> hold(this);
    return call_method_parsed(&m_env, this, name, format, args);
}

void sprite_instance::attach_display_callback(const char* path, display_callback_fn callback, void* user_data)
{
    // The path is resolved once, now: the callback belongs to the character found, not to the
    // path. If the path leads to no character, nothing is set.
    const as_value val = m_env.get_variable(kx_string(path ? path : ""), with_stack());
    as_object* obj = val.to_object();
    if (obj && obj->is(AS_CHARACTER))
        static_cast<character*>(obj)->set_display_callback(callback, user_data);
}

// Geometry and pointer.

bool sprite_instance::hit_test(character* other)
{
    // Compares upright boxes built from each side's world position, width and height, and asks
    // whether one of the other's four corners lies in this clip's box. With this clip at 0, 0 and
    // 100 by 100, another of 50 by 50 at 90, 90 hits through its first corner.
    if (!other)
        return false;
    const matrix& mine = get_world_matrix();
    rect box;
    box.x_min = mine.tx;
    box.y_min = mine.ty;
    box.x_max = mine.tx + get_width();
    box.y_max = mine.ty + get_height();
    const matrix& theirs = other->get_world_matrix();
    const float x = theirs.tx;
    const float y = theirs.ty;
    const float w = other->get_width();
    const float h = other->get_height();
    return box.point_test(x, y) || box.point_test(x, y + h) || box.point_test(x + w, y) || box.point_test(x + w, y + h);
}

void sprite_instance::get_bound(rect* bound)
{
    // The result is in the parent's coordinates: each child reports its box in this clip's space,
    // and m_matrix takes it one level up. If no child has an area, the rect stays inverted as
    // set_empty() left it.
    set_empty(bound);
    for (int i = 0; i < m_display_list.size(); ++i) {
        rect child;
        m_display_list.get_character(i)->get_bound(&child);
        // Leaves out children with no area. An empty clip reports an inverted box, and merging
        // that would stretch the result to the limits of float.
        if (child.x_max - child.x_min > 0.0f && child.y_max - child.y_min > 0.0f) {
            m_matrix.transform(&child);
            bound->expand_to_rect(child);
        }
    }
}

character* sprite_instance::get_topmost_mouse_entity(float x, float y)
{
    // Finds the character under a point given in the parent's coordinates. An invisible clip hides
    // its whole branch from the pointer.
    if (!m_visible)
        return nullptr;
    point p;
    // Brings the point into this clip's space, the one its children use: in a clip shifted by 200,
    // an x of 250 becomes 50.
    m_matrix.transform_by_inverse(&p, point(x, y));
    character* handler = nullptr;
    character* last = nullptr;
    bool hit = false;
    // Walks from the end of the list, where the topmost children are, so the first handler found
    // is the one on top.
    for (int i = m_display_list.size() - 1; i >= 0; --i) {
        character* child = m_display_list.get_character(i);
        if (!child || !child->get_visible())
            continue;
        last = child->get_topmost_mouse_entity(p.x, p.y);
        if (last) {
            if (last->can_handle_mouse_event()) {
                handler = last;
                break;
            }
            // A child that takes no mouse events does not block the ones below it, so the search
            // goes on. The hit is still noted, because this clip itself may want the event.
            hit = true;
        }
        // A child with this name ends the search; children below it are not asked. Hits noted
        // before still count.
        if (child->get_name() == "hitzone")
            break;
    }
    if (!handler && !hit)
        return nullptr;
    // The clip comes before its children: once it handles the mouse itself, handlers inside it do
    // not receive the event.
    if (can_handle_mouse_event())
        return this;
    return handler ? handler : last;
}

bool sprite_instance::is_enabled() const
{
    // A clip is enabled only if its parents are too, so disabling one clip switches off everything
    // inside it.
    if (!m_enabled)
        return false;
    character* parent = const_cast<sprite_instance*>(this)->get_parent();
    return parent ? parent->is_enabled() : true;
}

bool sprite_instance::can_handle_mouse_event()
{
    // Being disabled overrides both the script handlers and the host's callback. The callback is
    // asked only when no handler was ever assigned.
    if (!is_enabled())
        return false;
    if (m_has_mouse_handler)
        return true;
    return s_mouse_event_callback ? s_mouse_event_callback(this) : false;
}

bool sprite_instance::has_keypress_event()
{
    // The member only has to exist; its value does not matter.
    as_value val;
    return get_member(kx_stringi("onKeyPress"), &val);
}

void sprite_instance::display()
{
    if (!get_visible() || !is_visible())
        return;
    // A clip can reach drawing before its first advance. It is advanced here so that it has
    // something to show.
    if (!m_loaded)
        advance(1.0f);
    // This is the alpha multiplier with the parents' values already included, so at zero nothing
    // below can show. The test comes after the advance, so a transparent clip still gets loaded.
    // The display callback is skipped as well.
    if (get_world_cxform().m_[3][0] == 0.0f)
        return;
    if (render_handler* rh = get_render_handler())
        rh->set_blend_mode(blend_mode::from_number(get_blend_mode()));
    // With the filter cache engine, a clip with filters is drawn from its atlas.
    filter_engine* cache = filter_engine::s_instance;
    // The children are drawn directly when there is no cache or no filter, and also when
    // display_cached() reports false.
    if (!cache || get_effect().m_filters.size() == 0 || !cache->display_cached(this))
        m_display_list.display();
    // Runs after the children on both drawing paths, so whatever the host draws lands on top of
    // the clip.
    do_display_callback();
}

void sprite_instance::update_world_matrix()
{
    // The clip's own matrix comes first, because the children's world matrices are built on it.
    character::update_world_matrix();
    for (int i = 0; i < m_display_list.size(); ++i)
        m_display_list.get_character(i)->update_world_matrix();
}

void sprite_instance::update_world_cxform()
{
    // Same order as for the matrix: parent first, then children.
    character::update_world_cxform();
    for (int i = 0; i < m_display_list.size(); ++i)
        m_display_list.get_character(i)->update_world_cxform();
}

// Collector.

void sprite_instance::clear_refs(as_object_visited* visited, as_object* victim)
{
    // Objects may refer to each other in a ring; stopping at one already visited ends the walk.
    if (visited->find_index(this) >= 0)
        return;
    as_object::clear_refs(visited, victim);
    m_display_list.clear_refs(visited, victim);
}

void sprite_instance::alive()
{
    this_alive();
    if (player* p = get_player())
        p->set_alive(this);
    for (int i = 0; i < m_display_list.size(); ++i)
        m_display_list.get_character(i)->alive();
}

void sprite_instance::mark_references(as_object_worklist& pending)
{
    // References are queued in the worklist instead of being followed by recursion, so deep
    // nesting does not use up the call stack. A new reference to a script object added to the clip
    // must be queued here and handled in cut_references().
    character::mark_references(pending);
    for (int i = 0; i < m_display_list.size(); ++i)
        pending.push_back(m_display_list.get_character(i));
    // This reference is separate from the canvas's entry in the display list, so it is queued for
    // itself.
    if (m_canvas.get_ptr())
        pending.push_back(m_canvas.get_ptr());
    if (m_pending_frame_script.get_ptr())
        pending.push_back(m_pending_frame_script.get_ptr());
    // Entries may be null, since cut_references() empties them without erasing them.
    if (m_frame_scripts)
        for (auto it = m_frame_scripts->begin(); it != m_frame_scripts->end(); ++it)
            if (it->second.get_ptr())
                pending.push_back(it->second.get_ptr());
}

void sprite_instance::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    character::cut_references(cut, pending);
    // Children hold their parent weakly: the list itself closes no cycle,
    // but the children's own references may.
    for (int i = 0; i < m_display_list.size(); ++i)
        pending.push_back(m_display_list.get_character(i));
    if (m_pending_frame_script.get_ptr() && cut.matches(m_pending_frame_script.get_ptr()))
        m_pending_frame_script = nullptr;
    if (m_frame_scripts) {
        for (auto it = m_frame_scripts->begin(); it != m_frame_scripts->end(); ++it) {
            // A matching entry is set to null, not erased, so the iterator stays valid and the
            // frame keeps its slot. Functions that do not match are queued, because their own
            // references may still need cutting.
            if (it->second.get_ptr() && cut.matches(it->second.get_ptr()))
                it->second = nullptr;
            else if (it->second.get_ptr())
                pending.push_back(it->second.get_ptr());
        }
    }
}

void sprite_instance::dump(kx_string& indent)
{
    // The indent string is shared with the caller. The two spaces added here are taken off again
    // at the end, so siblings line up.
    indent += "  ";
    std::printf("%s*** movieclip 0x%p ***\n", indent.c_str(), static_cast<void*>(this));
    as_object::dump(indent);
    m_display_list.dump(indent);
    indent.resize(indent.length() - 2);
}

// Definition, root and player.

int sprite_instance::get_loaded_bytes() const
{
    // Only a clip whose definition is a whole movie has byte counts; a sprite inside a movie
    // reports 0.
    return m_def.get_ptr() && m_def->is(AS_MOVIE_DEF)
               ? static_cast<movie_def_impl*>(m_def.get_ptr())->get_loaded_bytes()
               : 0;
}

int sprite_instance::get_file_bytes() const
{
    return m_def.get_ptr() && m_def->is(AS_MOVIE_DEF) ? static_cast<movie_def_impl*>(m_def.get_ptr())->get_file_bytes()
                                                      : 0;
}

character_def* sprite_instance::get_character_def()
{
    return m_def.get_ptr();
}

movie_definition* sprite_instance::get_movie_definition()
{
    return m_def.get_ptr();
}

float sprite_instance::get_pixel_scale() const
{
    // Without a root the scale is 1, which leaves sizes unchanged.
    return get_root_ptr() ? get_root_ptr()->get_pixel_scale() : 1.0f;
}

void sprite_instance::get_mouse_state(int* x, int* y, int* buttons)
{
    if (get_root_ptr()) {
        get_root_ptr()->get_mouse_state(x, y, buttons);
        return;
    }
    character::get_mouse_state(x, y, buttons);
}

character* sprite_instance::get_root_movie()
{
    return get_root_ptr() ? get_root_ptr()->get_root_movie() : character::get_root_movie();
}

float sprite_instance::get_background_alpha() const
{
    return get_root_ptr() ? get_root_ptr()->get_background_alpha() : 1.0f;
}

void sprite_instance::set_background_color(const rgba& color)
{
    if (get_root_ptr())
        get_root_ptr()->set_background_color(color);
}

const character::drag_state* sprite_instance::get_drag_state()
{
    // Points into the root's own state and is not a copy, so it shows later changes. The root has
    // a single drag, shared by all its clips.
    return get_root_ptr() ? &get_root_ptr()->get_drag_state() : nullptr;
}

void sprite_instance::set_drag_state(const drag_state& ds)
{
    if (get_root_ptr())
        get_root_ptr()->get_drag_state() = ds;
}

void sprite_instance::stop_drag()
{
    if (get_root_ptr())
        get_root_ptr()->stop_drag();
}
} // namespace kxswf
