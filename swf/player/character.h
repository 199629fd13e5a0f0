#ifndef KXSWF_CHARACTER_H_INCLUDED
#define KXSWF_CHARACTER_H_INCLUDED

#include <cstdint>

#include "as_object.h"
#include "kx_string.h"
#include "smart_ptr.h"

namespace kxswf
{
class action_buffer;
class movie_def_impl;

//! The display object: a script object with a name, a depth and a parent.
class character : public as_object
{
public:
    explicit character(player* player_ptr) : as_object(player_ptr), m_depth(0) {}

    bool is(int class_id) const override { return class_id == AS_CHARACTER || as_object::is(class_id); }

    character* get_parent() { return m_parent.get_ptr(); }
    void set_parent(character* parent) { m_parent = parent; }
    int32_t get_depth() const { return m_depth; }
    void set_depth(int32_t depth) { m_depth = depth; }
    const kx_string& get_name() const { return m_name; }
    void set_name(const char* name) { m_name = name; }

    //! Removes a child from this object's display list.
    virtual void remove_display_object(character* /*ch*/) {}
    //! Empties this object's display list.
    virtual void clear_display_objects() {}
    //! A new instance of the definition in this object's place; null when the
    //! object cannot be replaced.
    virtual character* replace_me(movie_def_impl* /*def*/) { return nullptr; }

    // The timeline that the frame actions drive. A display object without a
    // timeline ignores them; movie clips override them.
    //! Queues the buffer to run with the clip's frame actions.
    virtual void add_action_buffer(const action_buffer* /*buf*/) {}
    //! 0-based.
    virtual int get_current_frame() const { return 0; }
    virtual void goto_frame(int /*frame*/) {}
    //! False when no frame carries the label.
    virtual bool goto_labeled_frame(const char* /*label*/) { return false; }
    //! 0 play, 1 stop.
    virtual void set_play_state(int /*state*/) {}
    //! Runs the actions of the frame named by the value now.
    virtual void call_frame_actions(const as_value& /*frame*/) {}
    virtual character* clone_display_object(const kx_string& /*name*/, int /*depth*/) { return nullptr; }

protected:
    kx_string m_name;
    int32_t m_depth;
    weak_ptr<character> m_parent;
};
} // namespace kxswf

#endif
