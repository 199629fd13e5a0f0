#include "player.h"

#include <cstdio>

#include "as_object.h"
#include "avm2_disasm.h"
#include "builtin_natives.h"
#include "character_def.h"
#include "kx_random.h"
#include "kx_timer.h"
#include "kxswf_freetype.h"
#include "kxswf_log.h"
#include "movie_library.h"
#include "root.h"
#include "standard_members.h"
#include "tag_loaders.h"

namespace kxswf
{
int32_t player::s_player_count = 0;

std::mutex& player::get_shared_tables_mutex()
{
    static std::mutex mutex;
    return mutex;
}

int32_t player::get_player_count()
{
    std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
    return s_player_count;
}

player::player()
    : m_account(value_account::create()), m_current_mark(1), m_start_time(0), m_userdata(nullptr), m_nested_loads(0)
{
    // The count goes up before anything reads the shared tables: while it
    // is above 0 no other thread's last player can free them.
    {
        std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
        if (s_player_count == 0) {
            // The shared tables are no movie's.
            const value_account_scope shared(&value_account::process());
            standard_method_map_init();
            standard_property_map_init();
        }
        ++s_player_count;
    }
    const value_account_scope charged(m_account);
    m_global = new (swf::MEMHINT_DEFAULT) as_object(this);
    action_init();
    // The scripts' random sequence depends on the start time. The generator
    // is the process's: players made on two threads at once take turns.
    std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
    const uint64_t now = kx_timer::get_systime();
    for (uint32_t i = 0; i < (now & 0xFF); ++i)
        kx_random::next_random();
}

player::~player()
{
    m_adopted_root = nullptr;
    m_current_root = nullptr;
    m_global = nullptr;
    clear_heap();
    // The count, the library and the shared tables change in one hold of the
    // lock, so that a player made meanwhile on another thread either keeps
    // the tables or builds them afresh after they are gone.
    std::lock_guard<std::mutex> lock(get_shared_tables_mutex());
    --s_player_count;
    clear_library();
    if (s_player_count == 0) {
        clears_tag_loaders();
        clear_shared_libs();
        // FreeType and its faces go with the last player only: a movie still
        // shown (the front end under the roster editor) keeps drawing its
        // texts after another player is gone.
        close_glyph_provider();
        clear_standard_method_map();
    }
    clear_disasm();
    action_clear();
    // The fields, and whatever outlives the player, still give back what
    // they hold: the account goes with the last of them.
    m_account->release();
}

void player::action_clear()
{
    if (s_player_count == 0)
        clear_standard_property_map();
}

void player::clear_library()
{
    for (auto it = m_chardef_library.begin(); it != m_chardef_library.end(); ++it) {
        character_def* def = it->second.get_ptr();
        if (def && def->get_ref_count() > 1) {
            std::printf("memory leaks is found out: on exit movie_definition_sub ref_count > 1\n");
            std::printf("this = 0x%p, ref_count = %d\n", static_cast<void*>(def), def->get_ref_count());
        }
    }
    m_chardef_library.clear();
}

void player::set_workdir(const char* dir)
{
    if (dir)
        m_workdir = dir;
}

void player::verbose_parse(bool verbose)
{
    set_verbose_parse(verbose);
}

void player::verbose_action(bool verbose)
{
    set_verbose_action(verbose);
}

void player::notify_key_object(int code, bool down)
{
    as_value key;
    as_object* global = m_global.get_ptr();
    as_object* obj = global && global->get_member("Key", &key) ? key.to_object() : nullptr;
    if (!obj || !obj->is(AS_KEY)) {
        log_error("kxswf::notify_key_event(): no Key built-in\n");
        return;
    }
    key_object_transition(obj, code, down);
}

root* player::get_root()
{
    return m_current_root.get_ptr();
}

void player::set_root(root* r)
{
    m_current_root = r;
}

void player::adopt_root(root* r)
{
    m_adopted_root = r;
    m_current_root = r;
}

void player::register_object(as_object* obj)
{
    const smart_ptr<as_object> entry(obj);
    m_heap.push_back(entry);
}

void player::set_alive(as_object* obj)
{
    obj->m_collection_mark = m_current_mark;
}

bool player::is_garbage(as_object* obj) const
{
    return obj->m_collection_mark != m_current_mark;
}

void player::clear_garbage()
{
    if (as_object* global = m_global.get_ptr())
        global->this_alive();
    sweep(false);
}

void player::clear_heap()
{
    sweep(true);
    m_heap.resize(0);
}

void player::find_cycles(const as_object_visited& held, as_object_visited* cyclic)
{
    // Tarjan's strongly connected components, without recursion, over the
    // held objects and the objects of no player that they reach.
    struct frame
    {
        int32_t node;
        int32_t pool_start;
        int32_t next_child;
    };
    hash<as_object*, int32_t, object_address_hash> number;
    array<as_object*> node_of;
    array<int32_t> low;
    array<bool> on_stack;
    array<bool> self_loop;
    array<int32_t> component;
    array<frame> calls;
    as_object_worklist pool;

    auto include = [&](as_object* obj) { return held.find_index(obj) >= 0 || !obj->get_player(); };
    auto visit = [&](as_object* obj) {
        const int32_t idx = node_of.size();
        number.add(obj, idx);
        node_of.push_back(obj);
        low.push_back(idx);
        on_stack.push_back(true);
        self_loop.push_back(false);
        component.push_back(idx);
        frame f;
        f.node = idx;
        f.pool_start = pool.size();
        f.next_child = pool.size();
        obj->mark_references(pool);
        calls.push_back(f);
    };

    for (auto root = held.begin(); root != held.end(); ++root) {
        if (number.find_index(root->first) >= 0)
            continue;
        visit(root->first);
        while (calls.size() > 0) {
            frame& f = calls[calls.size() - 1];
            if (f.next_child < pool.size()) {
                as_object* child = pool[f.next_child++];
                const int32_t v = f.node;
                if (!include(child))
                    continue;
                if (child == node_of[v])
                    self_loop[v] = true;
                const int32_t found = number.find_index(child);
                if (found < 0) {
                    visit(child); // f is no longer valid
                } else {
                    const int32_t w = number.find(child)->second;
                    if (on_stack[w] && w < low[v])
                        low[v] = w;
                }
                continue;
            }
            const int32_t v = f.node;
            pool.resize(f.pool_start);
            calls.resize(calls.size() - 1);
            if (low[v] == v) {
                int32_t count = 0;
                int32_t top = component.size();
                while (top > 0) {
                    const int32_t w = component[--top];
                    on_stack[w] = false;
                    ++count;
                    if (w == v)
                        break;
                }
                if (count > 1 || self_loop[v]) {
                    for (int32_t i = top; i < component.size(); ++i)
                        cyclic->set(node_of[component[i]], true);
                }
                component.resize(top);
            }
            if (calls.size() > 0) {
                const int32_t parent = calls[calls.size() - 1].node;
                if (low[v] < low[parent])
                    low[parent] = low[v];
            }
        }
    }
}

void player::sweep(bool everything)
{
    // The unreached objects and, for each, how many of its references come
    // from outside the unreached set (the heap's own reference excluded).
    hash<as_object*, int32_t, object_address_hash> outside;
    for (int i = 0; i < m_heap.size(); ++i) {
        as_object* obj = m_heap[i].get_ptr();
        if (obj && (everything || is_garbage(obj)))
            outside.add(obj, obj->get_ref_count() - 1);
    }
    if (outside.size() == 0)
        return;

    as_object_worklist refs;
    for (auto it = outside.begin(); it != outside.end(); ++it) {
        refs.clear();
        it->first->mark_references(refs);
        for (int i = 0; i < refs.size(); ++i) {
            const int32_t index = outside.find_index(refs[i]);
            if (index >= 0)
                --outside.find(refs[i])->second;
        }
    }

    // Unreached objects that something else still holds, and what they
    // reach, keep their members except the references back to themselves;
    // the rest is pure garbage, whose references among each other are all
    // cut so that its cycles come apart.
    as_object_visited held;
    as_object_worklist pending;
    for (auto it = outside.begin(); it != outside.end(); ++it) {
        if (it->second > 0)
            pending.push_back(it->first);
    }
    while (pending.size() > 0) {
        as_object* obj = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        if (held.find_index(obj) >= 0)
            continue;
        held.add(obj, true);
        refs.clear();
        obj->mark_references(refs);
        for (int i = 0; i < refs.size(); ++i) {
            if (outside.find_index(refs[i]) >= 0 && held.find_index(refs[i]) < 0)
                pending.push_back(refs[i]);
        }
    }
    as_object_visited pure;
    for (auto it = outside.begin(); it != outside.end(); ++it) {
        if (held.find_index(it->first) < 0)
            pure.add(it->first, true);
    }
    const ref_cutter cut_pure(&pure);
    for (auto it = pure.begin(); it != pure.end(); ++it) {
        refs.clear();
        it->first->cut_references(cut_pure, refs);
    }

    // Cutting the references back to an object changes something only when
    // the object lies on a cycle.
    as_object_visited cyclic;
    find_cycles(held, &cyclic);

    for (int i = m_heap.size(); i-- > 0;) {
        as_object* obj = m_heap[i].get_ptr();
        if (obj && outside.find_index(obj) < 0)
            continue;
        if (obj && cyclic.find_index(obj) >= 0 && obj->get_ref_count() > 1) {
            as_object_visited visited;
            obj->clear_refs(&visited, obj);
        }
        if (everything)
            continue; // the caller empties the heap in one go
        // The last entry takes this one's place; it has been examined.
        const int last = m_heap.size() - 1;
        if (i != last) {
            const smart_ptr<as_object> moved(m_heap[last]);
            m_heap[i] = moved;
        }
        m_heap.resize(last);
    }
}
} // namespace kxswf
