#ifndef KXSWF_AS_ENVIRONMENT_H_INCLUDED
#define KXSWF_AS_ENVIRONMENT_H_INCLUDED

#include <cstdint>

#include "as_object.h"
#include "as_value.h"
#include "container.h"
#include "smart_ptr.h"

namespace kxswf
{
class character;
class player;
class root;

//! One scope of a with block: the object (held) and the action position
//! where the block ends.
struct with_stack_entry
{
    smart_ptr<as_object> m_object;
    int32_t m_block_end_pc;

    with_stack_entry() : m_block_end_pc(0) {}
    with_stack_entry(as_object* obj, int32_t end) : m_object(obj), m_block_end_pc(end) {}
};

typedef array<with_stack_entry> with_stack;

//! The state that script code runs in: the value stack, four global
//! registers, the register blocks of running DefineFunction2 calls, the
//! locals of all running calls, the current target and the player.
class as_environment
{
public:
    //! A local variable; an empty name marks the start of a call (a barrier).
    struct frame_slot
    {
        typedef void value_memory_tag;
        kx_string m_name;
        as_value m_value;

        frame_slot() {}
        frame_slot(const kx_string& name, const as_value& val) : m_name(name), m_value(val) {}
    };

    explicit as_environment(player* player_ptr);
    ~as_environment();

    // Stack and registers.
    void push(const as_value& val) { m_stack.push_back(val); }
    //! Local register n of the running DefineFunction2 call, or null when n
    //! is outside its block.
    as_value* get_register(int n);
    //! Ignored for a number outside the running call's block.
    void set_register(int n, const as_value& val);
    as_value* local_register_ptr(int n) { return get_register(n); }
    //! Appends a block of count + 1 undefined registers (count 0 to 255).
    void push_register_block(int count);
    void pop_register_block(int count);
    //! Registers in the running call's block (0 when none runs).
    int get_register_block_size() const
    {
        return m_register_block_sizes.size() ? m_register_block_sizes[m_register_block_sizes.size() - 1] : 0;
    }

    // Target and members.
    //! The target when it is a display object, else null.
    character* get_target();
    as_object* get_target_object() { return m_target.get_ptr(); }
    void set_target(character* target);
    //! SetTarget: an empty text returns to the initial target; a path or
    //! object that resolves to a display object becomes the target.
    void set_target(const as_value& target, character* initial_target);
    as_object* find_target(const as_value& target);
    bool get_member(const kx_stringi& name, as_value* val);
    bool set_member(const kx_stringi& name, const as_value& val);

    // Variables.
    as_value get_variable(const kx_string& varname, const with_stack& scope);
    as_value get_variable_raw(const kx_string& varname, const with_stack& scope);
    void set_variable(const kx_string& path, const as_value& val, const with_stack& scope);
    void set_variable_raw(const kx_string& varname, const as_value& val, const with_stack& scope);
    //! Splits "a.b.c" or "/a/b/:c" into a target path and a variable name.
    static bool parse_path(const kx_string& var_path, kx_string* path, kx_string* var);
    //! Index of the newest local of that name, or -1; without ignore_barrier
    //! the search ends at the newest call barrier. Inline: every variable
    //! look-up starts here, and most environments hold no locals.
    int find_local(const kx_string& varname, bool ignore_barrier) const
    {
        for (int i = m_locals.size(); i-- > 0;) {
            const frame_slot& slot = m_locals[i];
            if (!ignore_barrier && slot.m_name.length() == 0)
                return -1;
            if (slot.m_name == varname)
                return i;
        }
        return -1;
    }
    void declare_local(const kx_string& varname);
    void set_local(const kx_string& varname, const as_value& val);
    void add_local(const kx_string& varname, const as_value& val);
    //! Pushes a call barrier; gives the local count to cut back to.
    int begin_call();
    //! Removes the locals from the given count on.
    void end_call(int local_count);

    // Player, loading, collection.
    player* get_player() { return m_player.get_ptr(); }
    root* get_root();
    //! getURL into a target: "" unloads, ".swf" loads; nonzero when the
    //! target was replaced by a clip of the loaded movie.
    intptr_t load_file(const char* url, const as_value& target);
    //! Releases every reference to the victim in the target, the locals, the
    //! stack and the registers, and passes the search on to other objects.
    void clear_refs(as_object_visited* visited, as_object* victim);
    //! Marks every object that the environment holds.
    void this_alive();
    //! The collector's walks: append the objects held; release the victim.
    void mark_references(as_object_worklist& pending) const;
    void cut_references(const ref_cutter& cut, as_object_worklist& pending);

    array<as_value> m_stack;
    as_value m_global_registers[4];
    array<as_value> m_local_registers;
    smart_ptr<as_object> m_target;
    array<frame_slot> m_locals;
    weak_ptr<player> m_player;

private:
    as_environment(const as_environment&) = delete;
    as_environment& operator=(const as_environment&) = delete;

    // get_variable_raw's search; val is left alone when nothing matches.
    void lookup_variable(const kx_string& varname, const with_stack& scope, as_value* val);

    // Sizes of the running calls' register blocks, newest last.
    array<int32_t> m_register_block_sizes;
};

//! The call frame that every script function receives. Argument n lies at
//! stack index first_arg_index - n.
struct fn_call
{
    as_value* result;
    as_object* this_object;
    const as_value& this_value;
    as_environment* env;
    int32_t arg_count;
    int32_t first_arg_index;

    fn_call(as_value* res, const as_value& this_val, as_environment* e, int32_t nargs, int32_t first_arg)
        : result(res), this_object(this_val.to_object()), this_value(this_val), env(e), arg_count(nargs),
          first_arg_index(first_arg)
    {}
    fn_call(as_value* res, as_object* this_obj, const as_value& this_val, as_environment* e, int32_t nargs,
            int32_t first_arg)
        : result(res), this_object(this_obj), this_value(this_val), env(e), arg_count(nargs), first_arg_index(first_arg)
    {}

    //! Argument n; undefined for a number outside 0 to arg_count - 1 or a
    //! slot outside the stack.
    as_value& arg(int n) const;
    player* get_player() const;
    root* get_root() const;
};

//! The base with a possibly relative URL; an absolute URL stands alone.
kx_string get_full_url(const kx_string& workdir, const char* url);
//! 1 SWF movie, 2 JPEG image, 3 3DS model, 0 anything else.
int get_file_type(const char* url);
//! The first '/' or the first '.' not part of "..", or null.
const char* next_slash_or_dot(const char* word);
} // namespace kxswf

#endif
