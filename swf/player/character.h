#ifndef KXSWF_CHARACTER_H_INCLUDED
#define KXSWF_CHARACTER_H_INCLUDED

#include <cstdint>

#include "as_object.h"
#include "kx_string.h"
#include "smart_ptr.h"

namespace kxswf
{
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

protected:
    kx_string m_name;
    int32_t m_depth;
    weak_ptr<character> m_parent;
};
} // namespace kxswf

#endif
