#ifndef QBX_TEST_SCRIPT_TEST_ENV_H_INCLUDED
#define QBX_TEST_SCRIPT_TEST_ENV_H_INCLUDED

#include "as_environment.h"
#include "as_object.h"
#include "character.h"
#include "container.h"
#include "player.h"
#include "root.h"
#include "smart_ptr.h"

namespace kxswftest
{
using namespace kxswf;

//! A display object with its own environment (target: itself) and named
//! children found as members, as movie clips are; enough for the script
//! machinery without a movie.
class test_clip : public character
{
public:
    explicit test_clip(player* p) : character(p), m_env(p) { m_env.set_target(this); }

    as_environment* get_environment() override { return &m_env; }

    bool get_member(const kx_stringi& name, as_value* val) override
    {
        for (int i = 0; i < m_children.size(); ++i) {
            if (kx_string::stricmp(m_children[i]->get_name().c_str(), name.c_str()) == 0) {
                val->set_as_object(m_children[i].get_ptr());
                return true;
            }
        }
        return character::get_member(name, val);
    }

    //! Marks itself, its members and environment, and its children.
    void alive() override
    {
        this_alive();
        if (player* p = get_player())
            p->set_alive(this);
        for (int i = 0; i < m_children.size(); ++i)
            m_children[i]->alive();
    }

    void remove_display_object(character* ch) override
    {
        for (int i = 0; i < m_children.size(); ++i) {
            if (m_children[i].get_ptr() == ch) {
                m_children.remove(i);
                return;
            }
        }
    }
    void clear_display_objects() override { m_children.clear(); }

    // As clips do: the topmost clip is the root movie.
    character* get_root_movie() override
    {
        character* parent = get_parent();
        return parent ? parent->get_root_movie() : this;
    }

    // As clips do: a refreshed world transform reaches every child.
    void update_world_matrix() override
    {
        character::update_world_matrix();
        for (int i = 0; i < m_children.size(); ++i)
            m_children[i]->update_world_matrix();
    }

    test_clip* add_child(const char* name, int depth)
    {
        test_clip* child = new (swf::MEMHINT_DEFAULT) test_clip(get_player());
        child->set_name(name);
        child->set_depth(depth);
        child->set_parent(this);
        const smart_ptr<test_clip> entry(child);
        m_children.push_back(entry);
        return child;
    }

    as_environment m_env;
    array<smart_ptr<test_clip>> m_children;
};

//! A player with a root whose root movie is a test clip.
struct ScriptTestEnv
{
    ScriptTestEnv()
        : m_player(new (swf::MEMHINT_DEFAULT) player),
          m_root_movie(new (swf::MEMHINT_DEFAULT) test_clip(m_player.get_ptr())),
          m_root(new (swf::MEMHINT_DEFAULT) root(m_player.get_ptr(), nullptr))
    {
        m_root->set_root_movie(m_root_movie.get_ptr());
    }
    ~ScriptTestEnv()
    {
        m_root = nullptr;
        m_root_movie = nullptr;
        m_player = nullptr;
    }

    player* get_player() const { return m_player.get_ptr(); }
    as_object* global() const { return m_player->get_global(); }
    test_clip* movie() const { return m_root_movie.get_ptr(); }
    //! A plain object of this player.
    as_object* make_object() const { return new (swf::MEMHINT_DEFAULT) as_object(m_player.get_ptr()); }
    void collect() const { m_root->collect_garbage(); }

    smart_ptr<player> m_player;
    smart_ptr<test_clip> m_root_movie;
    smart_ptr<root> m_root;
};
} // namespace kxswftest

#endif
