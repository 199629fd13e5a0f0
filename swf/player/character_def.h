#ifndef KXSWF_CHARACTER_DEF_H_INCLUDED
#define KXSWF_CHARACTER_DEF_H_INCLUDED

#include "as_object.h"
#include "container.h"
#include "smart_ptr.h"

namespace kxswf
{
class action_buffer;
class as_environment;
class as_function;
class as_value;
class character;
class kx_file;
class player;
class stream;
struct cache_options;
struct rect;

//! Base of everything a movie's dictionary holds. Definitions hold their
//! player and their script class weakly.
class character_def : public as_object_interface
{
public:
    explicit character_def(player* p);
    ~character_def() override;

    bool is(int class_id) const override { return class_id == AS_CHARACTER_DEF; }

    //! A new instance showing this definition, not yet placed; definitions
    //! with an instance class of their own override it.
    virtual character* create_character_instance(character* parent, int id);
    virtual void display(character* instance) { (void)instance; }
    virtual bool point_test_local(float x, float y)
    {
        (void)x;
        (void)y;
        return false;
    }
    virtual void get_bound(rect* bound) { (void)bound; }
    virtual void output_cached_data(kx_file* out, const cache_options& options)
    {
        (void)out;
        (void)options;
    }
    virtual void input_cached_data(kx_file* in) { (void)in; }
    //! The text-settings tag; only text definitions read it.
    virtual void csm_textsetting(stream* in, int tag_type)
    {
        (void)in;
        (void)tag_type;
    }
    //! The ActionScript 3 class of an instance; none by default.
    virtual as_function* instanciate_class(character* instance) const
    {
        (void)instance;
        return nullptr;
    }

    //! The loading player, or null once it has died.
    player* get_player() { return m_player.get_ptr(); }

    //! The script class of the symbol: a function is kept (weakly), anything
    //! else clears it.
    void set_registered_class_constructor(const as_value& ctor);
    //! Makes a new instance an instance of the symbol's class and runs the
    //! class constructor on it; without a class nothing happens.
    void instanciate_registered_class(character* ch);

    int m_id;

protected:
    weak_ptr<as_function> m_class_constructor;
    weak_ptr<player> m_player;

private:
    character_def(const character_def&) = delete;
    character_def& operator=(const character_def&) = delete;
};
//! Runs each action buffer in the environment, in order.
void execute_actions(as_environment* env, const array<action_buffer*>& actions);
} // namespace kxswf

#endif
